// hotkeys.json: what is written comes back, and a damaged file costs only what it damaged.
#include <gtest/gtest.h>

#include "io/hotkeyfile.h"
#include "testfs.h"

namespace {

TEST(hotkeyfile, savedSettingsComeBack) {
    testfs::tempFolder dir;
    const std::string path = hotkeysPath(dir.Path.string());
    EXPECT_EQ(path, (dir.Path / "Bukvaritsa" / "hotkeys.json").string());
    EXPECT_EQ(loadHotkeySettings(path), hotkeySettings{});   // no file: the defaults

    // One key and both flags differ from the defaults while the other two keys keep theirs, so the
    // comparison after loading covers changed and unchanged fields together.
    hotkeySettings s;
    s.Keys[hotkeyForward] = {hotkeyAlt, 0x70};
    s.StartWithWindows = true;
    s.KeepRunning = true;
    ASSERT_EQ(saveHotkeySettings(s, path), "");
    EXPECT_EQ(loadHotkeySettings(path), s);
    // The round trip alone would pass with any encoding. This holds the file to the readable key
    // text, down to the single space after the colon.
    EXPECT_NE(testfs::readFile(path).find("\"forward\": \"Alt+F1\""), std::string::npos);
}

struct damagedCase { const char* Name; const char* Bytes; const char* Forward; bool KeepRunning; };
// Bytes that do not parse as a whole lose everything, even the complete forward entry in the
// truncated row. Once the outer object parses, each field stands alone: a hotkeys value of the
// wrong type still leaves keepRunning true, and the string "yes" does not count as true.
const damagedCase damagedCases[] = {
//   what                 bytes                                                          forward           keep running
    {"empty",             "",                                                            "Ctrl+Shift+F11", false},
    {"truncated",         "{\"hotkeys\": {\"forward\": \"Alt+F1\"",                     "Ctrl+Shift+F11", false},
    {"not an object",     "[1, 2]",                                                      "Ctrl+Shift+F11", false},
    {"wrong types",       "{\"hotkeys\": {\"forward\": 5}, \"keepRunning\": \"yes\"}",   "Ctrl+Shift+F11", false},
    {"one key bad",       "{\"hotkeys\": {\"forward\": \"K\"}, \"keepRunning\": true}",  "Ctrl+Shift+F11", true},
    {"keys not a table",  "{\"hotkeys\": \"Alt+F1\", \"keepRunning\": true}",            "Ctrl+Shift+F11", true},
    {"good key kept",     "{\"hotkeys\": {\"forward\": \"Alt+F1\", \"auto\": 1}}",       "Alt+F1",         false},
};

TEST(hotkeyfile, damagedFilesFallBackFieldByField) {
    for (const damagedCase& c : damagedCases) {
        SCOPED_TRACE(c.Name);
        const hotkeySettings s = parseHotkeySettings(c.Bytes);
        EXPECT_EQ(hotkeyText(s.Keys[hotkeyForward]), c.Forward);
        // The last row stores the number 1 for auto, so this also checks that a bad neighbour
        // falls back without taking the good forward key with it.
        EXPECT_EQ(hotkeyText(s.Keys[hotkeyAuto]), "Ctrl+Shift+F12");
        EXPECT_EQ(s.KeepRunning, c.KeepRunning);
        EXPECT_FALSE(s.StartWithWindows);
    }
}

TEST(hotkeyfile, folderInPlaceOfTheFileGivesDefaults) {
    testfs::tempFolder dir;
    const std::string path = hotkeysPath(dir.Path.string());
    // This creates a directory at the file's own path, so the path exists but can be neither read
    // nor replaced as a file. Loading gives the defaults silently, while saving has to return an
    // error text.
    std::filesystem::create_directories(path);
    EXPECT_EQ(loadHotkeySettings(path), hotkeySettings{});
    EXPECT_NE(saveHotkeySettings({}, path), "");
}

}  // namespace
