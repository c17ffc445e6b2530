// The hotkey dialog: one standard hotkey control per action, OK and Cancel. Modeless over
// a disabled main window, so that the message loop (and a test) keeps running.
#pragma once
#include <windows.h>

#include <array>

constexpr UINT_PTR idHotkeyAuto = 3001;   // the three controls in hotkeyActions' order
constexpr UINT_PTR idHotkeyForward = 3002;
constexpr UINT_PTR idHotkeyReverse = 3003;
constexpr UINT_PTR idHotkeyStatus = 3004;

// The open dialog, or 0.
extern HWND hHotkeyDialog;

// Opens the dialog (or brings the open one forward) over owner.
void openHotkeyDialog(HWND owner);
