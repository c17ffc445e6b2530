// How wide a text is drawn in a control, and drop-down lists that open wide enough.
#pragma once
#include <windows.h>

#include <string_view>

// The width in pixels of text, one line, in the control's font; 0 for handle 0.
int textWidth(HWND control, std::string_view text);
// Lets the opened list of a drop-down list be as wide as its widest entry needs, and
// never narrower than the list itself.
void fitDroppedWidth(HWND combo);
