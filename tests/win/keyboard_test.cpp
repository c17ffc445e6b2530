// The keyboard through the program's own message loop step: Tab and Shift+Tab, Enter,
// Space on a button, and the menu's accelerators.
#include <algorithm>
#include <iterator>

#include "tests/win/window_fixture.h"
#include "window/keyboard.h"

namespace {

// Dispatches what is queued as the program's message loop does.
void pumpAsTheProgram() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) continue;
        if (handleKeyboard(m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// The thread's view of a modifier key, as the keyboard would leave it.
void holdKey(int vk, bool down) {
    BYTE state[256];
    GetKeyboardState(state);
    state[vk] = down ? 0x80 : 0;
    SetKeyboardState(state);
}

// A key pressed and released on the focused control, as the keyboard's messages arrive.
void press(int vk) {
    HWND target = GetFocus() ? GetFocus() : mainWindow;
    const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, vk, LPARAM(1 | (scan << 16)));
    pumpAsTheProgram();
    PostMessageW(target, WM_KEYUP, vk, LPARAM(1 | (scan << 16) | (3u << 30)));
    pumpAsTheProgram();
}

const char* nameOf(HWND h) {
    const struct {
        HWND* Control;
        const char* Name;
    } names[] = {
        {&hText1, "source box"},   {&hBtnClearSource, "clear source"}, {&hBtnSwap, "swap"}, {&hText2, "result box"},
        {&hBtnClearResult, "clear result"}, {&hBtnCopy, "copy"},      {&hBtnSave, "save"},
        {&hDirection, "direction"}, {&hMode, "mode"},                  {&hDelimiter, "delimiter"},
        {&hCustomDelimiter, "custom delimiter"}, {&hRegister, "case"}, {&hCustomMap, "custom map"},
    };
    for (const auto& n : names)
        if (*n.Control == h) return n.Name;
    return h == mainWindow ? "main window" : h ? "another window" : "nothing";
}

}  // namespace

class keyboardTest : public windowTest {
protected:
    void SetUp() override {
        windowTest::SetUp();
        ShowWindow(mainWindow, SW_SHOW);
        SetForegroundWindow(mainWindow);
        pump(50);
        holdKey(VK_SHIFT, false);
    }
    void TearDown() override {
        holdKey(VK_SHIFT, false);
        windowTest::TearDown();
    }
};

