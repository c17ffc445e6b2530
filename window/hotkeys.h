// The global hotkeys: registered for the main window, and what one does to the selection
// of the program in front (copy it, convert it, paste the result, put the clipboard back).
#pragma once
#include <windows.h>

#include <string>

// Posted to the main window once the program in front has taken the pasted result.
constexpr UINT pasteTakenMessage = WM_APP + 2;

// Registers the keys of desktopChoices (window/state.h) (the ones before are let go first), notes which are
// taken and says so in the notice line. Keys of no name are left unregistered.
void registerHotkeys(HWND hwnd);
void unregisterHotkeys(HWND hwnd);
// Saves desktopChoices in settings.json.
void saveDesktopChoices();
// A hotkey was pressed: id is its action's index.
void runHotkey(size_t action);
// The tray menu's actions: the clipboard's text converted in place.
void convertClipboard(size_t action);
// The selection's text converted as the action asks, with the window's mode, delimiter and
// case, and counted like any conversion.
std::string convertForAction(size_t action, const std::string& text);
// The clipboard owner's part in the paste: the result is handed over when the program in
// front asks for it, and the saved clipboard comes back after that (or after a while).
void renderPastedText();
void finishPaste();
