// The program's place in the notification area: the icon and its menu, the two choices
// kept there, one copy at a time, and the one hook through which the main window's
// procedure hands these messages over.
#pragma once
#include <windows.h>

#include <string_view>

// The tray menu's commands (WM_COMMAND ids of the main window).
constexpr UINT_PTR idTrayShow = 2201;
constexpr UINT_PTR idTrayAuto = 2202;   // the three clipboard actions in hotkeyActions' order
constexpr UINT_PTR idTrayForward = 2203;
constexpr UINT_PTR idTrayReverse = 2204;
constexpr UINT_PTR idTrayHotkeys = 2205;
constexpr UINT_PTR idTrayStartWithWindows = 2206;
constexpr UINT_PTR idTrayKeepRunning = 2207;
constexpr UINT_PTR idTrayExit = 2208;

// After the controls exist: reads the choices, registers the hotkeys, adds the icon.
void startDesktop(HWND hwnd);
// Before the window goes: the hotkeys let go, the icon removed, a borrowed clipboard put back.
void stopDesktop(HWND hwnd);
// The main window's messages that belong to the desktop parts; true when handled, with the result.
bool handleDesktopMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
// The tray menu, built afresh (the language and the checks of now); the caller destroys it.
HMENU buildTrayMenu();
// Whether the Run key starts this program with Windows, and setting it.
bool startsWithWindows();
bool setStartWithWindows(bool on);

// One copy at a time: true when another copy of the program already runs; its window has
// then been asked to come forward, and this copy should end.
bool anotherCopyRuns();
