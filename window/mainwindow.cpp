// The main window: its class, its icon, its controls made from the control table and laid out.
#include "window/mainwindow.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <fstream>
#include <system_error>

#include "export/savefile.h"
#include "window/appicon.h"
#include "window/controls.h"
#include "window/controltable.h"
#include "window/keyboard.h"
#include "window/layout.h"
#include "window/settingsview.h"
#include "window/state.h"
#include "window/statsview.h"
#include "window/textfit.h"
#include "window/texts.h"
#include "window/waitcursor.h"
#include "window/win32api.h"

namespace {

constexpr const char* mainWindowClass = "BukvaritsaNativeWindow";

// The areas' colours, COLORREF 0x00BBGGRR; the texts' colours are the control table's.
constexpr COLORREF whiteColour = 0x00FFFFFF;   /* RGB(255, 255, 255) */
constexpr COLORREF windowColour = 0x00F8FAF7;  /* RGB(247, 250, 248) */
constexpr COLORREF panelColour = 0x00F2F8EE;   /* RGB(238, 248, 242) */
constexpr COLORREF selectColour = 0x00FBFFF9;  /* RGB(249, 255, 251) */
constexpr COLORREF statsColour = 0x00EEF6F1;   /* RGB(241, 246, 238) */

}  // namespace

