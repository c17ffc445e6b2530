// The main window: the control table, the icon and the window's creation.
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

// Colours, COLORREF 0x00BBGGRR. The areas' colours are the brushes'; the texts' colours
// are the control table's.
constexpr COLORREF whiteColour = 0x00FFFFFF;   /* RGB(255, 255, 255) */
constexpr COLORREF windowColour = 0x00F8FAF7;  /* RGB(247, 250, 248) */
constexpr COLORREF panelColour = 0x00F2F8EE;   /* RGB(238, 248, 242) */
constexpr COLORREF selectColour = 0x00FBFFF9;  /* RGB(249, 255, 251) */
constexpr COLORREF statsColour = 0x00EEF6F1;   /* RGB(241, 246, 238) */

constexpr COLORREF editText = 0x00342F2A;      /* RGB(42, 47, 52) */
constexpr COLORREF accentText = 0x00548719;    /* RGB(25, 135, 84) */
constexpr COLORREF headerText = 0x003F433E;    /* RGB(62, 67, 63) */
constexpr COLORREF settingText = 0x00321F18;   /* RGB(24, 31, 50) */
constexpr COLORREF buttonText = 0x00556516;    /* RGB(22, 101, 85) */

// Background modes of the colour columns; a push button keeps its own.
constexpr int keepBk = 0;
constexpr int clearBk = TRANSPARENT;   // 1
constexpr int solidBk = OPAQUE;        // 2
// A drop-down list takes the colours of the messages it sends, as any control outside the table.
constexpr controlColours byKind = {0, nullptr, keepBk};

// The message with which a control of the class asks for its colours; the table's colours
// answer that message alone (a read-only edit box asks as a static text would).
UINT colourMessageOf(std::string_view className) {
    if (className == "STATIC") return WM_CTLCOLORSTATIC;
    if (className == "BUTTON") return WM_CTLCOLORBTN;
    if (className == "EDIT") return WM_CTLCOLOREDIT;
    return 0;
}

// One row of the control table, in the order of creation.
struct controlSpec {
    HWND* Handle;
    DWORD ExStyle;
    const char* ClassName;
    DWORD Style;
    int X, Y, Width, Height;
    UINT_PTR Id;
    HFONT* Font;
    controlColours Colours;
    anchorRule Grows;
};

// How each part of the window grows: the text boxes and their panes share the extra width
// equally and take all the extra height; the settings and statistics rows move down with
// the panes' bottom and stretch in width; the header stays. Quarters of the extra room for
// the left, right, top and bottom edge (window/layout.h).
constexpr anchorRule stays = {0, 0, 0, 0};
constexpr anchorRule leftPane = {0, 2, 0, 4};
constexpr anchorRule leftPaneTop = {2, 2, 0, 0};   // at the right edge of the source pane
constexpr anchorRule rightPane = {2, 4, 0, 4};
constexpr anchorRule rightPaneTop = {4, 4, 0, 0};
constexpr anchorRule betweenPanes = {2, 2, 2, 2};
constexpr anchorRule below = {0, 0, 4, 4};
constexpr anchorRule belowWide = {0, 4, 4, 4};
// The mode list and the notice under it take a quarter of the extra width, the custom
// scheme box the rest; the controls between them move along.
constexpr anchorRule belowFirstQuarter = {0, 1, 4, 4};
constexpr anchorRule belowAfterQuarter = {1, 1, 4, 4};
constexpr anchorRule belowLastThreeQuarters = {1, 4, 4, 4};

constexpr DWORD labelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;                                   // 0x50000000
// The breakdown of up to twelve replacements can be wider than the window: it ends in an
// ellipsis where it is cut rather than breaking onto a hidden second line.
constexpr DWORD breakdownStyle = labelStyle | SS_ENDELLIPSIS;                                   // 0x50004000
// The notice line also tells where a file was saved: a long path loses its middle, not its name.
constexpr DWORD noticeStyle = labelStyle | SS_PATHELLIPSIS;                                     // 0x50008000
constexpr DWORD groupStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;                               // 0x50000007
constexpr DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_FLAT;      // 0x50018000
constexpr DWORD textStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;  // 0x50211044
// The opened list scrolls: the mode list holds more entries than it shows at once.
constexpr DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;  // 0x50210003
constexpr DWORD lineStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT;                        // 0x50010000

