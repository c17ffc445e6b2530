// Output written block by block that replaces its target only when complete: open (or
// take standard output), write any number of blocks, then commit or abandon.
//
//   outputTarget out;
//   if (err = openOutput(out, path); !err.empty()) ...;
//   for (each block) if (err = writeOutput(out, block); !err.empty()) { abandonOutput(out); ... }
//   err = commitOutput(out);
//
// A regular file (or a name not yet taken) gets a temporary file in the same folder,
// created with the permissions the result will have; commit renames it over the target,
// so the target is the old file or the new one, never a torn one. On Linux the temporary
// file has no name until the commit, so even a killed process leaves nothing; elsewhere
// SIGINT, SIGTERM and SIGHUP (Ctrl+C and Ctrl+Break on Windows) remove it on the way out.
// A device, a pipe or a standard stream (/dev/stdout, a link to it, NUL) cannot be
// replaced and is written in place.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

struct outputTarget {
    int Fd = -1;                        // where the blocks go; -1 once committed or abandoned
    bool InPlace = false;               // written straight into the target
    bool Standard = false;              // the process's own standard output, never closed
    int FolderFd = -1;                  // the target's folder, where the system has such handles
    std::filesystem::path Folder;       // the target's folder
    std::filesystem::path TargetName;   // the target's name in it, links followed
    std::filesystem::path TempName;     // the temporary file's name in it; empty while it has none
    int Slot = -1;                      // its place in the list that the signal handler clears
};

// Opens the output for path (UTF-8); returns the system's reason for a failure, or an
// empty text. A read-only regular file is refused with "Permission denied", whoever runs
// the program. unnamedTemp = false keeps the temporary file visible under a name even
// where the system could hide it (tests look at it).
std::string openOutput(outputTarget& out, std::string_view path, bool unnamedTemp = true);
// The blocks go to standard output as they come.
void useStandardOutput(outputTarget& out);

// Each returns the system's reason for a failure, or an empty text.
std::string writeOutput(outputTarget& out, std::string_view block);
// Flushes the file to the disk and puts it in the target's place. After a failure the
// target is as it was, and the temporary file is gone.
std::string commitOutput(outputTarget& out);
// Drops what was written; the target stays as it was. Harmless after a commit.
void abandonOutput(outputTarget& out);
