// The global keys and the notification area's choices as the window uses them, kept in
// settings.json among the other remembered settings.
#pragma once
#include "desktop/hotkey.h"
#include "desktop/settings.h"

struct hotkeySettings {
    hotkeySet Keys = defaultHotkeys();
    bool StartWithWindows = false;
    bool KeepRunning = false;
    bool operator==(const hotkeySettings&) const = default;
};

// The stored texts read one by one: a missing, unusable or repeated key gives its default.
hotkeySettings hotkeySettingsOf(const userSettings& s);
void putHotkeySettings(userSettings& s, const hotkeySettings& h);
