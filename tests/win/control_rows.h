// What the tests say of the rows of the real control table: a name for a failing row, and
// the sizes of the window's three fonts at 96 DPI.
#pragma once
#include <windows.h>

#include <string>

#include "window/controltable.h"
#include "window/state.h"

// The row's English text, or its class and id for a control whose text the program writes.
inline std::string rowName(const controlRow& row) {
    if (row.Text.En) return row.Text.En;
    return std::string(row.ClassName) + " " + std::to_string(row.Id);
}

struct fontSize {
    int Height, Weight;
};
// The window's fonts at 96 DPI: the text's, the captions', the title's.
inline fontSize fontAt96(HFONT* font) {
    if (font == &hBoldFont) return {-17, FW_BOLD};
    if (font == &hTitleFont) return {-34, FW_BOLD};
    return {-16, FW_NORMAL};
}
