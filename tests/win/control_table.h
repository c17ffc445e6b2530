// The control table at 96 DPI and the window's first size, written out from the layout
// apart from the program's own table, so that a slip in either shows.
#pragma once
#include <windows.h>

#include "window/state.h"

// Sets down, one row per control, the class, styles, place, id and font expected in the main
// window at 96 DPI. The header is data only: a row ties a readable name to the window's own handle
// variable and to literal values. Nothing here is computed from controlTable(), so a control moved
// or restyled on purpose in the program needs the same change in its row here.
struct placement {
    const char* Name;
    // The address of the handle variable, not its value: the table can be built before the window
    // exists, and *Handle must be read only after the control is created.
    HWND* Handle;
    const wchar_t* Class;
    DWORD Style;
    DWORD ExStyle;
    // Pixels at 96 DPI, with X and Y the top left corner. The swap button shows how tight the fit
    // is: the source group ends at 24 + 552 = 576, the button spans 582 to 614, and the result
    // group starts at 620.
    int X, Y, W, H;
    // 0 marks a control without an id of its own and repeats freely; the other ids must each
    // appear once.
    int Id;
    // A negative height asks Windows for the character height without internal leading. Three
    // pairs occur: -34 with 700 for the title, -17 with 700 for the edition and the group
    // captions, -16 with 400 for the rest, the same as fontAt96 gives.
    int FontHeight, FontWeight;
};

// A ComboBox height includes its dropped list, so the mode row's 470 runs far below the settings
// group, which ends at 500 + 112 = 612. Some neighbours touch with no gap: the current statistics
// end at 40 + 465 = 505, where the all time ones begin, so widening one means moving the other.
inline const placement controlLayout[] = {
//   name                 handle                class        style        exStyle x     y    w     h    id    font
    {"title",             &hTitle,              L"Static",   0x50000000, 0,     28,   18,  260,  42,  0,    -34, 700},
    {"edition",           &hEdition,            L"Static",   0x50000000, 0,     304,  30,  190,  24,  0,    -17, 700},
    {"subtitle",          &hSubtitle,           L"Static",   0x50000000, 0,     30,   62,  1080, 26,  0,    -16, 400},
    {"hint",              &hHint,               L"Static",   0x50000000, 0,     30,   88,  1120, 24,  0,    -16, 400},
    {"source group",      &hGroupSource,        L"Button",   0x50000007, 0,     24,   122, 552,  360, 0,    -17, 700},
    {"result group",      &hGroupResult,        L"Button",   0x50000007, 0,     620,  122, 552,  360, 0,    -17, 700},
    {"clear source",      &hBtnClearSource,     L"Button",   0x50018000, 0,     438,  145, 114,  32,  1007, -16, 400},
    {"source box",        &hText1,              L"Edit",     0x50211044, 0x200, 44,   185, 512,  276, 1001, -16, 400},
    {"clear result",      &hBtnClearResult,     L"Button",   0x50018000, 0,     744,  145, 114,  32,  1008, -16, 400},
    {"copy",              &hBtnCopy,            L"Button",   0x50018000, 0,     868,  145, 126,  32,  1009, -16, 400},
    {"save",              &hBtnSave,            L"Button",   0x50018000, 0,     1000, 145, 132,  32,  1010, -16, 400},
    {"result box",        &hText2,              L"Edit",     0x50211044, 0x200, 640,  185, 512,  276, 1002, -16, 400},
    {"swap",              &hBtnSwap,            L"Button",   0x50018000, 0,     582,  305, 32,   36,  1015, -16, 400},
    {"settings group",    &hGroupSettings,      L"Button",   0x50000007, 0,     24,   500, 1148, 112, 0,    -17, 700},
    {"direction label",   &hLblDirection,       L"Static",   0x50000000, 0,     48,   528, 160,  22,  0,    -16, 400},
    {"direction",         &hDirection,          L"ComboBox", 0x50010003, 0,     48,   552, 200,  230, 1003, -16, 400},
    {"mode label",        &hLblMode,            L"Static",   0x50000000, 0,     258,  528, 190,  22,  0,    -16, 400},
    {"mode",              &hMode,               L"ComboBox", 0x50010003, 0,     258,  552, 220,  470, 1004, -16, 400},
    {"delimiter label",   &hLblDelimiter,       L"Static",   0x50000000, 0,     488,  528, 130,  22,  0,    -16, 400},
    {"delimiter",         &hDelimiter,          L"ComboBox", 0x50010003, 0,     488,  552, 130,  180, 1005, -16, 400},
    {"custom delim label",&hLblCustomDelimiter, L"Static",   0x50000000, 0,     628,  528, 168,  22,  0,    -16, 400},
    {"custom delimiter",  &hCustomDelimiter,    L"Edit",     0x50010000, 0x200, 628,  552, 130,  28,  1013, -16, 400},
    {"case label",        &hLblRegister,        L"Static",   0x50000000, 0,     796,  528, 130,  22,  0,    -16, 400},
    {"case",              &hRegister,           L"ComboBox", 0x50010003, 0,     796,  552, 176,  200, 1006, -16, 400},
    {"custom map label",  &hLblCustomMap,       L"Static",   0x50000000, 0,     982,  528, 170,  22,  0,    -16, 400},
    {"custom map",        &hCustomMap,          L"Edit",     0x50211044, 0x200, 982,  552, 170,  54,  1014, -16, 400},
    {"notice",            &hNotice,             L"Static",   0x50008000, 0,     48,   586, 880,  22,  1012, -16, 400},
    {"statistics group",  &hGroupStats,         L"Button",   0x50000007, 0,     24,   628, 1148, 98,  0,    -17, 700},
    {"current",           &hStatCurrent,        L"Static",   0x50000000, 0,     40,   654, 465,  22,  0,    -16, 400},
    {"all time",          &hStatAllTime,        L"Static",   0x50000000, 0,     505,  654, 665,  22,  0,    -16, 400},
    {"replacements",      &hStatReplacements,   L"Static",   0x50004000, 0,     46,   684, 1104, 28,  0,    -16, 400},
};

