// Whole-file input and all-or-nothing output for bukvaritsa-cli, as raw bytes.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

struct readResult {
    std::string Data;
    std::string Err;   // empty on success, else the system's reason
};

// Reads every byte of the file at path, or of stream (which stays open).
readResult readWholeFile(const std::string& path);
readResult readWholeStream(std::FILE* stream);

// Writes data to a temporary file beside path and renames it over path only when every
// byte is on disk, so a failure leaves an existing file as it was and no partial one.
// A path that names a device or a pipe (/dev/null, /dev/stdout) is written directly.
// Returns the system's reason for a failure, or an empty text.
std::string writeFileReplacing(const std::string& path, std::string_view data);

// Writes data to stream and flushes it; returns the system's reason for a failure.
std::string writeWholeStream(std::FILE* stream, std::string_view data);

// Puts standard input and output in binary mode, so CR LF passes unchanged on Windows.
void useBinaryStandardStreams();
