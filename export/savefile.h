// Saving the result as a new text file, and the texts the copy and save buttons show.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/fileio.h"

struct localTime {
    int Year = 0, Month = 0, Day = 0;      // Month and Day from 1
    int Hour = 0, Minute = 0, Second = 0;  // Hour from 0 to 23
};

// What a save depends on outside the program, read once at the edge so that tests can
// pass a temporary home and a fixed time.
struct saveEnvironment {
    std::string Home;         // USERPROFILE on Windows, HOME elsewhere; empty when unknown
    std::string AppData;      // APPDATA
    std::string WorkingDir;   // empty when it cannot be determined
    std::string TempDir;
};

// The edge: the clock and the environment of this process.
localTime localNow();
std::string environmentValue(const char* name);   // UTF-8, empty when unset
saveEnvironment currentSaveEnvironment();

// "bukvaritsa_2024-03-07_09-05-01.txt"
std::string saveFileName(const localTime& t);

// Downloads, Desktop and the home folder itself, APPDATA's Bukvaritsa folder, the
// working directory and the temporary folder, leaving out what is unknown.
std::vector<std::string> saveFolders(const saveEnvironment& env);

struct pathResult {
    std::string Path;
    fileFailure Err;   // none when a folder was prepared
};
// The first folder that exists or can be created, joined with name. Only the folder is
// prepared: a folder that then refuses the file is an error of the write, and no later
// folder is tried.
pathResult autoSavePath(const std::vector<std::string>& folders, const std::string& name);

// The file's bytes: a UTF-8 byte-order mark, then the text as it is.
std::string saveFileContent(std::string_view text);

// Writes a new file and never replaces one: when the name is taken, "name (2).txt",
// "name (3).txt" and so on. Path is the file actually written.
pathResult writeSaveFile(const std::string& path, std::string_view text);

struct saveOutcome {
    std::string Message;   // what the user is told, in the language lang
    std::string Path;      // the file written; empty when nothing was
};
// The save button: the result box's text trimmed, saved under the time's name.
saveOutcome saveResultText(std::string_view resultBoxText, const saveEnvironment& env, const localTime& now,
                           std::string_view lang);

// Save as: the same content as the save button, to a path the user chose, replacing a
// file there (the dialog has asked) only once the new one is complete. A read-only file
// is refused and left as it was, with a message in lang.
saveOutcome saveResultTextAs(std::string_view resultBoxText, const std::string& path, std::string_view lang);
bool hasTextToSave(std::string_view resultBoxText);

enum class copyOutcome { emptyText, copied, failed };
const char* copyMessage(copyOutcome outcome, std::string_view lang);

// The copy button around the clipboard call, which gets the trimmed text.
copyOutcome copyTrimmedResult(std::string_view resultBoxText, const std::function<bool(std::string_view)>& copyToClipboard);
// The same, with the message that tells how it went.
std::string copyResultText(std::string_view resultBoxText, std::string_view lang,
                           const std::function<bool(std::string_view)>& copyToClipboard);
