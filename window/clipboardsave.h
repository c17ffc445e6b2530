// The clipboard kept while a hotkey borrows it, and put back afterwards.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct savedFormat {
    UINT Format;
    std::string Bytes;
};
struct savedClipboard {
    std::vector<savedFormat> Formats;
    // What was there and cannot be put back: handles that are not memory blocks (a
    // metafile, a palette, a drawing of the owner's own), unless the system makes them
    // again from a format that was kept (a bitmap from its DIB, a text from its Unicode form).
    std::vector<UINT> Lost;
};

// Copies every format of the clipboard that is a block of memory; owner is the window
// that opens the clipboard. Nothing when the clipboard cannot be opened.
std::optional<savedClipboard> saveClipboard(HWND owner);
// Empties the clipboard and puts the saved formats back (an empty save leaves it empty).
bool restoreClipboard(HWND owner, const savedClipboard& saved);
// The clipboard's Unicode text, or nothing when it holds none.
std::optional<std::string> clipboardText(HWND owner);
// Names of the formats, for the closing note of a hotkey ("CF_ENHMETAFILE", a registered
// format's own name).
std::string formatNames(const std::vector<UINT>& formats);
