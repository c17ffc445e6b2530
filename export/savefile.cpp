// Saving the result as a new text file, and the texts the copy and save buttons show.
#include "savefile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "io/fileio.h"
#include "io/outputfile.h"
#include "engine/text/textcase.h"
#include "stats/uitext.h"

namespace fs = std::filesystem;

namespace {

// Saves the trimmed result as a text file or copies it, and words the outcome in the user's
// language. The automatic save turns an environment into candidate folders, takes the first that
// can be created, and writes under a time-stamped name, numbering it if taken. Saving under a
// chosen path goes through an output target that is opened, written and then committed or
// abandoned. Both saves return a message with the saved path, and an empty path means nothing was
// saved. The environment and the time are passed in, so the caller gathers them first.
const uiText enterTextFirst = {"Сначала введите текст для транслитерации.",
                               "Enter text for transliteration first."};
const uiText copiedText = {"Результат скопирован в буфер обмена.", "The result has been copied to the clipboard."};
const uiText copyFailedText = {"Не удалось скопировать текст.", "Could not copy the text."};

// Ends in a colon and a space because the reason is appended directly.
const uiText folderFailedText = {"Не удалось подготовить папку для сохранения: ", "Could not prepare a folder to save in: "};
// What a file operation was doing, one row per fileStep, in its order.
const uiText fileStepTexts[] = {
    {"создание папки",       "creating the folder"},    // createFolder
    {"создание файла",       "creating the file"},      // createFile
    {"запись файла",         "writing the file"},       // writeFile
    {"замена файла",         "replacing the file"},     // replaceFile
    {"переименование файла", "renaming the file"},      // renameFile
};
// Completes folderFailedText when there is no path or system reason to quote.
const uiText noFolderText = {"нет доступной папки", "no folder is available"};
const uiText writeFailedText = {"Не удалось сохранить файл: ", "Could not save the file: "};
// One line: it is shown in the notice line.
const uiText savedText = {"TXT-файл сохранён: ", "TXT file saved: "};


// Save as refuses a file marked read-only, as the command-line tool's -o does.
const uiText readOnlyText = {"Файл %path доступен только для чтения, он оставлен как был. Выберите другое имя или снимите с файла атрибут «только чтение».",
                             "The file %path is read-only and was left as it was. Choose another name, or clear the file's read-only attribute."};

// Past this many files of one second, something else is wrong.
constexpr int maxNumberedNames = 10000;

// "creating the folder C:\\x: Permission denied", the step in lang; the reason is the system's.
std::string failureText(const fileFailure& f, std::string_view lang) {
    // The step is used as an index without a check, so a new fileStep needs its row in
    // fileStepTexts at the same position.
    return std::string(pick(fileStepTexts[size_t(f.Step)], lang)) + " " + f.Path + ": " + f.Reason;
}

std::string joined(std::string_view folder, std::string_view name) {
    fs::path p = pathFromUtf8(folder);
    // Appending an empty name would leave a trailing separator on the path, so the folder alone is
    // used.
    if (!name.empty()) p /= pathFromUtf8(name);
    return utf8FromPath(p.lexically_normal());
}

}  // namespace

localTime localNow() {
    const std::time_t now = std::time(nullptr);
    // The program has one thread; localtime's shared buffer is safe here.
    const std::tm* tm = std::localtime(&now);
    // A null result means the time could not be converted; the fixed date still gives a valid file
    // name.
    if (!tm) return {1970, 1, 1, 0, 0, 0};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 5 become 2024 and 6.
    return {tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec};
}

std::string environmentValue(const char* name) {
#ifdef _WIN32
    // The narrow environment is in the ANSI code page; the wide one holds every name.
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    // The name was widened character by character, which is right for ASCII names only. An unset
    // variable gives an empty string, the same as an empty one.
    const wchar_t* value = ::_wgetenv(wide.c_str());
    return value ? utf8FromPath(fs::path(value)) : std::string();
#else
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
#endif
}

