// The window's remembered settings: settings.json beside stats.json, read at start and
// written again after a change and at exit.
#pragma once
#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "desktop/hotkey.h"

inline constexpr std::array<std::string_view, 2> languageValues{"ru", "en"};

// What the window brings back at its next start. The source text is not among it.
struct userSettings {
    std::string Language = "ru";
    std::string Direction = "forward";   // a key of directionValues
    std::string Mode = "seo";            // of modeValues
    std::string Delimiter = "probel";    // of delimiterValues
    std::string CustomDelimiter;
    std::string LetterCase = "format";   // of registerValues
    std::string CustomScheme;            // the custom scheme box's text; defaultSettings fills it
    // The window's normal (not maximised) rectangle in screen coordinates; none is kept
    // while it is empty.
    int WindowLeft = 0, WindowTop = 0, WindowRight = 0, WindowBottom = 0;
    bool Maximised = false;
    // The global keys in their text form ("Ctrl+Shift+F12"), read through hotkeysFromTexts,
    // and the notification area's two choices.
    std::string HotkeyAuto = hotkeyText(hotkeyActions[hotkeyAuto].Default);
    std::string HotkeyForward = hotkeyText(hotkeyActions[hotkeyForward].Default);
    std::string HotkeyReverse = hotkeyText(hotkeyActions[hotkeyReverse].Default);
    bool StartWithWindows = false;
    bool KeepRunning = false;   // the close box hides the window to the notification area
    bool operator==(const userSettings&) const = default;
};

// Every field at the value of a first start, the default custom scheme included.
userSettings defaultSettings();
bool hasWindowPlacement(const userSettings& s);

// settings.json beside stats.json: under the application-data folder, or under the
// working directory when appData is empty. Paths are UTF-8.
std::string settingsPath(std::string_view appData);

struct parsedSettings {
    userSettings Settings;
    // False when anything in the bytes could not be used: not a JSON object, a value of the
    // wrong type or outside its list. Each such value is its default; the others are kept.
    bool Whole = false;
};
parsedSettings parseSettingsJson(std::string_view bytes);
std::string formatSettingsJson(const userSettings& s);

struct settingsFileContent {
    bool Present = false;   // something has the name
    parsedSettings Parsed;  // the defaults, and not whole, when it cannot be read
};
settingsFileContent readSettingsFile(const std::string& path);

// The settings in the file, the defaults where it has none or cannot be read. Never fails
// and never tells: a first start and a broken file both start as a first start does.
userSettings loadSettingsFrom(const std::string& path);
userSettings loadSettings(std::string_view appData);

// How long a write waits while another copy of the program writes the file.
constexpr std::chrono::milliseconds settingsLockWait{500};

struct savedSettings {
    std::string Err;         // why nothing was written, for tests and logs
    std::string KeptAside;   // where an unusable file went before the write; empty when none did
};
// Writes the settings whole (several copies of the program: the last to write wins).
// Holding settings.json.lock, a file that cannot be read or used whole is first renamed
// aside, so that nothing the user wrote is lost; then the new one replaces it atomically.
savedSettings saveSettingsTo(const userSettings& s, const std::string& path,
                             std::chrono::milliseconds lockWait = settingsLockWait);
savedSettings saveSettings(const userSettings& s, std::string_view appData);
