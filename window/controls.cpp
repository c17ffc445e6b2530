// The window's controls over the Win32 wrappers.
#include "window/controls.h"

#include <commctrl.h>

#include "engine/pipeline.h"
#include "engine/text/utf16.h"
#include "window/state.h"
#include "window/textfit.h"
#include "window/win32api.h"

// Thin helpers for the window's controls: they convert texts to UTF-16 for the wide Win32 calls
// and refill lists, read selections, restart timers and manage tooltips. The tooltip functions
// share one cached tooltip window, which setToolTip creates on demand and toolTipText only reads.
// Both identify a control's tool through toolOf, so a text set by one is found by the other.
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
    // Set after the entries are added: CB_RESETCONTENT drops the old selection with the old list,
    // and an index selects nothing until its entry exists.
    setComboSel(hwnd, selected < 0 ? 0 : selected);
    fitDroppedWidth(hwnd);
}

void messageBox(std::string_view title, std::string_view msg) {
    procMessageBoxW(mainWindow, utf16Ptr(msg), utf16Ptr(title), 0);
}

// Each call starts the wait over: with ms at 700, calls at 0 and 500 lead to a first tick at about
// 1200.
void restartTimer(UINT_PTR id, UINT ms) {
    procKillTimer(mainWindow, id);
    procSetTimer(mainWindow, id, ms, nullptr);
}

namespace {

winLibrary comctl32{L"comctl32.dll", nullptr};
winProc<decltype(InitCommonControlsEx)> procInitCommonControlsEx{&comctl32, "InitCommonControlsEx", nullptr};

// The main window's tooltip window, made at its first use.
HWND toolTips = nullptr;
HWND toolTipsOwner = nullptr;

HWND toolTipWindow() {
    // The cached handle counts only for the main window it was made for, since Windows destroys an
    // owned popup with its owner. After a failed creation the next call tries again.
    if (toolTips && toolTipsOwner == mainWindow) return toolTips;
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    if (procInitCommonControlsEx.resolve()) procInitCommonControlsEx(&classes);
    toolTips = procCreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, mainWindow, nullptr, hInstance, nullptr);
    toolTipsOwner = mainWindow;
    return toolTips;
}

TOOLINFOW toolOf(HWND control) {
    TOOLINFOW tool{};
    // The size that every version of the common controls takes.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // uId is a window handle, and the tooltip subclasses that control to see its mouse messages,
    // so the message loop needs no relaying.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = mainWindow;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

}  // namespace

void setToolTip(HWND control, std::string_view text) {
    HWND tips = control ? toolTipWindow() : nullptr;
    if (!tips) return;
    TOOLINFOW known = toolOf(control);
    const bool added = sendMessage(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) != 0;
    // Kept in a named local because lpszText points into it until the message has been handled.
    const utf16Text units = utf16Ptr(text);
    TOOLINFOW tool = toolOf(control);
    tool.lpszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(units));
    sendMessage(tips, added ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string toolTipText(HWND control) {
    if (!control || !toolTips || toolTipsOwner != mainWindow) return {};
    // Room for 255 units and the terminator; a longer tooltip comes back cut.
    wchar_t buffer[256] = {};
    TOOLINFOW tool = toolOf(control);
    tool.lpszText = buffer;
    sendMessage(toolTips, TTM_GETTEXTW, std::size(buffer), reinterpret_cast<LPARAM>(&tool));
    return utf16ToText(reinterpret_cast<const char16_t*>(buffer), std::char_traits<wchar_t>::length(buffer));
}
