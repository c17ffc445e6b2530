// The program's icon in the notification area: shown, taken away, and its balloons.
#pragma once
#include <windows.h>

#include <string_view>

// The icon's messages to the main window.
constexpr UINT trayMessage = WM_APP + 1;

// Adds the icon for hwnd (again, once Explorer has started anew), in the main window's
// small icon; its messages come as trayMessage.
void addTrayIcon(HWND hwnd);
void removeTrayIcon(HWND hwnd);
bool trayIconShown();
// A short balloon from the icon.
void trayNotice(std::string_view text);
