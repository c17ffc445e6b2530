// The window half of the remembered settings.
#include "window/settingsview.h"

#include <string>

#include "engine/schemes/modes.h"
#include "engine/pipeline.h"
#include "desktop/hotkeysettings.h"
#include "window/controls.h"
#include "window/state.h"
#include "window/win32api.h"
#include "window/layout.h"

namespace {

winProc<decltype(GetWindowPlacement)> procGetWindowPlacement{&user32, "GetWindowPlacement", nullptr};
winProc<decltype(SetWindowPlacement)> procSetWindowPlacement{&user32, "SetWindowPlacement", nullptr};
winProc<decltype(MonitorFromRect)> procMonitorFromRect{&user32, "MonitorFromRect", nullptr};

// What settings.json holds, as read at start or last written.
userSettings inFile;

constexpr UINT settingsDelay = 1000;   // ms after the last change

// The four lists and the record's fields, one row each.
const struct {
    HWND* List;
    std::span<const std::string_view> Values;
    std::string userSettings::*Field;
} settingLists[] = {
    {&hDirection, directionValues, &userSettings::Direction},
    {&hMode,      modeValues,      &userSettings::Mode},
    {&hDelimiter, delimiterValues, &userSettings::Delimiter},
    {&hRegister,  registerValues,  &userSettings::LetterCase},
};

// The rectangle as it is while any part of it is on a monitor; otherwise brought onto the
// work area of the monitor nearest to it (one unplugged since, a smaller desktop).
RECT ontoSomeMonitor(const RECT& r) {
    if (procMonitorFromRect(&r, MONITOR_DEFAULTTONULL)) return r;
    return fitToWorkArea(r);
}

long long indexOf(std::span<const std::string_view> values, const std::string& value) {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<long long>(i);
    return 0;
}

}  // namespace

const userSettings& readSettingsAtStart() {
    inFile = loadSettings(appDataFolder());
    return inFile;
}

const userSettings& settingsInFile() { return inFile; }

void applySettingsToControls(const userSettings& s) {
    for (const auto& l : settingLists) setComboSel(*l.List, indexOf(l.Values, s.*l.Field));
    // Written without the change notifications' conversions.
    updating = true;
    setWindowText(hCustomDelimiter, s.CustomDelimiter);
    setWindowText(hCustomMap, s.CustomScheme);
    updating = false;
}

void placeWindow(HWND hwnd, const userSettings& s, bool show) {
    if (!hasWindowPlacement(s)) return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!procGetWindowPlacement(hwnd, &wp)) return;
    wp.rcNormalPosition = ontoSomeMonitor({s.WindowLeft, s.WindowTop, s.WindowRight, s.WindowBottom});
    wp.showCmd = !show ? SW_HIDE : s.Maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    wp.flags = s.Maximised ? WPF_RESTORETOMAXIMIZED : 0;
    procSetWindowPlacement(hwnd, &wp);
}

userSettings settingsOfWindow() {
    userSettings s = inFile;
    s.Language = languageKey(currentLang);
    for (const auto& l : settingLists) s.*l.Field = selectedValue(*l.List, l.Values);
    s.CustomDelimiter = getWindowText(hCustomDelimiter);
    s.CustomScheme = getWindowText(hCustomMap);
    // The keys and the notification-area choices as the window holds them now, so that a
    // later write of the window's settings does not bring back the keys of the start.
    putHotkeySettings(s, desktopChoices);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (mainWindow && procGetWindowPlacement(mainWindow, &wp)) {
        s.WindowLeft = wp.rcNormalPosition.left;
        s.WindowTop = wp.rcNormalPosition.top;
        s.WindowRight = wp.rcNormalPosition.right;
        s.WindowBottom = wp.rcNormalPosition.bottom;
        // Minimised from maximised, it comes back maximised.
        s.Maximised = wp.showCmd == SW_SHOWMAXIMIZED ||
                      (wp.showCmd == SW_SHOWMINIMIZED && (wp.flags & WPF_RESTORETOMAXIMIZED));
    }
    return s;
}

void settingsChanged() {
    if (mainWindow) restartTimer(timerSettings, settingsDelay);
}

void saveChangedSettings() {
    const userSettings now = settingsOfWindow();
    if (now == inFile) return;
    // A failed write is tried again at the next change and at exit; the user is not told.
    if (saveSettings(now, appDataFolder()).Err.empty()) inFile = now;
}

void saveSettingsAtExit() {
    procKillTimer(mainWindow, timerSettings);
    inFile = settingsOfWindow();
    saveSettings(inFile, appDataFolder());
}
