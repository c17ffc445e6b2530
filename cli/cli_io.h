// Whole-file input and standard output for bukvaritsa-cli, as raw bytes; an output file is io/outputfile.h's.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

struct readResult {
    std::string Data;
    std::string Err;       // empty on success, else the system's reason
    bool TooBig = false;   // more than maxBytes: nothing is kept
};

// Reads every byte of the file at path (UTF-8), or of stream (which stays open), up to
// maxBytes: a device such as /dev/zero or an endless pipe is read no further.
readResult readWholeFile(const std::string& path, size_t maxBytes);
readResult readWholeStream(std::FILE* stream, size_t maxBytes);

// Writes data to stream and flushes it; returns the system's reason for a failure.
std::string writeWholeStream(std::FILE* stream, std::string_view data);

// Puts standard input and output in binary mode, so CR LF passes unchanged on Windows.
void useBinaryStandardStreams();
