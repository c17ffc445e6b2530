// Every size of the window that depends on the screen or on the window's own size, reached
// from here alone: the window's first size, the fonts' heights, the controls' rectangles
// (given in the control table in pixels of a 96-DPI screen) and the system's measures of
// a list's frame. Scaling for the screen's DPI and stretching the layout with the window
// are done here and nowhere else.
#pragma once
#include <windows.h>

struct layoutBox {
    int X, Y, Width, Height;
};

// The main window's outer size when it opens.
SIZE mainWindowSize();
// Where a control goes whose box in the control table is box.
layoutBox placed(const layoutBox& box);
// Makes the window's three fonts (hFont, hBoldFont, hTitleFont).
void createFonts();
// What an opened drop-down list needs beside its widest entry: the entry's margins, the
// list's frame and room for a scroll bar.
int droppedListExtraWidth();
