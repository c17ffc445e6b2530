// How wide a text is drawn in a control, and drop-down lists that open wide enough.
#include "window/textfit.h"

#include <algorithm>
#include <string>

#include "window/layout.h"
#include "window/win32api.h"

namespace {

int unitsWidth(HWND control, const char16_t* units, int length) {
    if (!control) return 0;
    HDC dc = procGetDC(control);
    if (!dc) return 0;
    HGDIOBJ before = procSelectObject(dc, reinterpret_cast<HFONT>(sendMessage(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    procGetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(units), length, &size);
    procSelectObject(dc, before);
    procReleaseDC(control, dc);
    return int(size.cx);
}

}  // namespace

int textWidth(HWND control, std::string_view text) {
    const std::u16string units = utf16Slice(text);
    return unitsWidth(control, units.c_str(), units.empty() ? 0 : int(units.size()) - 1);   // no terminating zero
}

void fitDroppedWidth(HWND combo) {
    if (!combo) return;
    const LRESULT count = sendMessage(combo, CB_GETCOUNT, 0, 0);
    int widest = 0;
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT n = sendMessage(combo, CB_GETLBTEXTLEN, WPARAM(i), 0);
        if (n <= 0) continue;
        std::u16string entry(size_t(n) + 1, u'\0');
        sendMessage(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(size_t(n));
        widest = std::max(widest, unitsWidth(combo, entry.c_str(), int(n)));
    }
    // Room for a scroll bar too, should the list ever hold more entries than it shows.
    // Sent twice: Wine takes a width narrower than the list's last opened width as "as wide
    // as the box", and only the second message, measured against that, sets it.
    const WPARAM width = WPARAM(widest + droppedListExtraWidth());
    sendMessage(combo, CB_SETDROPPEDWIDTH, width, 0);
    sendMessage(combo, CB_SETDROPPEDWIDTH, width, 0);
}
