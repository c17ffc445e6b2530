// Whole-file reads, careful writes and paths over UTF-8 names: the file helpers that the counter, the saved results and the command-line tool share.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Paths travel as UTF-8 text; these turn them into the platform's paths and back
// (wide on Windows), so names outside ASCII survive.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& p);

// Why a file could not be opened, from errno just after the attempt: the system's reason,
// except that on Windows a file another program holds open without sharing it, or has
// locked, is named as such (the C library says only "Permission denied").
inline constexpr const char* heldFileReason = "another program is using the file";
std::string openFailureReason(int err);

// The file opened for reading bytes, through the wide-character call on Windows; null
// with errno set when it cannot be opened.
std::FILE* openFileForReading(std::string_view utf8Path);

// Creates the folder with every missing parent; an existing folder is fine. The error
// names the operation, the path and the system's reason; empty on success.
std::string createFolders(const std::filesystem::path& folder);

// The whole file, or nothing when it cannot be read or is larger than maxBytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& p, size_t maxBytes);

struct fileBytes {
    std::string Data;
    uintmax_t Size = 0;    // the size the file had when it was looked at
    bool TooBig = false;   // larger than allowed: nothing was read
    std::string Err;       // the system's reason when the file cannot be read
};
// The whole of a regular file, no larger than maxBytes, or the reason why not. Unlike
// readWholeFile it says why, for a user who chose the file.
fileBytes readFileBytes(const std::filesystem::path& p, uintmax_t maxBytes);

struct newFileResult {
    bool Exists = false;   // the name is taken; nothing was touched
    std::string Err;       // any other failure; a half-written file is removed
};
// Creates the file only if no file of that name exists, writes content and flushes it
// to the disk.
newFileResult writeNewFile(const std::filesystem::path& p, std::string_view content);

// Writes content beside the target under a temporary name and renames it over the
// target, so the target is either the old file or the new one, never a torn one.
std::string replaceFile(const std::filesystem::path& target, std::string_view content);
