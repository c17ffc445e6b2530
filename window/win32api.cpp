// The Win32 procedure table and the wrappers over it.
#include "window/win32api.h"

#include "engine/text/utf16.h"

// Defines the procedure table and the thin wrappers that turn UTF-8 style text and plain numbers
// into Win32 calls. Every table entry points at one of these three library records, so a library
// is loaded at the first call that needs it and its handle then serves the other entries. The
// wrappers for window and combo box messages go through sendMessage, which returns only after the
// window has handled the message.
winLibrary user32{L"user32.dll", nullptr};
winLibrary kernel32{L"kernel32.dll", nullptr};
winLibrary gdi32{L"gdi32.dll", nullptr};

// A failed load leaves Handle null, so the next call tries again.
HMODULE loadWinLibrary(winLibrary& lib) {
    if (!lib.Handle) lib.Handle = LoadLibraryW(lib.Name);
    return lib.Handle;
}

// X(user32, SetFocus) becomes procSetFocus{&user32, "SetFocus", nullptr}; the null address marks
// it as not yet looked up.
#define BUKVARITSA_DEFINE_PROC(lib, name) winProc<decltype(name)> proc##name{&lib, #name, nullptr};
BUKVARITSA_WIN_PROCS(BUKVARITSA_DEFINE_PROC)
#undef BUKVARITSA_DEFINE_PROC

utf16Text utf16Ptr(std::string_view text) { return {textToUtf16(text)}; }

std::u16string utf16Slice(std::string_view text) { return textToUtf16(text); }

LRESULT sendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return procSendMessageW(hwnd, msg, wParam, lParam);
}

void setFont(HWND hwnd, HFONT font) { sendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1); }

// 0x03000065 gives 0x0300, the notification code in a WM_COMMAND wParam.
WORD hiword(WPARAM v) { return WORD((v >> 16) & 0xFFFF); }

void setWindowText(HWND hwnd, std::string_view text) { procSetWindowTextW(hwnd, utf16Ptr(text)); }

std::string getWindowText(HWND hwnd) {
    // Handle 0 addresses no window: SendMessageW gives 0, and the text comes out empty.
    const size_t n = size_t(sendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXT counts the terminating zero in its limit: five units need a buffer of six.
    std::u16string buffer(n + 1, u'\0');
    sendMessage(hwnd, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(buffer.data()));
    // The reported length may exceed the real text; the conversion stops at the first zero.
    return utf16ToText(buffer.data(), buffer.size());
}

HFONT createFont(int height, int weight) {
    return procCreateFontW(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           utf16Ptr("Segoe UI"));
}

void addComboString(HWND combo, std::string_view text) {
    // The cast picks utf16Text's conversion operator; the temporary outlives the call.
    sendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(utf16Ptr(text))));
}

void setComboSel(HWND combo, long long idx) { sendMessage(combo, CB_SETCURSEL, WPARAM(idx), 0); }

// With nothing selected this is CB_ERR, -1.
long long getComboSel(HWND combo) { return static_cast<long long>(sendMessage(combo, CB_GETCURSEL, 0, 0)); }