saveEnvironment currentSaveEnvironment() {
    saveEnvironment env;
#ifdef _WIN32
    env.Home = environmentValue("USERPROFILE");
#else
    env.Home = environmentValue("HOME");
#endif
    env.AppData = environmentValue("APPDATA");
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // The error-code form does not throw. If the current folder cannot be found, the field stays
    // empty and saveFolders leaves it out.
    if (!ec) env.WorkingDir = utf8FromPath(cwd);
#ifdef _WIN32
    const fs::path temp = fs::temp_directory_path(ec);
    if (!ec) env.TempDir = utf8FromPath(temp);
#else
    // As $TMPDIR or /tmp, without the library's demand that the folder exist: the save
    // creates it like any other candidate.
    env.TempDir = environmentValue("TMPDIR");
    if (env.TempDir.empty()) env.TempDir = "/tmp";
#endif
    return env;
}

std::string saveFileName(const localTime& t) {
    char name[80];
    // Zero padding makes the names sort by time, and dashes replace the colons Windows forbids in
    // file names: bukvaritsa_2024-06-05_09-07-03.txt.
    std::snprintf(name, sizeof name, "bukvaritsa_%04d-%02d-%02d_%02d-%02d-%02d.txt", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute, t.Second);
    return name;
}

// The order is the order of preference, from the places a user looks first down to the temporary
// folder.
std::vector<std::string> saveFolders(const saveEnvironment& env) {
    std::vector<std::string> folders;
    // Without this test an empty home would give the relative path "Downloads", which depends on
    // the working folder.
    if (!env.Home.empty()) {
        folders.push_back(joined(env.Home, "Downloads"));
        folders.push_back(joined(env.Home, "Desktop"));
        folders.push_back(joined(env.Home, ""));
    }
    if (!env.AppData.empty()) folders.push_back(joined(env.AppData, "Bukvaritsa"));
    if (!env.WorkingDir.empty()) folders.push_back(env.WorkingDir);
    // Added even when empty, so the list always has an entry; autoSavePath and saveResultText both
    // allow for empty ones.
    folders.push_back(env.TempDir);
    return folders;
}

pathResult autoSavePath(const std::vector<std::string>& folders, const std::string& name) {
    pathResult r;
    bool tried = false;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        tried = true;
        // Each attempt overwrites Err: a success clears earlier failures, and if all fail the last
        // folder's error is reported.
        r.Err = createFolders(pathFromUtf8(folder));
        if (!r.Err) {
            r.Path = utf8FromPath(pathFromUtf8(folder) / pathFromUtf8(name));
            return r;
        }
    }
    if (!tried) r.Err = {fileStep::createFolder, "", std::make_error_code(std::errc::no_such_file_or_directory).message()};
    return r;
}

std::string saveFileContent(std::string_view text) {
    // The UTF-8 byte order mark, by which editors recognise the encoding.
    std::string content = "\xEF\xBB\xBF";
    content += text;
    return content;
}

pathResult writeSaveFile(const std::string& path, std::string_view text) {
    const std::string content = saveFileContent(text);
    const fs::path first = pathFromUtf8(path);
    const fs::path stem = first.parent_path() / first.stem();
    const fs::path extension = first.extension();
    for (int n = 1; n <= maxNumberedNames; ++n) {
        fs::path p = first;
        if (n > 1) {
            p = stem;
            // The number goes between stem and extension, giving "name (2).txt" on the second try.
            // += joins without a separator, where / would start a new path component.
            p += " (" + std::to_string(n) + ")";
            p += extension;
        }
        const newFileResult w = writeNewFile(p, content);
        // Only a taken name moves on to the next number; any other error ends the save at once.
        if (w.Exists) continue;
        if (w.Err) return {{}, w.Err};
        return {utf8FromPath(p), {}};
    }
    // Every name up to "(10000)" is taken.
    return {{}, {fileStep::createFile, path, std::make_error_code(std::errc::file_exists).message()}};
}

