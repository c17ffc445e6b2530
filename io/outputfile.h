// An output file written block by block that replaces its target only when complete:
// open, write any number of blocks, then commit or abort.
//
//   outputOpen out = openOutput(path);
//   if (!out.Err.empty()) ...;
//   for (each block) if (err = writeOutput(out.File, block); !err.empty()) { abortOutput(out.File); ... }
//   err = commitOutput(out.File);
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

struct outputFile {
    int Fd = -1;                        // where the blocks go; -1 once committed or aborted
    bool InPlace = false;               // written straight into the target
    int FolderFd = -1;                  // the target's folder, where the system has such handles
    std::filesystem::path Folder;       // the target's folder
    std::filesystem::path TargetName;   // the target's name in it, links followed
    std::filesystem::path TempName;     // the temporary file's name in it; empty while it has none
    int Slot = -1;                      // its place in the list that the signal handler clears
};

struct outputOpen {
    outputFile File;
    std::string Err;   // the system's reason, empty when the file is open
};

// Opens the output for path (UTF-8). A read-only regular file is refused with "Permission
// denied", whoever runs the program. unnamedTemp = false keeps the temporary file visible
// under a name even where the system could hide it (tests look at it).
outputOpen openOutput(std::string_view path, bool unnamedTemp = true);

// Each returns the system's reason for a failure, or an empty text.
std::string writeOutput(outputFile& f, std::string_view block);
// Flushes the file to the disk and puts it in the target's place. After a failure the
// target is as it was, and the temporary file is gone.
std::string commitOutput(outputFile& f);
// Drops what was written; the target stays as it was.
void abortOutput(outputFile& f);
