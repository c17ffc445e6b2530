// The procedures with which the program reaches beyond its own window: global hotkeys,
// keystrokes to another program, the clipboard kept and put back, the notification area,
// the Run key and the one-copy mutex. The same table as win32api.h, for three more libraries.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "window/win32api.h"

extern winLibrary shell32, advapi32, comctl32;

#define BUKVARITSA_DESKTOP_PROCS(X)                                                              \
    X(user32, RegisterHotKey) X(user32, UnregisterHotKey) X(user32, SendInput)                     \
    X(user32, GetAsyncKeyState) X(user32, MapVirtualKeyW) X(user32, GetClipboardSequenceNumber)    \
    X(user32, GetClipboardData) X(user32, EnumClipboardFormats) X(user32, GetClipboardFormatNameW) X(user32, RegisterWindowMessageW) \
    X(user32, SetForegroundWindow) X(user32, TrackPopupMenu) X(user32, GetCursorPos)               \
    X(user32, DestroyWindow) X(user32, IsWindowVisible) X(user32, IsIconic) X(user32, FindWindowW) \
    X(user32, EnableWindow) X(user32, PostMessageW) X(user32, PeekMessageW)                        \
    X(user32, MsgWaitForMultipleObjects) X(user32, GetDlgItem) X(user32, AdjustWindowRectEx)       \
    X(kernel32, CreateMutexW) X(kernel32, GetLastError) X(kernel32, GlobalSize)                    \
    X(kernel32, GetTickCount) X(kernel32, GetModuleFileNameW)                                      \
    X(shell32, Shell_NotifyIconW)                                                                  \
    X(advapi32, RegSetKeyValueW) X(advapi32, RegDeleteKeyValueW) X(advapi32, RegGetValueW)        \
    X(comctl32, InitCommonControlsEx)

#define BUKVARITSA_DECLARE_PROC(lib, name) extern winProc<decltype(name)> proc##name;
BUKVARITSA_DESKTOP_PROCS(BUKVARITSA_DECLARE_PROC)
#undef BUKVARITSA_DECLARE_PROC

// Dispatches the messages that other threads send to this one, and nothing posted, for up
// to ms milliseconds or until done() holds: a program that empties the clipboard waits for
// its owner's answer, and the owner may be this thread.
template <typename P>
bool waitAnswering(P done, DWORD ms) {
    const DWORD start = procGetTickCount();
    while (!done()) {
        if (procGetTickCount() - start >= ms) return false;
        procMsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        MSG m;
        procPeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return true;
}
