// The window's controls over the Win32 wrappers.
#include "window/controls.h"

#include "engine/pipeline.h"
#include "window/mainwindow.h"
#include "window/textfit.h"
#include "window/win32api.h"

HWND createControl(DWORD exStyle, std::string_view className, std::string_view title, DWORD style, int x,
                   int y, int w, int h, HWND parent, UINT_PTR id) {
    HWND hwnd = procCreateWindowExW(exStyle, utf16Ptr(className), utf16Ptr(title), style, x, y, w, h, parent,
                                    reinterpret_cast<HMENU>(id), hInstance, nullptr);
    if (!hwnd) return nullptr;
    if (hFont) setFont(hwnd, hFont);
    return hwnd;
}

std::string selectedValue(HWND combo, std::span<const std::string_view> values) {
    return valueAtIndex(values, getComboSel(combo));
}

void setComboItems(HWND hwnd, std::span<const char* const> items, long long selected) {
    if (!hwnd) return;
    sendMessage(hwnd, CB_RESETCONTENT, 0, 0);
    for (const char* item : items) addComboString(hwnd, item);
    setComboSel(hwnd, selected < 0 ? 0 : selected);
    fitDroppedWidth(hwnd);
}

void messageBox(std::string_view title, std::string_view msg) {
    procMessageBoxW(mainWindow, utf16Ptr(msg), utf16Ptr(title), 0);
}

void restartTimer(UINT_PTR id, UINT ms) {
    procKillTimer(mainWindow, id);
    procSetTimer(mainWindow, id, ms, nullptr);
}
