// Every size of the window that depends on the screen or on the window's own size, reached
// from here alone: the window's first size, its smallest size, the fonts' heights, the
// controls' rectangles (given in the control table in pixels of a 96-DPI screen at the
// window's first size) and the system's measures of a list's frame. Scaling for the
// screen's DPI and stretching the layout with the window are done here and nowhere else.
#pragma once
#include <windows.h>

struct layoutBox {
    int X, Y, Width, Height;
};

// How a control's edges follow the room that the window has beyond its first size: each
// edge moves by this many quarters of the extra width (Left, Right) or height (Top, Bottom).
// A negative extra, in a window smaller than at first, moves the edges back the same way.
struct anchorRule {
    int Left, Right, Top, Bottom;
};

// The DPI that the window's sizes are made for: the main window's, 96 before it exists.
extern UINT layoutDpi;

// Asks the system to draw the window at each monitor's own scale rather than stretch it,
// for when the manifest was not read (the GUI tests' program has none).
void becomeDpiAware();
// The DPI of the monitor the window is on (96 where the system cannot tell).
UINT dpiOfWindow(HWND hwnd);
// A length of the control table, in pixels of the window's DPI.
int scaledLength(int length);
// The main window's outer size at its DPI when nothing makes it smaller.
SIZE mainWindowSize();
// The window's smallest outer size at its DPI: every row whole, the text boxes about five
// lines high.
SIZE minimumWindowSize();
// rect, made no larger than the work area of the monitor nearest to it and moved into it.
RECT fitToWorkArea(const RECT& rect);
// The same within a given work area.
RECT fitIntoArea(const RECT& rect, const RECT& area);
// Where a control goes whose box in the control table is box: scaled to the DPI, then its
// edges moved by its rule for the main window's present client size.
layoutBox placed(const layoutBox& box, const anchorRule& rule);
// Makes the window's three fonts (hFont, hBoldFont, hTitleFont) for its DPI; the fonts
// they replace are deleted once the caller has given the controls the new ones.
void createFonts();
void deleteReplacedFonts();
// The sides of the window's big and small icons (the title bar's, the taskbar's) at its DPI.
int bigIconSize();
int smallIconSize();
// What an opened drop-down list needs beside its widest entry: the entry's margins, the
// list's frame and room for a scroll bar.
int droppedListExtraWidth();