namespace {

// Where loadAppIcon wrote the icon file, from which the window's own icons are loaded.
std::filesystem::path appIconFile;

HICON loadAppIconAt(int size) {
    return static_cast<HICON>(procLoadImageW(nullptr, appIconFile.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
}

// Gives the main window its icon of the kind (ICON_BIG or ICON_SMALL) and destroys the one
// it replaces, which only the window held.
void replaceWindowIcon(WPARAM kind, HICON icon) {
    HICON old = reinterpret_cast<HICON>(sendMessage(mainWindow, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon)));
    if (old && old != icon) procDestroyIcon(old);
}

}  // namespace

HICON loadAppIcon() {
    if (embeddedAppIconSize == 0) return nullptr;
    std::error_code ec;
    appIconFile = std::filesystem::temp_directory_path(ec) / "bukvaritsa_app_icon.ico";
    {
        // A failed write is ignored: an older file of the same name still loads.
        std::ofstream out(appIconFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&embeddedAppIcon[0]), std::streamsize(embeddedAppIconSize));
    }
    return static_cast<HICON>(
        procLoadImageW(nullptr, appIconFile.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

void setWindowIcons() {
    if (appIconFile.empty()) return;
    // The .ico holds images of 16 to 256 pixels: the one of the asked size where there is
    // one (16, 32, 48 and 64 cover 100%, 150% and 200%), otherwise the nearest, scaled.
    // Where an icon cannot be loaded the window keeps the one it has.
    if (HICON big = loadAppIconAt(bigIconSize())) replaceWindowIcon(ICON_BIG, big);
    if (HICON small = loadAppIconAt(smallIconSize())) replaceWindowIcon(ICON_SMALL, small);
}

void freeWindowIcons() {
    replaceWindowIcon(ICON_BIG, nullptr);
    replaceWindowIcon(ICON_SMALL, nullptr);
}

void createControls(HWND hwnd) {
    mainWindow = hwnd;
    const userSettings& saved = readSettingsAtStart();
    currentLang = languageOfKey(saved.Language);

    struct brushRow {
        HBRUSH* Brush;
        COLORREF Colour;
    };
    const brushRow brushes[] = {
        {&hWhiteBrush, whiteColour}, {&hWindowBrush, windowColour}, {&hPanelBrush, panelColour},
        {&hSelectBrush, selectColour}, {&hStatsBrush, statsColour},
    };
    for (const brushRow& b : brushes)
        if (!*b.Brush) *b.Brush = procCreateSolidBrush(b.Colour);

    layoutDpi = dpiOfWindow(hwnd);
    createFonts();

    for (const controlRow& c : controlTable()) {
        const layoutBox at = placed({c.X, c.Y, c.Width, c.Height}, c.Grows);
        *c.Handle = createControl(c.ExStyle, c.ClassName, "", c.Style, at.X, at.Y, at.Width, at.Height, hwnd, c.Id);
        setFont(*c.Handle, *c.Font);
    }
    // An edit box takes only about 30,000 typed or pasted characters by default and drops
    // the rest without a word; these three must take whatever the user pastes.
    for (HWND box : {hText1, hText2, hCustomMap}) sendMessage(box, EM_SETLIMITTEXT, 0, 0);
    watchPastes(hText1);

    startAllTimeCount(loadStats(appDataFolder()));
    applyLanguage();
    applySettingsToControls(saved);
    updateNotice();
    resetStatsLabel();
    applyTabOrder();
}

void layOutControls() {
    if (!mainWindow) return;
    // All at once, so that the window is drawn once rather than once per control.
    HDWP moves = procBeginDeferWindowPos(int(controlTable().size()));
    for (const controlRow& c : controlTable()) {
        if (!*c.Handle) continue;
        const layoutBox at = placed({c.X, c.Y, c.Width, c.Height}, c.Grows);
        constexpr UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (moves)
            moves = procDeferWindowPos(moves, *c.Handle, nullptr, at.X, at.Y, at.Width, at.Height, flags);
        else
            procSetWindowPos(*c.Handle, nullptr, at.X, at.Y, at.Width, at.Height, flags);
    }
    if (moves) procEndDeferWindowPos(moves);
    // The window has no class styles that redraw it whole on a new size: without this,
    // a moved button would still show where it was, and the panes' group boxes half drawn.
    procRedrawWindow(mainWindow, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void changeDpi(UINT dpi, const RECT& suggested) {
    layoutDpi = dpi;
    createFonts();
    for (const controlRow& c : controlTable()) setFont(*c.Handle, *c.Font);
    deleteReplacedFonts();
    setWindowIcons();
    // The opened lists' widths follow the new font.
    for (HWND list : {hDirection, hMode, hDelimiter, hRegister}) fitDroppedWidth(list);
    procSetWindowPos(mainWindow, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layOutControls();
}

void limitWindowSize(MINMAXINFO& limits) {
    SIZE smallest = minimumWindowSize();
    // On a screen too small for it, the smallest window is the screen's work area.
    RECT window{};
    procGetWindowRect(mainWindow, &window);
    const RECT area = fitToWorkArea({window.left, window.top, window.left + 100000, window.top + 100000});
    smallest.cx = std::min<LONG>(smallest.cx, area.right - area.left);
    smallest.cy = std::min<LONG>(smallest.cy, area.bottom - area.top);
    limits.ptMinTrackSize = {smallest.cx, smallest.cy};
    // The size that the system suggests for a monitor of another DPI is taken whole, even
    // where it is larger than the screen the window is on for now.
    const SIZE full = mainWindowSize();
    limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, full.cx);
    limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, full.cy);
}

HWND createMainWindow(bool show) {
    becomeDpiAware();
    if (!hWindowBrush) hWindowBrush = procCreateSolidBrush(windowColour);
    hInstance = procGetModuleHandleW(nullptr);
    const utf16Text className = utf16Ptr(mainWindowClass);
    HCURSOR cursor = procLoadCursorW(nullptr, IDC_ARROW);
    HICON icon = loadAppIcon();

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = 0;
    wc.lpfnWndProc = wndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = hWindowBrush;
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = className;
    wc.hIconSm = icon;
    // A second registration (tests) fails harmlessly; the class keeps its first icon.
    if (!procRegisterClassExW(&wc) && icon) procDestroyIcon(icon);

    const SIZE size = mainWindowSize();
    HWND window = procCreateWindowExW(0, className, utf16Ptr(windowTitle()), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                      CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, hInstance, nullptr);
    if (!window) return nullptr;
    mainWindow = window;
    // Created at the size for 96 DPI, it takes the size for its monitor's DPI, as much of
    // it as the monitor's work area holds.
    RECT at{};
    procGetWindowRect(window, &at);
    const SIZE full = mainWindowSize();
    const RECT fitted = fitToWorkArea({at.left, at.top, at.left + full.cx, at.top + full.cy});
    procSetWindowPos(window, nullptr, fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    layOutControls();
    setWindowIcons();
    placeWindow(window, settingsInFile(), show);
    if (show) {
        procShowWindow(window, SW_SHOW);
        procUpdateWindow(window);
    }
    return window;
}
