// What the in-process window tests share: a real main window, hidden, in a temporary
// home and application-data folder, and helpers to type, choose, click and wait.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/utf16.h"
#include "window/mainwindow.h"
#include "window/state.h"
#include "window/statsview.h"

namespace fs = std::filesystem;

// Dispatches what is queued, and keeps doing so for ms milliseconds (for timers).
inline void pump(DWORD ms = 0) {
    const DWORD end = GetTickCount() + ms;
    MSG m;
    do {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) continue;   // from a destroyed test window
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (ms) Sleep(5);
    } while (ms && GetTickCount() < end);
}

// Dispatches until done() holds or ms milliseconds have passed; a slow machine only waits
// longer, it does not fail.
template <typename P>
bool pumpUntil(P done, DWORD ms = 5000) {
    const DWORD end = GetTickCount() + ms;
    while (!done()) {
        if (GetTickCount() > end) return false;
        pump(10);
    }
    return true;
}

inline std::wstring wide(std::string_view text) {
    std::u16string u = textToUtf16(text);
    if (!u.empty()) u.pop_back();   // the terminating zero
    return std::wstring(u.begin(), u.end());
}

inline std::string narrow(std::wstring_view text) {
    return utf16ToText(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

// The control's text as the user sees it, read with plain Win32 calls.
inline std::string textOf(HWND hwnd) {
    const int n = GetWindowTextLengthW(hwnd);
    std::wstring buffer(size_t(n) + 1, L'\0');
    GetWindowTextW(hwnd, buffer.data(), n + 1);
    buffer.resize(wcslen(buffer.c_str()));
    return narrow(buffer);
}

inline void setText(HWND hwnd, std::string_view text) { SetWindowTextW(hwnd, wide(text).c_str()); }

// Types as a keyboard would: one WM_CHAR per UTF-16 unit.
inline void typeText(HWND edit, std::string_view text) {
    for (wchar_t unit : wide(text)) SendMessageW(edit, WM_CHAR, unit, 1);
}

// Picks an entry of a drop-down list and tells the window, as a click would.
inline void choose(HWND combo, int index) {
    SendMessageW(combo, CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

inline void click(HWND button) {
    SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

inline void menuCommand(UINT_PTR id) { SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

inline std::string comboEntry(HWND combo, int index) {
    const LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (n < 0) return "<none>";
    std::wstring buffer(size_t(n) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(size_t(n));
    return narrow(buffer);
}

inline int selectionOf(HWND combo) { return int(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

// A message box as the user saw it.
struct shownBox {
    std::string Caption;
    std::string Text;
};

namespace boxes {
inline std::vector<shownBox> seen;

inline BOOL CALLBACK collectStatic(HWND child, LPARAM lParam) {
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (_wcsicmp(cls, L"Static") == 0) {
        const std::string t = textOf(child);
        if (!t.empty()) *reinterpret_cast<std::string*>(lParam) += t;
    }
    return TRUE;
}

inline BOOL CALLBACK closeOwnBox(HWND w, LPARAM) {
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    if (wcscmp(cls, L"#32770") == 0 && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId() &&
        IsWindowVisible(w)) {
        shownBox box{textOf(w), ""};
        EnumChildWindows(w, collectStatic, reinterpret_cast<LPARAM>(&box.Text));
        seen.push_back(box);
        // Hide it at once so that the next tick does not record it twice.
        ShowWindow(w, SW_HIDE);
        PostMessageW(w, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

inline void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) { EnumWindows(closeOwnBox, 0); }
}  // namespace boxes

// Runs action; every message box it opens is read and closed by a thread timer, which
// keeps running inside the box's own modal loop.
template <typename F>
std::vector<shownBox> answeringBoxes(F action) {
    boxes::seen.clear();
    const UINT_PTR t = SetTimer(nullptr, 0, 50, boxes::tick);
    action();
    KillTimer(nullptr, t);
    return boxes::seen;
}

inline void setEnvironment(const wchar_t* name, const fs::path& value) { _wputenv_s(name, value.c_str()); }

class windowTest : public ::testing::Test {
protected:
    fs::path Root;
    fs::path AppData;
    fs::path Home;

    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Root = fs::temp_directory_path() /
               (std::string("bukvaritsa-gui-") + info->test_suite_name() + "-" + info->name() + "-" +
                std::to_string(GetCurrentProcessId()));
        fs::remove_all(Root);
        AppData = Root / "AppData";
        Home = Root / "Home";
        fs::create_directories(AppData);
        fs::create_directories(Home);
        setEnvironment(L"APPDATA", AppData);
        setEnvironment(L"USERPROFILE", Home);
        // A fresh start of the program: what a new process would have.
        currentLang = uiLanguage::Russian;
        startAllTimeCount({});
        updating = false;
        ASSERT_NE(createMainWindow(false), nullptr);
        ASSERT_NE(hText1, nullptr);
    }

    void TearDown() override {
        DestroyWindow(mainWindow);
        pump();
        mainWindow = nullptr;
        std::error_code ec;
        fs::remove_all(Root, ec);
    }

    fs::path statsFile() const { return AppData / "Bukvaritsa" / "stats.json"; }
};
