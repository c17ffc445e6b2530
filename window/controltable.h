// The control table: one row per child control of the main window, in the order of
// creation, with all that the window does with it: its class, style, place and growth,
// font, colours, texts in both languages, tooltip and place in the Tab order. A new
// control is one more row (and, if it does something, its case in the window procedure).
#pragma once
#include <windows.h>

#include <span>

#include "stats/uitext.h"
#include "window/layout.h"

// How a control of the table is painted: its text colour, its background brush (the
// window's when that brush is missing) and the background mode of its text (0: the
// control's own).
struct controlColours {
    COLORREF Text;
    HBRUSH* Brush;
    int BkMode;
};

struct controlRow {
    HWND* Handle;
    DWORD ExStyle;
    const char* ClassName;
    DWORD Style;
    int X, Y, Width, Height;   // at 96 DPI and the window's first size (window/layout.h)
    UINT_PTR Id;
    HFONT* Font;
    controlColours Colours;
    anchorRule Grows;
    uiText Text;       // both null: the program writes it (a box, a list, the notice, a figure)
    uiText ToolTip;    // both null: none; a control whose text is a sign alone says what it does
    int TabPosition;   // 1, 2, ...: where Tab visits it; 0: it never takes the focus
};

std::span<const controlRow> controlTable();

// The colours for a WM_CTLCOLOR* message msg from control: those of its row in the control
// table, or those of its kind for a control outside the table (an opened drop-down list, a
// read-only edit box, which sends WM_CTLCOLORSTATIC).
controlColours coloursOf(UINT msg, HWND control);