saveOutcome saveResultText(std::string_view resultBoxText, const saveEnvironment& env, const localTime& now,
                           std::string_view lang) {
    const std::string_view value = trimmedText(resultBoxText);
    // Tested before any folder is created, so an empty result leaves nothing on disk.
    if (value.empty()) return {pick(enterTextFirst, lang), {}};
    const std::vector<std::string> folders = saveFolders(env);
    if (std::all_of(folders.begin(), folders.end(), [](const std::string& f) { return f.empty(); }))
        return {std::string(pick(folderFailedText, lang)) + pick(noFolderText, lang), {}};
    const pathResult folder = autoSavePath(folders, saveFileName(now));
    if (folder.Err) return {pick(folderFailedText, lang) + failureText(folder.Err, lang), {}};
    const pathResult written = writeSaveFile(folder.Path, value);
    if (written.Err) return {pick(writeFailedText, lang) + failureText(written.Err, lang), {}};
    return {pick(savedText, lang) + written.Path, written.Path};
}

// Trims as the saves do, so it is true exactly when they would not answer with enterTextFirst.
bool hasTextToSave(std::string_view resultBoxText) { return !trimmedText(resultBoxText).empty(); }

saveOutcome saveResultTextAs(std::string_view resultBoxText, const std::string& path, std::string_view lang) {
    const std::string_view value = trimmedText(resultBoxText);
    if (value.empty()) return {pick(enterTextFirst, lang), {}};
    // The dialog has asked whether to replace the file; a read-only one it replaces all the same.
    std::error_code ec;
    const fs::file_status st = fs::status(pathFromUtf8(path), ec);
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Read-only means that nobody has a write bit: mode 0444 is refused, 0644 goes on. A path with
    // no file yet is not a regular file and passes.
    if (!ec && fs::is_regular_file(st) && (st.permissions() & anyWrite) == fs::perms::none) {
        std::string message = pick(readOnlyText, lang);
        // Each language's text must contain %path, since replace throws when find returns npos.
        message.replace(message.find("%path"), 5, path);
        return {message, {}};
    }
    outputTarget out;
    std::string err = openOutput(out, path);
    if (err.empty()) err = writeOutput(out, saveFileContent(value));
    // Here err covers both opening and writing; only if both succeeded is the output committed.
    if (err.empty()) {
        err = commitOutput(out);
    } else {
        abandonOutput(out);
    }
    // The three output calls report only a text, so a failure in any of them is shown under the
    // writing step.
    if (!err.empty()) return {pick(writeFailedText, lang) + failureText({fileStep::writeFile, path, err}, lang), {}};
    return {pick(savedText, lang) + path, path};
}

const char* copyMessage(copyOutcome outcome, std::string_view lang) {
    switch (outcome) {
        case copyOutcome::emptyText: return pick(enterTextFirst, lang);
        case copyOutcome::copied: return pick(copiedText, lang);
        // Leaves the switch for the return below, so a value outside the enumeration also gets the
        // failure text.
        case copyOutcome::failed: break;
    }
    return pick(copyFailedText, lang);
}

copyOutcome copyTrimmedResult(std::string_view resultBoxText, const std::function<bool(std::string_view)>& copyToClipboard) {
    const std::string_view value = trimmedText(resultBoxText);
    // The callback is not called for blank text, so the clipboard keeps what it held.
    if (value.empty()) return copyOutcome::emptyText;
    return copyToClipboard(value) ? copyOutcome::copied : copyOutcome::failed;
}

std::string copyResultText(std::string_view resultBoxText, std::string_view lang,
                           const std::function<bool(std::string_view)>& copyToClipboard) {
    return copyMessage(copyTrimmedResult(resultBoxText, copyToClipboard), lang);
}
