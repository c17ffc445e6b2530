// The result box, written through the span that changed rather than as a whole.
#include "window/resultbox.h"

#include "engine/textdiff.h"
#include "window/mainwindow.h"
#include "window/win32api.h"

namespace {

// What the program last wrote into the result box, so that the box is not read back on
// every keystroke. It belongs to one box: a new window starts over.
std::u16string written;
HWND writtenBox = nullptr;
bool writtenStale = true;

std::u16string readBox(HWND box) {
    const size_t n = size_t(sendMessage(box, WM_GETTEXTLENGTH, 0, 0));
    std::u16string units(n + 1, u'\0');
    sendMessage(box, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(units.data()));
    units.resize(std::char_traits<char16_t>::length(units.c_str()));
    return units;
}

void keep(std::u16string text) {
    written = std::move(text);
    writtenBox = hText2;
    writtenStale = false;
}

}  // namespace

void writeResultBox(std::u16string text) {
    if (!hText2) return;
    // A multi-line edit box announces no WM_SETTEXT from elsewhere, so a length that no
    // longer matches counts as an edit too; it costs one message.
    if (writtenStale || writtenBox != hText2 || size_t(sendMessage(hText2, WM_GETTEXTLENGTH, 0, 0)) != written.size())
        keep(readBox(hText2));
    const changedSpan span = changedSpanOf(written, text);
    if (span.unchanged()) return;

    const bool guarded = updating;
    updating = true;
    // When most of the text changes (a new mode, a new letter case) the span saves
    // nothing; the whole text is written and the view starts at the top again.
    const size_t kept = text.size() - span.NewLength;
    if (text.empty() || kept < text.size() / 2) {
        procSetWindowTextW(hText2, reinterpret_cast<const wchar_t*>(text.c_str()));
    } else {
        const std::u16string middle = text.substr(span.Start, span.NewLength);
        sendMessage(hText2, EM_SETSEL, span.Start, span.Start + span.OldLength);
        // No undo step; the caret ends after the new text, and the box scrolls to it.
        sendMessage(hText2, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(middle.c_str()));
    }
    updating = guarded;
    keep(std::move(text));
}

void clearResultBox() {
    setWindowText(hText2, "");
    keep({});
}

void resultBoxEdited() { writtenStale = true; }
