// The remembered settings: settings.json read back whole, broken files kept aside and
// never written over, values outside their lists falling back one by one.
#include "desktop/settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "stats/counter.h"
#include "tests/testfs.h"

namespace {

namespace fs = std::filesystem;
using testfs::namesIn;
using testfs::readFile;
using testfs::tempFolder;
using testfs::writeFile;

// Language and mode differ from the defaults "ru" and "seo", so a field lost in a save cannot pass
// for one that was kept. The tab, quote, backslash, line breaks and Cyrillic need correct JSON
// escaping and UTF-8, and the negative left edge needs a signed number.
userSettings everythingChanged() {
    userSettings s = defaultSettings();
    s.Language = "en";
    s.Direction = "reverse";
    s.Mode = "gost";
    s.Delimiter = "custom";
    s.CustomDelimiter = " + «»\t\"\\";
    s.LetterCase = "sentence";
    s.CustomScheme = "а=a\r\nж=zh\r\nщ=sch\r\n# свой";
    s.WindowLeft = -1900;
    s.WindowTop = 40;
    s.WindowRight = -300;
    s.WindowBottom = 900;
    s.Maximised = true;
    return s;
}

TEST(settings, everyFieldComesBackAfterASave) {
    tempFolder tmp;
    const std::string file = (tmp.Path / "settings.json").string();
    const userSettings s = everythingChanged();
    const savedSettings saved = saveSettingsTo(s, file);
    EXPECT_EQ(saved.Err, "");
    EXPECT_EQ(saved.KeptAside, "");
    EXPECT_EQ(loadSettingsFrom(file), s);
    // The lock file stays behind after a save; no temporary file may.
    EXPECT_EQ(namesIn(tmp.Path), (std::vector<std::string>{"settings.json", "settings.json.lock"}));
}

TEST(settings, aFirstStartHasTheDefaults) {
    tempFolder tmp;
    const userSettings s = loadSettings(tmp.Path.string());
    EXPECT_EQ(s, defaultSettings());
    EXPECT_EQ(s.Language, "ru");
    EXPECT_EQ(s.Mode, "seo");
    EXPECT_NE(s.CustomScheme, "");
    EXPECT_FALSE(hasWindowPlacement(s));
    // Loading only reads: a first start creates neither the settings nor the lock file.
    EXPECT_TRUE(namesIn(tmp.Path).empty());
}

// Both paths must share a folder for an empty, an absolute and a relative application data path
// alike.
TEST(settings, besideStatsJsonFoundTheSameWay) {
    for (const char* appData : {"", "/home/u/AppData/Roaming", "rel/dir"}) {
        SCOPED_TRACE(appData);
        EXPECT_EQ(fs::path(settingsPath(appData)).parent_path(), fs::path(statsPath(appData)).parent_path());
        EXPECT_EQ(fs::path(settingsPath(appData)).filename(), "settings.json");
    }
}

struct badSettingsCase {
    const char* Name;
    // A std::string and not a C string, so that the NUL case keeps its last byte: 18 bytes of JSON
    // and the NUL make the 19 given there.
    std::string Bytes;
    userSettings Want;   // what the file still gives
};

// Takes a plain function pointer, which a lambda without captures converts to, so each row of the
// table can state just its difference from the defaults.
userSettings with(void (*change)(userSettings&)) {
    userSettings s = defaultSettings();
    change(s);
    return s;
}

// Each of these starts as a first start does, but for the values that were fine, and
// the file is kept byte for byte beside the new one.
const badSettingsCase badSettingsCases[] = {
    {"empty", "", defaultSettings()},
    {"truncated", R"({"language": "en", "mode": "go)", defaultSettings()},
    {"not an object", R"(["en", "gost"])", defaultSettings()},
    {"a NUL byte", std::string("{\"language\": \"en\"}\0", 19), defaultSettings()},
    {"wrong types", R"({"language": 1, "mode": ["gost"], "maximised": "yes", "windowLeft": 1.5, "letterCase": "niz"})",
     with([](userSettings& s) { s.LetterCase = "niz"; })},
    {"values outside the lists",
     R"({"language": "de", "direction": "sideways", "mode": "klingon", "delimiter": "tab", "letterCase": "Title",
         "customDelimiter": "+", "windowTop": 99999999999})",
     with([](userSettings& s) { s.CustomDelimiter = "+"; })},
    {"huge", "{\"customDelimiter\": \"" + std::string(5u << 20, 'x') + "\"}", defaultSettings()},
};

