// The window half of the remembered settings (desktop/settings.h): read at start into the
// controls and the window's placement, written a second after a change and at exit.
#pragma once
#include <windows.h>

#include "desktop/settings.h"

// settings.json's content at start; kept as what the file holds, so that a quiet window
// writes nothing until it closes.
const userSettings& readSettingsAtStart();
// What settings.json holds, as read at start or last written.
const userSettings& settingsInFile();
// The language, the lists, the custom delimiter and the custom scheme put on the controls,
// whose lists are already filled; no conversion starts.
void applySettingsToControls(const userSettings& s);
// The window's last normal rectangle and maximised state, moved onto a monitor when it
// would be off every one; shown so when show is set. Nothing when none was saved.
void placeWindow(HWND hwnd, const userSettings& s, bool show);
// The settings as the window holds them now.
userSettings settingsOfWindow();

// A setting changed: written a second later, once the user pauses.
void settingsChanged();
// The settings timer: written when they differ from what the file holds.
void saveChangedSettings();
// At exit: written whatever the file holds, so that of several copies the last to close wins.
void saveSettingsAtExit();
