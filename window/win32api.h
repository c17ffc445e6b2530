// The window subsystem's only road to Win32: the procedure table, texts at the UTF-16
// boundary, and the small wrappers every other window file uses.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// A system library, loaded at the first call of any of its procedures.
struct winLibrary {
    const wchar_t* Name;
    HMODULE Handle;
};

extern winLibrary user32, kernel32, gdi32;

HMODULE loadWinLibrary(winLibrary& lib);

// One entry of the procedure table: its library and name from process start, its address
// looked up at its own first call and kept for the rest of the process.
template <typename Fn>
struct winProc {
    winLibrary* Library;
    const char* Name;
    Fn* Address;

    Fn* resolve() {
        if (!Address) {
            HMODULE lib = loadWinLibrary(*Library);
            Address = reinterpret_cast<Fn*>(reinterpret_cast<void*>(GetProcAddress(lib, Name)));
        }
        return Address;
    }
    template <typename... Args>
    auto operator()(Args... args) {
        return resolve()(args...);
    }
};

#define BUKVARITSA_WIN_PROCS(X)                                                            \
    X(user32, RegisterClassExW) X(user32, CreateWindowExW) X(user32, DefWindowProcW)         \
    X(user32, ShowWindow) X(user32, UpdateWindow) X(user32, GetMessageW)                     \
    X(user32, TranslateMessage) X(user32, DispatchMessageW) X(user32, PostQuitMessage)       \
    X(user32, SendMessageW) X(user32, SetWindowTextW) X(user32, MessageBoxW)                 \
    X(user32, LoadCursorW) X(user32, LoadImageW) X(user32, DestroyIcon) X(user32, OpenClipboard) \
    X(user32, EmptyClipboard) X(user32, SetClipboardData) X(user32, CloseClipboard)          \
    X(user32, SetTimer) X(user32, KillTimer) X(user32, CreateMenu) X(user32, CreatePopupMenu) \
    X(user32, AppendMenuW) X(user32, SetMenu) X(user32, GetMenu) X(user32, DestroyMenu)     \
    X(user32, CheckMenuRadioItem)                                                            \
    X(user32, GetWindowRect) X(user32, BeginDeferWindowPos) X(user32, DeferWindowPos)        \
    X(user32, EndDeferWindowPos) X(user32, RedrawWindow)                                     \
    X(user32, IsDialogMessageW) X(user32, TranslateAcceleratorW)                             \
    X(user32, CreateAcceleratorTableW) X(user32, GetNextDlgTabItem) X(user32, SetFocus)      \
    X(user32, GetFocus) X(user32, GetKeyState) X(user32, IsChild) X(user32, SetWindowPos)    \
    X(user32, GetWindow) X(user32, GetWindowLongPtrW)                                        \
    X(kernel32, GetModuleHandleW) X(kernel32, GlobalAlloc) X(kernel32, GlobalLock)           \
    X(kernel32, GlobalUnlock) X(kernel32, GlobalFree)                                        \
    X(gdi32, CreateFontW) X(gdi32, SetBkMode) X(gdi32, SetTextColor) X(gdi32, CreateSolidBrush) \
    X(user32, GetDC) X(user32, ReleaseDC) X(user32, GetSystemMetrics) X(gdi32, SelectObject)      \
    X(gdi32, GetTextExtentPoint32W)

#define BUKVARITSA_DECLARE_PROC(lib, name) extern winProc<decltype(name)> proc##name;
BUKVARITSA_WIN_PROCS(BUKVARITSA_DECLARE_PROC)
#undef BUKVARITSA_DECLARE_PROC

// A text as UTF-16 with its terminating zero, alive until the end of the full expression
// that made it; converts to a null pointer when the text held a NUL character.
struct utf16Text {
    std::u16string Units;   // terminating zero included; empty when the text held NUL
    operator const wchar_t*() const {
        return Units.empty() ? nullptr : reinterpret_cast<const wchar_t*>(Units.c_str());
    }
};

utf16Text utf16Ptr(std::string_view text);
// The same units, the terminating zero counted in the size; empty for a text with NUL.
std::u16string utf16Slice(std::string_view text);

LRESULT sendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void setFont(HWND hwnd, HFONT font);
WORD hiword(WPARAM v);
void setWindowText(HWND hwnd, std::string_view text);
std::string getWindowText(HWND hwnd);
HFONT createFont(int height, int weight);
void addComboString(HWND combo, std::string_view text);
void setComboSel(HWND combo, long long idx);
long long getComboSel(HWND combo);
