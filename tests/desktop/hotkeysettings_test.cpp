// The global keys in settings.json: what is written comes back, and a damaged value costs
// only itself.
#include <gtest/gtest.h>

#include "desktop/hotkeysettings.h"
#include "tests/testfs.h"

namespace {

TEST(hotkeysettings, savedKeysComeBack) {
    testfs::tempFolder dir;
    const std::string path = settingsPath(dir.Path.string());
    EXPECT_EQ(hotkeySettingsOf(loadSettingsFrom(path)), hotkeySettings{});   // no file: the defaults

    hotkeySettings h;
    // Only the forward key changes; the auto and reverse keys keep their defaults and must come
    // back too.
    h.Keys[hotkeyForward] = {hotkeyControl | hotkeyAlt, 'K'};
    h.StartWithWindows = true;
    h.KeepRunning = true;
    // The keys are put into settings loaded first, because a save writes the whole userSettings
    // and not the keys alone.
    userSettings s = loadSettingsFrom(path);
    putHotkeySettings(s, h);
    // An assertion, since the checks below read the file that this save makes.
    ASSERT_EQ(saveSettingsTo(s, path).Err, "");
    EXPECT_EQ(hotkeySettingsOf(loadSettingsFrom(path)), h);
    // Looks at the raw bytes: the key is stored in its text form, under this name and with this
    // spacing.
    EXPECT_NE(testfs::readFile(path).find("\"hotkeyForward\": \"Ctrl+Alt+K\""), std::string::npos);
}

struct storedCase { const char* Name; const char* Bytes; const char* Forward; bool KeepRunning; };
// A number for a key or a string for a flag falls back to that value's default. In the row "the
// auto key's", forward repeats Ctrl+Shift+F12, which auto holds by default, so forward returns to
// Ctrl+Shift+F11 while keepRunning stays true.
const storedCase storedCases[] = {
//   what                 bytes                                                        forward           keep running
    {"empty",             "",                                                          "Ctrl+Shift+F11", false},
    {"no keys",           "{\"mode\": \"gost\"}",                                      "Ctrl+Shift+F11", false},
    {"wrong types",       "{\"hotkeyForward\": 5, \"keepRunning\": \"yes\"}",          "Ctrl+Shift+F11", false},
    {"unusable key",      "{\"hotkeyForward\": \"K\", \"keepRunning\": true}",         "Ctrl+Shift+F11", true},
    {"the auto key's",    "{\"hotkeyForward\": \"Ctrl+Shift+F12\", \"keepRunning\": true}", "Ctrl+Shift+F11", true},   // repeated
    {"good key kept",     "{\"hotkeyForward\": \"Alt+F1\", \"hotkeyAuto\": 1}",        "Alt+F1",         false},
};

// No row stores a usable auto key or startup flag, so those two must keep their defaults whatever
// happens to the others.
TEST(hotkeysettings, storedKeysReadOneByOne) {
    for (const storedCase& c : storedCases) {
        SCOPED_TRACE(c.Name);
        const hotkeySettings h = hotkeySettingsOf(parseSettingsJson(c.Bytes).Settings);
        EXPECT_EQ(hotkeyText(h.Keys[hotkeyForward]), c.Forward);
        EXPECT_EQ(hotkeyText(h.Keys[hotkeyAuto]), "Ctrl+Shift+F12");
        EXPECT_EQ(h.KeepRunning, c.KeepRunning);
        EXPECT_FALSE(h.StartWithWindows);
    }
}

}  // namespace
