// What the window's own files do with its controls over the wrappers of win32api.h: a
// control made in the common font, the value behind a list's selection, a list refilled,
// a message box over the main window, a timer started again.
#pragma once
#include <windows.h>

#include <span>
#include <string>
#include <string_view>

// A child control of parent in the common font (hFont), when there is one.
HWND createControl(DWORD exStyle, std::string_view className, std::string_view title, DWORD style, int x,
                   int y, int w, int h, HWND parent, UINT_PTR id);
// The key behind the list's selection; the first key when nothing is selected.
std::string selectedValue(HWND combo, std::span<const std::string_view> values);
// The list's entries replaced by items, selected set (the first entry when negative), and
// the opened list made as wide as the entries need.
void setComboItems(HWND hwnd, std::span<const char* const> items, long long selected);
void messageBox(std::string_view title, std::string_view msg);
// The tooltip that the control shows when the pointer rests on it; the text replaces the
// one before.
void setToolTip(HWND control, std::string_view text);
std::string toolTipText(HWND control);
// Starts the main window's timer id again, to fire after ms.
void restartTimer(UINT_PTR id, UINT ms);
