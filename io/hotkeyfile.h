// hotkeys.json beside stats.json: the three global keys and the two choices of the
// notification-area menu that are the program's own ("Start with Windows" also lives in
// the system's Run key, which the window keeps in step).
#pragma once
#include <string>
#include <string_view>

#include "engine/hotkey.h"

struct hotkeySettings {
    hotkeySet Keys = defaultHotkeys();
    bool StartWithWindows = false;
    bool KeepRunning = false;   // the window's close button hides it to the notification area
    bool operator==(const hotkeySettings&) const = default;
};

// hotkeys.json in the folder "Bukvaritsa" under appData (the working directory when empty).
std::string hotkeysPath(std::string_view appData);
// The file's bytes read field by field: whatever is missing or wrong gives its default
// (hotkeysFromTexts for the keys), so a damaged file costs only what it damaged.
hotkeySettings parseHotkeySettings(std::string_view bytes);
std::string formatHotkeySettings(const hotkeySettings& s);
// A missing or unreadable file gives the defaults.
hotkeySettings loadHotkeySettings(const std::string& path);
// Written whole and atomically; the error, or empty.
std::string saveHotkeySettings(const hotkeySettings& s, const std::string& path);
