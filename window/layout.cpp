// The window's sizes, in one place.
#include "window/layout.h"

#include <algorithm>

#include "window/state.h"
#include "window/win32api.h"

UINT layoutDpi = USER_DEFAULT_SCREEN_DPI;

namespace {

// Looked up like every other procedure; those that older systems lack are checked before use.
winProc<decltype(SetProcessDpiAwarenessContext)> procSetProcessDpiAwarenessContext{&user32, "SetProcessDpiAwarenessContext", nullptr};
winProc<decltype(SetProcessDPIAware)> procSetProcessDPIAware{&user32, "SetProcessDPIAware", nullptr};
winProc<decltype(GetDpiForWindow)> procGetDpiForWindow{&user32, "GetDpiForWindow", nullptr};
winProc<decltype(GetSystemMetricsForDpi)> procGetSystemMetricsForDpi{&user32, "GetSystemMetricsForDpi", nullptr};
winProc<decltype(MonitorFromRect)> procMonitorFromRect{&user32, "MonitorFromRect", nullptr};
winProc<decltype(GetMonitorInfoW)> procGetMonitorInfoW{&user32, "GetMonitorInfoW", nullptr};
winProc<decltype(GetTextMetricsW)> procGetTextMetricsW{&gdi32, "GetTextMetricsW", nullptr};
winProc<decltype(DeleteObject)> procDeleteObject{&gdi32, "DeleteObject", nullptr};

// The window's first outer size and the fonts' heights, at 96 DPI.
constexpr SIZE firstWindowSize = {1220, 790};
constexpr int textFontHeight = 16, boldFontHeight = 17, titleFontHeight = 34;
// The text boxes' height in the control table; the smallest window leaves them this many lines.
constexpr int textBoxHeight = 276;
constexpr int fewestTextLines = 5;

HFONT replacedFonts[3] = {};

int systemMetric(int index) {
    return procGetSystemMetricsForDpi.resolve() ? procGetSystemMetricsForDpi(index, layoutDpi)
                                                : procGetSystemMetrics(index);
}

// The room the main window has beyond its first size, in pixels; the frame and menu bar
// are the same at any size, so the outer sizes tell it.
SIZE extraRoom() {
    RECT r{};
    if (!mainWindow || !procGetWindowRect(mainWindow, &r)) return {0, 0};
    const SIZE first = mainWindowSize();
    return {(r.right - r.left) - first.cx, (r.bottom - r.top) - first.cy};
}

int moved(int edge, int quarters, int extra) {
    // Floor division, so that two edges with the same rule stay together for any extra.
    const int q = quarters * extra;
    return edge + (q >= 0 ? q / 4 : -((-q + 3) / 4));
}

}  // namespace

void becomeDpiAware() {
    if (procSetProcessDpiAwarenessContext.resolve()) {
        // Refused, harmlessly, once the manifest or an earlier call has made the process aware.
        if (!procSetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
            procSetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        return;
    }
    // Before Windows 10: aware of the system's one DPI at least.
    if (procSetProcessDPIAware.resolve()) procSetProcessDPIAware();
}

UINT dpiOfWindow(HWND hwnd) {
    const UINT dpi = hwnd && procGetDpiForWindow.resolve() ? procGetDpiForWindow(hwnd) : 0;
    return dpi ? dpi : USER_DEFAULT_SCREEN_DPI;
}

int scaledLength(int length) { return MulDiv(length, int(layoutDpi), USER_DEFAULT_SCREEN_DPI); }

SIZE mainWindowSize() { return {scaledLength(firstWindowSize.cx), scaledLength(firstWindowSize.cy)}; }

SIZE minimumWindowSize() {
    const SIZE first = mainWindowSize();
    // Five lines of the text font, and the box's frame and margins above and below them.
    int lineHeight = scaledLength(textFontHeight) * 4 / 3;
    TEXTMETRICW tm{};
    if (HDC dc = mainWindow ? procGetDC(mainWindow) : nullptr) {
        HGDIOBJ before = procSelectObject(dc, hFont);
        if (procGetTextMetricsW(dc, &tm)) lineHeight = tm.tmHeight;
        procSelectObject(dc, before);
        procReleaseDC(mainWindow, dc);
    }
    const int fewestBoxHeight = fewestTextLines * lineHeight + 4 * systemMetric(SM_CYEDGE) + scaledLength(4);
    return {first.cx, first.cy - std::max(0, scaledLength(textBoxHeight) - fewestBoxHeight)};
}

RECT fitIntoArea(const RECT& rect, const RECT& area) {
    const LONG width = std::min(rect.right - rect.left, area.right - area.left);
    const LONG height = std::min(rect.bottom - rect.top, area.bottom - area.top);
    const LONG left = std::clamp(rect.left, area.left, area.right - width);
    const LONG top = std::clamp(rect.top, area.top, area.bottom - height);
    return {left, top, left + width, top + height};
}

RECT fitToWorkArea(const RECT& rect) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = procMonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    if (!monitor || !procGetMonitorInfoW(monitor, &info)) return rect;
    return fitIntoArea(rect, info.rcWork);
}

layoutBox placed(const layoutBox& box, const anchorRule& rule) {
    const SIZE extra = extraRoom();
    // The edges are scaled, not the sizes, so that controls that meet in the table still meet.
    const int left = moved(scaledLength(box.X), rule.Left, extra.cx);
    const int right = moved(scaledLength(box.X + box.Width), rule.Right, extra.cx);
    const int top = moved(scaledLength(box.Y), rule.Top, extra.cy);
    const int bottom = moved(scaledLength(box.Y + box.Height), rule.Bottom, extra.cy);
    return {left, top, right - left, bottom - top};
}

void createFonts() {
    replacedFonts[0] = hFont;
    replacedFonts[1] = hBoldFont;
    replacedFonts[2] = hTitleFont;
    hFont = createFont(-scaledLength(textFontHeight), FW_NORMAL);
    hBoldFont = createFont(-scaledLength(boldFontHeight), FW_BOLD);
    hTitleFont = createFont(-scaledLength(titleFontHeight), FW_BOLD);
}

void deleteReplacedFonts() {
    for (HFONT& font : replacedFonts) {
        if (font && font != hFont && font != hBoldFont && font != hTitleFont) procDeleteObject(font);
        font = nullptr;
    }
}

int bigIconSize() { return systemMetric(SM_CXICON); }

int smallIconSize() { return systemMetric(SM_CXSMICON); }

int droppedListExtraWidth() {
    return scaledLength(8) + 2 * systemMetric(SM_CXEDGE) + systemMetric(SM_CXVSCROLL);
}
