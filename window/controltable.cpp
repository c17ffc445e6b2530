// The control table: one row per child control of the main window.
#include "window/controltable.h"

#include <string_view>

#include "window/state.h"

namespace {

// The texts' colours, COLORREF 0x00BBGGRR; the areas' colours are the brushes'.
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

constexpr uiText noText = {nullptr, nullptr};

const controlRow controlRows[] = {
//   handle                exStyle           class       style        x    y    w     h    id                 font          text colour, background, mode          as the window grows
//   its text (Russian, English), its tooltip, its place in the Tab order (0: none)
    {&hTitle,              0,                "STATIC",   labelStyle,  28,  18,  260,  42,  0,                 &hTitleFont,  {accentText, &hWindowBrush, clearBk},  stays,
     {"Bukvaritsa", "Bukvaritsa"}, noText, 0},
    {&hEdition,            0,                "STATIC",   labelStyle,  304, 30,  190,  24,  0,                 &hBoldFont,   {accentText, &hWindowBrush, clearBk},  stays,
     {"Windows Edition", "Windows Edition"}, noText, 0},
    {&hSubtitle,           0,                "STATIC",   labelStyle,  30,  62,  1080, 26,  0,                 &hFont,       {headerText, &hWindowBrush, clearBk},  stays,
     {"Быстрая транслитерация: русский ↔ латиница, SEO, ГОСТ, ISO 9, МВД/ICAO, авиабилеты и телеграммы", "Fast transliteration: Russian ↔ Latin, SEO, GOST, ISO 9, MVD/ICAO, airline tickets and telegrams"}, noText, 0},
    {&hHint,               0,                "STATIC",   labelStyle,  30,  88,  1120, 24,  0,                 &hFont,       {headerText, &hWindowBrush, clearBk},  stays,
     {"Вставьте текст слева — результат появится справа автоматически. Все данные обрабатываются локально на вашем компьютере.", "Paste text on the left — the result will appear on the right automatically. All data is processed locally on your computer."}, noText, 0},
    {&hGroupSource,        0,                "BUTTON",   groupStyle,  24,  122, 552,  360, 0,                 &hBoldFont,   {buttonText, &hWindowBrush, clearBk},  leftPane,
     {"  ✎ Исходный текст", "  ✎ Source text"}, noText, 0},
    {&hGroupResult,        0,                "BUTTON",   groupStyle,  620, 122, 552,  360, 0,                 &hBoldFont,   {buttonText, &hWindowBrush, clearBk},  rightPane,
     {"  ✓ Результат", "  ✓ Result"}, noText, 0},
    {&hBtnClearSource,     0,                "BUTTON",   buttonStyle, 438, 145, 114,  32,  idClear1,          &hFont,       {buttonText, &hWindowBrush, keepBk},   leftPaneTop,
     {"↺ Очистить", "↺ Clear"}, noText, 2},
    {&hText1,              WS_EX_CLIENTEDGE, "EDIT",     textStyle,   44,  185, 512,  276, idText1,           &hFont,       {editText, &hWhiteBrush, solidBk},     leftPane,
     noText, noText, 1},
    {&hBtnClearResult,     0,                "BUTTON",   buttonStyle, 744, 145, 114,  32,  idClear2,          &hFont,       {buttonText, &hWindowBrush, keepBk},   rightPaneTop,
     {"↺ Очистить", "↺ Clear"}, noText, 5},
    {&hBtnCopy,            0,                "BUTTON",   buttonStyle, 868, 145, 126,  32,  idCopy,            &hFont,       {buttonText, &hWindowBrush, keepBk},   rightPaneTop,
     {"⧉ Скопировать", "⧉ Copy"}, noText, 6},
    {&hBtnSave,            0,                "BUTTON",   buttonStyle, 1000, 145, 132, 32,  idSave,            &hFont,       {buttonText, &hWindowBrush, keepBk},   rightPaneTop,
     {"↓ Скачать TXT", "↓ Save TXT"}, noText, 7},
    {&hText2,              WS_EX_CLIENTEDGE, "EDIT",     textStyle,   640, 185, 512,  276, idText2,           &hFont,       {editText, &hWhiteBrush, solidBk},     rightPane,
     noText, noText, 4},
    // Between the panes, level with the middle of the text boxes.
    {&hBtnSwap,            0,                "BUTTON",   buttonStyle, 582, 305, 32,   36,  idSwap,            &hFont,       {buttonText, &hWindowBrush, keepBk},   betweenPanes,
     {"⇄", "⇄"}, {"Поменять местами: результат станет исходным текстом, направление — обратным", "Swap: the result becomes the source text and the direction turns round"}, 3},
    // The settings row is full: its lists are as wide as their entries need closed, but
    // for the mode list, whose longest names show whole when it opens and in the notice,
    // and whole when closed too once the window is wider.
    {&hGroupSettings,      0,                "BUTTON",   groupStyle,  24,  500, 1148, 112, 0,                 &hBoldFont,   {buttonText, &hPanelBrush, clearBk},   belowWide,
     {"  ⚙ Настройки", "  ⚙ Settings"}, noText, 0},
    {&hLblDirection,       0,                "STATIC",   labelStyle,  48,  528, 160,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  below,
     {"↔ Направление", "↔ Direction"}, noText, 0},
    {&hDirection,          0,                "COMBOBOX", listStyle,   48,  552, 200,  230, idDirection,       &hFont,       byKind,                                below,
     noText, noText, 8},
    {&hLblMode,            0,                "STATIC",   labelStyle,  258, 528, 190,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  below,
     {"⚙ Режим", "⚙ Mode"}, noText, 0},
    {&hMode,               0,                "COMBOBOX", listStyle,   258, 552, 220,  470, idMode,            &hFont,       byKind,                                belowFirstQuarter,   // opens on about 20 entries
     noText, noText, 9},
    {&hLblDelimiter,       0,                "STATIC",   labelStyle,  488, 528, 130,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  belowAfterQuarter,
     {"⋯ Разделитель", "⋯ Delimiter"}, noText, 0},
    {&hDelimiter,          0,                "COMBOBOX", listStyle,   488, 552, 130,  180, idDelimiter,       &hFont,       byKind,                                belowAfterQuarter,
     noText, noText, 10},
    {&hLblCustomDelimiter, 0,                "STATIC",   labelStyle,  628, 528, 168,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  belowAfterQuarter,
     {"＋ Свой разделитель", "＋ Custom delimiter"}, noText, 0},
    {&hCustomDelimiter,    WS_EX_CLIENTEDGE, "EDIT",     lineStyle,   628, 552, 130,  28,  idCustomDelimiter, &hFont,       {editText, &hWhiteBrush, solidBk},     belowAfterQuarter,
     noText, noText, 11},
    {&hLblRegister,        0,                "STATIC",   labelStyle,  796, 528, 130,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  belowAfterQuarter,
     {"Aa Регистр", "Aa Case"}, noText, 0},
    {&hRegister,           0,                "COMBOBOX", listStyle,   796, 552, 176,  200, idRegister,        &hFont,       byKind,                                belowAfterQuarter,
     noText, noText, 12},
    {&hLblCustomMap,       0,                "STATIC",   labelStyle,  982, 528, 170,  22,  0,                 &hFont,       {settingText, &hPanelBrush, clearBk},  belowAfterQuarter,
     {"Я↔A Свои символы", "Я↔A Custom symbols"}, noText, 0},
    {&hCustomMap,          WS_EX_CLIENTEDGE, "EDIT",     textStyle,   982, 552, 170,  54,  idCustomMap,       &hFont,       {editText, &hWhiteBrush, solidBk},     belowLastThreeQuarters,
     noText, noText, 13},
    {&hNotice,             0,                "STATIC",   noticeStyle, 48,  586, 880,  22,  idNotice,          &hFont,       {settingText, &hPanelBrush, clearBk},  belowFirstQuarter,
     noText, noText, 0},
    {&hGroupStats,         0,                "BUTTON",   groupStyle,  24,  628, 1148, 98,  0,                 &hBoldFont,   {buttonText, &hStatsBrush, clearBk},   belowWide,
     {"  ◈ Статистика", "  ◈ Statistics"}, noText, 0},
    // The counts' nouns take their plural forms ("10001 строка"): the two labels share the
    // row, each as wide as its text with six-digit figures needs, with room for the
    // texts to grow a little wider than the scale at other DPIs, as whole-pixel glyphs do.
    {&hStatCurrent,        0,                "STATIC",   labelStyle,  40,  654, 465,  22,  0,                 &hFont,       {accentText, &hStatsBrush, clearBk},   below,
     noText, noText, 0},
    {&hStatAllTime,        0,                "STATIC",   labelStyle,  505, 654, 665,  22,  0,                 &hFont,       {accentText, &hStatsBrush, clearBk},   belowWide,
     noText, noText, 0},
    {&hStatReplacements,   0,                "STATIC",   breakdownStyle, 46, 684, 1104, 28, 0,                &hFont,       {accentText, &hStatsBrush, clearBk},   belowWide,
     noText, noText, 0},
};

}  // namespace

std::span<const controlRow> controlTable() { return controlRows; }

controlColours coloursOf(UINT msg, HWND control) {
    if (control)
        for (const controlRow& c : controlRows)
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

