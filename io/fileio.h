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

// What a file operation was doing when it failed, where, and the system's reason. The
// caller words the step in its own language; describeFailure words it in English for
// logs, tests and the command-line tool.
enum class fileStep { createFolder, createFile, writeFile, replaceFile, renameFile };
struct fileFailure {
    fileStep Step = fileStep::createFile;
    std::string Path;     // UTF-8
    std::string Reason;   // the system's words; empty when nothing failed
    explicit operator bool() const { return !Reason.empty(); }
};
// "creating the folder C:\x: Permission denied"; empty when nothing failed.
std::string describeFailure(const fileFailure& f);

// Creates the folder with every missing parent; an existing folder is fine.
fileFailure createFolders(const std::filesystem::path& folder);

struct fileBytes {
    std::string Data;
    uintmax_t Size = 0;    // the size the file had when it was looked at
    bool TooBig = false;   // larger than allowed: nothing is kept
    std::string Err;       // the system's reason when the file cannot be read
};
// Which files a reader takes. A FIFO or a device would block the window or never end;
// the command line reads them as it reads a pipe (--custom-map <(...)).
enum class fileKinds { regularOnly, anyReadable };
// The one whole-file reader: every byte of the file, no more than maxBytes, or the reason
// why not. A regular file's size is checked before it is read; a file that grows while it
// is read is read to its end, within the limit.
fileBytes readFileBytes(const std::filesystem::path& p, uintmax_t maxBytes,
                        fileKinds kinds = fileKinds::regularOnly);

struct newFileResult {
    bool Exists = false;   // the name is taken; nothing was touched
    fileFailure Err;       // any other failure; a half-written file is removed
};
// Creates the file only if no file of that name exists, writes content and flushes it
// to the disk.
newFileResult writeNewFile(const std::filesystem::path& p, std::string_view content);

// Writes content beside the target and renames it over the target, so the target is
// either the old file or the new one, never a torn one. Where the system can (Linux), the
// new file has no name until it is complete, so a killed writer leaves nothing behind;
// elsewhere it is written under the target's name, a dot, a stamp and ".tmp".
fileFailure replaceFile(const std::filesystem::path& target, std::string_view content);

// Removes the temporary files that replaceFile leaves beside target when its process is
// killed while writing. Only for a caller that knows no other writer of target is at work.
void removeLeftoverTemporaries(const std::filesystem::path& target);

// Gives the file from the name to, only if nothing has that name yet: Exists then, and
// nothing moves.
newFileResult renameToFreeName(const std::filesystem::path& from, const std::filesystem::path& to);

// Where a file of ours that cannot be used is kept, so that nothing a person may still
// rescue is written over: its name and ".bad", or ".bad.1", ".bad.2" and so on when that
// name is taken.
constexpr int keptAsideNames = 100;
struct keptFile {
    std::string Path;   // where the file went
    fileFailure Err;    // why it could not go; then it is where it was
};
keptFile keepAside(const std::filesystem::path& p);

// The program's file of that name in the folder "Bukvaritsa" under the application-data
// folder, or under the working directory when appData is empty. Paths are UTF-8.
std::string appFilePath(std::string_view appData, std::string_view name);
