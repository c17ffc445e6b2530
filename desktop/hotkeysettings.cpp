// The global keys to and from the remembered settings.
#include "desktop/hotkeysettings.h"

// Converts between the stored settings and the window's hotkey record. The texts go in the order
// of hotkeyActions, so that each falls back to its own action's default.
hotkeySettings hotkeySettingsOf(const userSettings& s) {
    hotkeySettings h;
    h.Keys = hotkeysFromTexts({s.HotkeyAuto, s.HotkeyForward, s.HotkeyReverse});
    h.StartWithWindows = s.StartWithWindows;
    h.KeepRunning = s.KeepRunning;
    return h;
}

void putHotkeySettings(userSettings& s, const hotkeySettings& h) {
    // A slot without a key is stored as empty text.
    s.HotkeyAuto = hotkeyText(h.Keys[hotkeyAuto]);
    s.HotkeyForward = hotkeyText(h.Keys[hotkeyForward]);
    s.HotkeyReverse = hotkeyText(h.Keys[hotkeyReverse]);
    s.StartWithWindows = h.StartWithWindows;
    s.KeepRunning = h.KeepRunning;
}
