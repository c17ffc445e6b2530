// The result box, written through the span that changed rather than as a whole.
#include "window/resultbox.h"

#include "desktop/textdiff.h"
#include "engine/text/utf16.h"
#include "window/state.h"
#include "window/win32api.h"

namespace {

// What the program last wrote into the result box, as UTF-8 and its length in the box's
// UTF-16 units, so that the box is not read back on every keystroke and the new result is
// compared without converting it whole. It belongs to one box: a new window starts over.
std::string written;
size_t writtenUnits = 0;
HWND writtenBox = nullptr;
bool writtenStale = true;

void keep(std::string text, size_t units) {
    written = std::move(text);
    writtenUnits = units;
    writtenBox = hText2;
    writtenStale = false;
}

// Keeps what the box holds, read back from it.
void readBox(HWND box) {
    const size_t n = size_t(sendMessage(box, WM_GETTEXTLENGTH, 0, 0));
    std::u16string units(n + 1, u'\0');
    sendMessage(box, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(units.data()));
    const size_t length = std::char_traits<char16_t>::length(units.c_str());
    // Any units, lone surrogates too, come back unchanged through UTF-8.
    keep(utf16ToText(units.data(), length), length);
}

}  // namespace

void writeResultBox(std::string text) {
    if (!hText2) return;
    // A text with a NUL byte has no UTF-16 form: the box is emptied, as for an empty result.
    if (text.find('\0') != std::string::npos) text.clear();
    // A multi-line edit box announces no WM_SETTEXT from elsewhere, so a length that no
    // longer matches counts as an edit too; it costs one message.
    if (writtenStale || writtenBox != hText2 || size_t(sendMessage(hText2, WM_GETTEXTLENGTH, 0, 0)) != writtenUnits)
        readBox(hText2);
    const changedText change = changedTextOf(written, text, writtenUnits);
    if (change.Bytes.unchanged()) return;

    const bool guarded = updating;
    updating = true;
    // When most of the text changes (a new mode, a new letter case) the span saves
    // nothing; the whole text is written and the view starts at the top again.
    const changedSpan& span = change.Units;
    const size_t units = writtenUnits - span.OldLength + span.NewLength;
    const size_t kept = units - span.NewLength;
    if (text.empty() || kept < units / 2) {
        procSetWindowTextW(hText2, reinterpret_cast<const wchar_t*>(textToUtf16(text).c_str()));
    } else {
        const std::string_view newBytes = std::string_view(text).substr(change.Bytes.Start, change.Bytes.NewLength);
        const std::u16string middle = textToUtf16(newBytes);
        sendMessage(hText2, EM_SETSEL, span.Start, span.Start + span.OldLength);
        // No undo step; the caret ends after the new text, and the box scrolls to it.
        sendMessage(hText2, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(middle.c_str()));
    }
    updating = guarded;
    keep(std::move(text), units);
}

void clearResultBox() {
    setWindowText(hText2, "");
    keep({}, 0);
}

void resultBoxEdited() { writtenStale = true; }