static_assert(labelStyle == 0x50000000 && groupStyle == 0x50000007 && buttonStyle == 0x50018000);
static_assert(textStyle == 0x50211044 && listStyle == 0x50210003 && lineStyle == 0x50010000);

const controlSpec controlTable[] = {
//   handle                exStyle           class       style        x    y    w     h    id                 font          text colour, background, mode          as the window grows
    {&hTitle,              0,                "STATIC",   labelStyle,  28,  18,  260,  42,  0,                 &hTitleFont,  {accentText, &hWindowBrush, clearBk},  stays},
    {&hEdition,            0,                "STATIC",   labelStyle,  304, 30,  190,  24,  0,                 &hBoldFont,   {accentText, &hWindowBrush, clearBk},  stays},
    {&hSubtitle,           0,                "STATIC",   labelStyle,  30,  62,  1080, 26,  0,                 &hFont,       {headerText, &hWindowBrush, clearBk},  stays},
    {&hHint,               0,                "STATIC",   labelStyle,  30,  88,  1120, 24,  0,                 &hFont,       {headerText, &hWindowBrush, clearBk},  stays},
    {&hGroupSource,        0,                "BUTTON",   groupStyle,  24,  122, 552,  360, 0,                 &hBoldFont,   {buttonText, &hWindowBrush, clearBk},  leftPane},
    {&hGroupResult,        0,                "BUTTON",   groupStyle,  620, 122, 552,  360, 0,                 &hBoldFont,   {buttonText, &hWindowBrush, clearBk},  rightPane},
    {&hBtnClearSource,     0,                "BUTTON",   buttonStyle, 438, 145, 114,  32,  idClear1,          &hFont,       {buttonText, &hWindowBrush, keepBk},   leftPaneTop},
    {&hText1,              WS_EX_CLIENTEDGE, "EDIT",     textStyle,   44,  185, 512,  276, idText1,           &hFont,       {editText, &hWhiteBrush, solidBk},     leftPane},
    {&hBtnClearResult,     0,                "BUTTON",   buttonStyle, 744, 145, 114,  32,  idClear2,          &hFont,       {buttonText, &hWindowBrush, keepBk},   rightPaneTop},
    {&hBtnCopy,            0,                "BUTTON",   buttonStyle, 868, 145, 126,  32,  idCopy,            &hFont,       {buttonText, &hWindowBrush, keepBk},   rightPaneTop},
    {&hBtnSave,            0,                "BUTTON",   buttonStyle, 1000, 145, 132, 32,  idSave,            &hFont,       {buttonText, &hWindowBrush, keepBk},   rightPaneTop},
    {&hText2,              WS_EX_CLIENTEDGE, "EDIT",     textStyle,   640, 185, 512,  276, idText2,           &hFont,       {editText, &hWhiteBrush, solidBk},     rightPane},
    // Between the panes, level with the middle of the text boxes.
    {&hBtnSwap,            0,                "BUTTON",   buttonStyle, 582, 305, 32,   36,  idSwap,            &hFont,       {buttonText, &hWindowBrush, keepBk},   betweenPanes},
    // The settings row is full: its lists are as wide as their entries need closed, but
    // for the mode list, whose longest names show whole when it opens and in the notice,
    // and whole when closed too once the window is wider.
    {&hGroupSettings,      0,                "BUTTON",   groupStyle,  24,  500, 1148, 112, 0,                 &hBoldFont,   {buttonText, &hPanelBrush, clearBk},   belowWide},
    {&hLblDirection,       0,                "STATIC",   labelStyle,  48,  528, 160,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  below},
    {&hDirection,          0,                "COMBOBOX", listStyle,   48,  552, 200,  230, idDirection,       &hFont,       byKind,                                below},
    {&hLblMode,            0,                "STATIC",   labelStyle,  258, 528, 190,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  below},
    {&hMode,               0,                "COMBOBOX", listStyle,   258, 552, 220,  470, idMode,            &hFont,       byKind,                                belowFirstQuarter},   // opens on about 20 entries
    {&hLblDelimiter,       0,                "STATIC",   labelStyle,  488, 528, 130,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  belowAfterQuarter},
    {&hDelimiter,          0,                "COMBOBOX", listStyle,   488, 552, 130,  180, idDelimiter,       &hFont,       byKind,                                belowAfterQuarter},
    {&hLblCustomDelimiter, 0,                "STATIC",   labelStyle,  628, 528, 168,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  belowAfterQuarter},
    {&hCustomDelimiter,    WS_EX_CLIENTEDGE, "EDIT",     lineStyle,   628, 552, 130,  28,  idCustomDelimiter, &hFont,       {editText, &hWhiteBrush, solidBk},     belowAfterQuarter},
    {&hLblRegister,        0,                "STATIC",   labelStyle,  796, 528, 130,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  belowAfterQuarter},
    {&hRegister,           0,                "COMBOBOX", listStyle,   796, 552, 176,  200, idRegister,        &hFont,       byKind,                                belowAfterQuarter},
    {&hLblCustomMap,       0,                "STATIC",   labelStyle,  982, 528, 170,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  belowAfterQuarter},
    {&hCustomMap,          WS_EX_CLIENTEDGE, "EDIT",     textStyle,   982, 552, 170,  54,  idCustomMap,       &hFont,       {editText, &hWhiteBrush, solidBk},     belowLastThreeQuarters},
    {&hNotice,             0,                "STATIC",   noticeStyle, 48,  586, 880,  22,  idNotice,          &hFont,       {settingText, &hPanelBrush, clearBk},  belowFirstQuarter},
    {&hGroupStats,         0,                "BUTTON",   groupStyle,  24,  628, 1148, 98,  0,                 &hBoldFont,   {buttonText, &hStatsBrush, clearBk},   belowWide},
    // The counts' nouns take their plural forms ("10001 строка"): the two labels share the
    // row, each as wide as its text with six-digit figures needs, with room for the
    // texts to grow a little wider than the scale at other DPIs, as whole-pixel glyphs do.
    {&hStatCurrent,        0,                "STATIC",   labelStyle,  40,  654, 465,  22,  0,                 &hFont,       {accentText, &hStatsBrush, clearBk},   below},
    {&hStatAllTime,        0,                "STATIC",   labelStyle,  505, 654, 665,  22,  0,                 &hFont,       {accentText, &hStatsBrush, clearBk},   belowWide},
    {&hStatReplacements,   0,                "STATIC",   breakdownStyle, 46, 684, 1104, 28, 0,                &hFont,       {accentText, &hStatsBrush, clearBk},   belowWide},
};

}  // namespace

controlColours coloursOf(UINT msg, HWND control) {
    if (control)
        for (const controlSpec& c : controlTable)
            if (*c.Handle == control && c.Colours.Brush && msg == colourMessageOf(c.ClassName)) return c.Colours;
    switch (msg) {
    case WM_CTLCOLOREDIT:
        return {editText, &hWhiteBrush, solidBk};
    case WM_CTLCOLORLISTBOX:
        return {accentText, hSelectBrush ? &hSelectBrush : &hWhiteBrush, solidBk};
    case WM_CTLCOLORBTN:
        return {buttonText, &hWindowBrush, keepBk};
    default:   // WM_CTLCOLORSTATIC
        return {editText, &hWindowBrush, clearBk};
    }
}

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

    for (const controlSpec& c : controlTable) {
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
    HDWP moves = procBeginDeferWindowPos(int(std::size(controlTable)));
    for (const controlSpec& c : controlTable) {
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
    for (const controlSpec& c : controlTable) setFont(*c.Handle, *c.Font);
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