// Loading leaves the damaged file in place; the save sets it aside and reports where. This holds
// also when some values could be used, as with letterCase "niz" among wrong types, so what the
// user wrote is not lost under the new file.
TEST(settings, aBadFileGivesTheDefaultsAndIsKeptAside) {
    for (const badSettingsCase& c : badSettingsCases) {
        SCOPED_TRACE(c.Name);
        tempFolder tmp;
        const fs::path file = tmp.Path / "settings.json";
        writeFile(file, c.Bytes);
        // Compared as a whole, so one bad value, such as a windowTop of 99999999999, must not
        // disturb a good one beside it.
        EXPECT_EQ(loadSettingsFrom(file.string()), c.Want);

        const userSettings mine = everythingChanged();
        const savedSettings saved = saveSettingsTo(mine, file.string());
        EXPECT_EQ(saved.Err, "");
        EXPECT_EQ(saved.KeptAside, (tmp.Path / "settings.json.bad").string());
        EXPECT_EQ(readFile(tmp.Path / "settings.json.bad"), c.Bytes);
        EXPECT_EQ(loadSettingsFrom(file.string()), mine);
        // The file now is whole: the next write keeps nothing aside.
        EXPECT_EQ(saveSettingsTo(mine, file.string()).KeptAside, "");
        EXPECT_EQ(namesIn(tmp.Path),
                  (std::vector<std::string>{"settings.json", "settings.json.bad", "settings.json.lock"}));
    }
}

TEST(settings, aFolderInItsPlaceIsKeptAside) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "settings.json";
    fs::create_directory(file);
    // With a file inside, the folder is not empty, and the check below sees that it was set aside
    // together with its contents.
    writeFile(file / "inside.txt", "mine");
    EXPECT_EQ(loadSettingsFrom(file.string()), defaultSettings());
    const savedSettings saved = saveSettingsTo(everythingChanged(), file.string());
    EXPECT_EQ(saved.Err, "");
    EXPECT_EQ(readFile(tmp.Path / "settings.json.bad" / "inside.txt"), "mine");
    EXPECT_EQ(loadSettingsFrom(file.string()), everythingChanged());
}

TEST(settings, anUnreadableFileGivesTheDefaultsAndIsKeptAside) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    tempFolder tmp;
    const fs::path file = tmp.Path / "settings.json";
    // The content is valid and differs from the defaults, so getting the defaults below proves
    // that the file could not be read.
    writeFile(file, formatSettingsJson(everythingChanged()));
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(loadSettingsFrom(file.string()), defaultSettings());
    // Renaming a file needs rights on its folder and not on the file itself, so even a file of
    // mode 000 can be set aside.
    EXPECT_EQ(saveSettingsTo(defaultSettings(), file.string()).KeptAside, (tmp.Path / "settings.json.bad").string());
    EXPECT_EQ(loadSettingsFrom(file.string()), defaultSettings());
}

// Keys a later version adds, or the user's own notes, take nothing from the rest.
TEST(settings, otherKeysAreIgnored) {
    const parsedSettings p = parseSettingsJson(R"({"hotkeys": {"copy": "Ctrl+K"}, "mode": "iso9", "note": null})");
    // Unknown names, a nested object and a null among them do not make the file count as damaged.
    EXPECT_TRUE(p.Whole);
    EXPECT_EQ(p.Settings, with([](userSettings& s) { s.Mode = "iso9"; }));
}

// Several copies write the file at once: each write leaves one copy's settings whole.
TEST(settings, severalCopiesWritingNeverCorruptTheFile) {
    tempFolder tmp;
    const std::string file = (tmp.Path / "settings.json").string();
    constexpr int copies = 4, writes = 20;
    std::vector<pid_t> children;
    for (int c = 0; c < copies; ++c) {
        const pid_t pid = fork();
        if (pid == 0) {
            userSettings s = everythingChanged();
            // The delimiter names the copy, and the scheme's length and letter both follow from
            // it: copy 2 writes "2" and 20002 times 'c'. A file mixed from two writes would break
            // that match.
            s.CustomDelimiter = std::to_string(c);
            s.CustomScheme = std::string(20000 + c, 'a' + c);
            bool ok = true;
            // The save stands before && ok, so every write is made even after one has failed, and
            // a single failure still makes the result false.
            for (int i = 0; i < writes; ++i) ok = saveSettingsTo(s, file, std::chrono::seconds(10)).Err.empty() && ok;
            // _exit skips destructors and exit handlers, so the child neither destroys its copy of
            // tmp while others still write there nor goes on with the parent's tests.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Every child is waited for before the file is read, so what is read is the final state. One
    // ended by a signal has no exit code, hence the WIFEXITED test first.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const parsedSettings last = parseSettingsJson(readFile(file));
    EXPECT_TRUE(last.Whole);
    // Any copy may have written last; its number, read back from the delimiter, tells which scheme
    // to expect.
    const int c = std::stoi(last.Settings.CustomDelimiter);
    EXPECT_EQ(last.Settings.CustomScheme, std::string(20000 + c, 'a' + c));
    // No settings.json.bad may appear: it would mean that one copy took another's write for a
    // damaged file.
    EXPECT_EQ(namesIn(tmp.Path), (std::vector<std::string>{"settings.json", "settings.json.lock"}));
}

}  // namespace
