// Whole-file input and standard output for bukvaritsa-cli, as raw bytes; an output file is io/outputfile.h's.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

struct readResult {
    std::string Data;
    std::string Err;   // empty on success, else the system's reason
};

// Reads every byte of the file at path (UTF-8), or of stream (which stays open).
readResult readWholeFile(const std::string& path);
readResult readWholeStream(std::FILE* stream);

// Writes data to stream and flushes it; returns the system's reason for a failure.
std::string writeWholeStream(std::FILE* stream, std::string_view data);

// Puts standard input and output in binary mode, so CR LF passes unchanged on Windows.
void useBinaryStandardStreams();