TEST_F(keyboardTest, tabVisitsEveryTabStopInOrderAndWraps) {
    // Written out from the layout: the source box and its button, the swap button between
    // the panes, the result box and its buttons, the settings from left to right.
    const std::vector<HWND> order = {hText1,     hBtnClearSource, hBtnSwap,   hText2,     hBtnClearResult,
                                     hBtnCopy,   hBtnSave,        hDirection, hMode,
                                     hDelimiter, hCustomDelimiter, hRegister, hCustomMap};
    std::vector<HWND> tabStops;
    for (HWND c = GetWindow(mainWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (GetWindowLongPtrW(c, GWL_STYLE) & WS_TABSTOP) tabStops.push_back(c);
    EXPECT_EQ(tabStops.size(), order.size());
    for (HWND c : tabStops) EXPECT_NE(std::find(order.begin(), order.end(), c), order.end()) << GetDlgCtrlID(c);

    typeText(hText1, "Ёж");
    ASSERT_EQ(textOf(hText2), "Yozh");
    setText(hCustomDelimiter, "+");

    // From the window itself, as at the start, Tab goes to the first box.
    SetFocus(mainWindow);
    for (size_t round = 0; round < 2; ++round) {
        for (size_t i = 0; i < order.size(); ++i) {
            press(VK_TAB);
            EXPECT_STREQ(nameOf(GetFocus()), nameOf(order[i])) << "Tab number " << i + 1 << ", round " << round + 1;
        }
    }
    holdKey(VK_SHIFT, true);
    for (size_t i = order.size() - 1; i > 0; --i) {
        press(VK_TAB);
        EXPECT_STREQ(nameOf(GetFocus()), nameOf(order[i - 1])) << "Shift+Tab towards " << nameOf(order[i - 1]);
    }
    press(VK_TAB);   // from the first control back round to the last
    EXPECT_STREQ(nameOf(GetFocus()), nameOf(order.back()));
    holdKey(VK_SHIFT, false);

    // Going through the boxes typed nothing into them.
    EXPECT_EQ(textOf(hText1), "Ёж");
    EXPECT_EQ(textOf(hText2), "Yozh");
    EXPECT_EQ(textOf(hCustomDelimiter), "+");
    EXPECT_EQ(textOf(hCustomMap).find('\t'), std::string::npos);
}

TEST_F(keyboardTest, enterStillBreaksTheLineInTheSourceBox) {
    SetFocus(hText1);
    typeText(hText1, "Щи");
    press(VK_RETURN);
    typeText(hText1, "да");
    EXPECT_EQ(textOf(hText1), "Щи\r\nда");
    EXPECT_EQ(textOf(hText2), "Shchi\r\nda");
    EXPECT_EQ(GetFocus(), hText1);
    // A tab character that arrives by itself is not typed either.
    PostMessageW(hText1, WM_CHAR, L'\t', 1);
    pumpAsTheProgram();
    EXPECT_EQ(textOf(hText1), "Щи\r\nда");
}

TEST_F(keyboardTest, spaceClicksTheFocusedButton) {
    typeText(hText1, "Ёж");
    ASSERT_EQ(textOf(hText2), "Yozh");
    SetFocus(hBtnClearResult);
    press(VK_SPACE);
    EXPECT_EQ(textOf(hText2), "");
    EXPECT_EQ(textOf(hText1), "Ёж") << "only the result box is cleared";
    SetFocus(hBtnClearSource);
    press(VK_SPACE);
    EXPECT_EQ(textOf(hText1), "");
}

TEST_F(keyboardTest, f1OpensTheProgramFeaturesFromAnyControl) {
    for (HWND focus : {hText1, hMode}) {
        SCOPED_TRACE(nameOf(focus));
        SetFocus(focus);
        const std::vector<shownBox> shown = answeringBoxes([] { press(VK_F1); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Caption, "Функционал программы");
    }
    EXPECT_EQ(textOf(hText1), "") << "F1 typed nothing";
}

TEST_F(keyboardTest, eachMenuItemShowsTheKeyThatRunsIt) {
    HACCEL table = menuAccelerators();
    ASSERT_NE(table, nullptr);
    std::vector<ACCEL> rows(size_t(CopyAcceleratorTableW(table, nullptr, 0)));
    CopyAcceleratorTableW(table, rows.data(), int(rows.size()));
    int shown = 0;
    for (const ACCEL& a : rows) {
        std::string key;
        if (a.fVirt & FCONTROL) key += "Ctrl+";
        if (a.fVirt & FSHIFT) key += "Shift+";
        if (a.fVirt & FALT) key += "Alt+";
        key += a.key >= VK_F1 && a.key <= VK_F12 ? "F" + std::to_string(a.key - VK_F1 + 1) : std::string(1, char(a.key));
        SCOPED_TRACE(key);
        wchar_t item[128] = {};
        // Ctrl+S is the "Save TXT" button's key, which has no menu item.
        if (GetMenuStringW(GetMenu(mainWindow), a.cmd, item, 128, MF_BYCOMMAND) == 0) continue;
        const std::string text = narrow(item);
        ASSERT_NE(text.find('\t'), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.find('\t') + 1), key) << text;
        ++shown;
    }
    EXPECT_EQ(shown, 3) << "F1, Ctrl+O and Ctrl+Shift+S are menu items";
}

TEST_F(keyboardTest, theFocusComesBackAfterAnotherWindowWasActive) {
    // Another top-level window takes the activation, as another program would. Under Wine
    // the window manager has its say in the activation, so each step waits for it.
    HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    const auto activate = [](HWND w) {
        SetForegroundWindow(w);
        SetActiveWindow(w);
        const bool active = pumpUntil([w] { return GetActiveWindow() == w; });
        pump(100);
        return active && GetActiveWindow() == w;
    };
    ASSERT_TRUE(activate(other));   // the new window's own activation has landed
    for (HWND control : {hMode, hText2, hCustomDelimiter}) {
        SCOPED_TRACE(nameOf(control));
        ASSERT_TRUE(activate(mainWindow));
        SetFocus(control);
        ASSERT_STREQ(nameOf(GetFocus()), nameOf(control));
        ASSERT_TRUE(activate(other));
        EXPECT_NE(GetFocus(), control);
        ASSERT_TRUE(activate(mainWindow));
        EXPECT_STREQ(nameOf(GetFocus()), nameOf(control));
    }
    DestroyWindow(other);
    pump();
}
