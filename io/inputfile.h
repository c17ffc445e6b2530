// Input handed over in large pieces without an extra copy where the system allows: a
// regular file is mapped into memory, a pipe or a device is read into one reused buffer.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct inputFile {
    int Fd = -1;
    bool OwnsFd = false;
    // A mapped regular file: the mapping, its length, and where the unread part begins.
    char* Mapped = nullptr;
    size_t MappedSize = 0;
    size_t MappedStart = 0;   // the file's offset when it was opened, within the mapping
    size_t Next = 0;          // the next byte to hand over, an offset into the mapping
    void* Mapping = nullptr;  // the mapping object on Windows
    std::unique_ptr<char[]> Buffer;
    std::string Err;          // why the last piece ended early; empty when all is well

    inputFile() = default;
    inputFile(const inputFile&) = delete;
    inputFile& operator=(const inputFile&) = delete;
    ~inputFile();
};

constexpr size_t inputPieceSize = size_t{8} << 20;    // of a mapped file; the last may be half as long again
constexpr size_t inputReadSize = size_t{1} << 20;     // of anything else

// Opens the file at path (UTF-8); the system's reason for a failure, or an empty text.
std::string openInputFile(inputFile& in, const std::string& path);
// Reads standard input from where it stands.
void openStandardInput(inputFile& in);
// The next piece, valid until the next call: empty at the end of the input, or after a
// failure, which Err then names.
std::string_view readPiece(inputFile& in);
// Unmaps and closes early, so that the file can be replaced (Windows refuses while it is open).
void closeInput(inputFile& in);
