// Input handed over in large pieces, read into one reused buffer: a regular file a large
// piece at a time, a pipe or a device as its writer delivers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct inputFile {
    int Fd = -1;
    bool OwnsFd = false;
    // A regular file: the bytes it held past where reading began when it was opened, and
    // how many have been read. A file that ends before them changed while it was read.
    bool Regular = false;
    uint64_t Expected = 0;
    uint64_t Taken = 0;
    bool Ended = false;       // the end was read, or a failure: no more reads
    std::unique_ptr<char[]> Buffer;
    std::string Err;          // why the last piece ended early; empty when all is well

    inputFile() = default;
    inputFile(const inputFile&) = delete;
    inputFile& operator=(const inputFile&) = delete;
    ~inputFile();
};

constexpr size_t inputPieceSize = size_t{8} << 20;   // of a regular file
constexpr size_t inputReadSize = size_t{1} << 20;    // of anything else, at most

// Err when a regular file ends before the size it had when it was opened.
inline constexpr const char* inputChangedReason = "the input changed while it was being read";

// Opens the file at path (UTF-8); the system's reason for a failure, or an empty text.
std::string openInputFile(inputFile& in, const std::string& path);
// Reads standard input from where it stands.
void openStandardInput(inputFile& in);
// The next piece, valid until the next call: empty at the end of the input, or after a
// failure, which Err then names.
std::string_view readPiece(inputFile& in);
// Closes early, so that the file can be replaced (Windows refuses while it is open).
void closeInput(inputFile& in);
