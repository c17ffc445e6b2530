// The wait cursor: shown while a step runs for longer than about a tenth of a second (a
// paste, a conversion, a swap of the panes) and from the start when opening a file; taken
// back afterwards; not shown for a short step.
#include <fstream>
#include <functional>
#include <string>

#include "window/filecommands.h"
#include "window/waitcursor.h"
#include "tests/win/window_fixture.h"

namespace {

// The cursor at the moment the result box was written, seen from inside the box.
HCURSOR cursorAtWrite = nullptr;
WNDPROC resultBoxProc = nullptr;
LRESULT CALLBACK watchResultBox(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SETTEXT || msg == EM_REPLACESEL) cursorAtWrite = GetCursor();
    return CallWindowProcW(resultBoxProc, hwnd, msg, wParam, lParam);
}

using waitCursorTest = windowTest;

TEST(waitCursor, showsTheHourglassWhileAliveAndTheOldCursorAfter) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hourglass = LoadCursorW(nullptr, IDC_WAIT);
    SetCursor(arrow);
    {
        const waitCursor busy;
        EXPECT_EQ(GetCursor(), hourglass);
        {
            const waitCursor notBusy(false);
            EXPECT_EQ(GetCursor(), hourglass);
        }
        EXPECT_EQ(GetCursor(), hourglass);
    }
    EXPECT_EQ(GetCursor(), arrow);
}

TEST(slowStep, showsTheHourglassOnlyOnceTheStepOutlastsItsDelay) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hourglass = LoadCursorW(nullptr, IDC_WAIT);
    const DWORD delay = slowStepDelay;
    SetCursor(arrow);
    slowStepDelay = 100;
    {
        // Timed from before the step starts, so that a busy machine can only make the wait
        // longer: the hourglass never comes before its delay, however slow the test runs.
        const DWORD start = GetTickCount();
        const slowStep step;
        {
            const slowStep inner;   // part of the step: it neither starts nor ends the watch
        }
        while (GetCursor() != hourglass && GetTickCount() - start < 5000) Sleep(10);
        EXPECT_EQ(GetCursor(), hourglass) << "after " << GetTickCount() - start << " ms";
        EXPECT_GE(GetTickCount() - start, 80u) << "not before its delay (GetTickCount counts in steps of up to 16 ms)";
    }
    EXPECT_EQ(GetCursor(), arrow) << "the cursor is given back";

    slowStepDelay = 60000;
    {
        const slowStep step;
        Sleep(200);
        EXPECT_EQ(GetCursor(), arrow) << "a step shorter than its delay shows nothing";
    }
    EXPECT_EQ(GetCursor(), arrow);
    slowStepDelay = delay;
}

TEST_F(waitCursorTest, everyStepThatCanBeLongIsWatched) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hourglass = LoadCursorW(nullptr, IDC_WAIT);
    resultBoxProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hText2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchResultBox)));
    const DWORD delay = slowStepDelay;

    const auto putOnClipboard = [](std::string_view text) {
        const std::wstring w = wide(text);
        ASSERT_TRUE(OpenClipboard(mainWindow));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(block), w.c_str(), (w.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(block);
        SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    };
    const struct {
        const char* Name;
        std::function<void()> Step;
    } steps[] = {
        {"typing", [] { typeText(hText1, "Щ"); }},
        {"a paste", [&] { putOnClipboard("Съешь же ещё"); SendMessageW(hText1, WM_PASTE, 0, 0); }},
        {"a new mode", [] { choose(hMode, int(SendMessageW(hMode, CB_GETCURSEL, 0, 0)) == 1 ? 2 : 1); }},
        {"a new direction", [] { choose(hDirection, int(SendMessageW(hDirection, CB_GETCURSEL, 0, 0)) == 1 ? 0 : 1); }},
        {"the swap button", [] { click(hBtnSwap); }},
    };
    // A step that takes no time is slow with no delay at all, and never slow with a delay
    // longer than any test: the cursor at the result's write tells which steps are watched.
    for (const DWORD d : {DWORD(0), DWORD(60000)}) {
        slowStepDelay = d;
        for (const auto& s : steps) {
            SCOPED_TRACE(std::string(s.Name) + (d ? ", a long delay" : ", no delay"));
            SetCursor(arrow);
            cursorAtWrite = nullptr;
            s.Step();
            ASSERT_NE(cursorAtWrite, nullptr) << "the result box was not written";
            EXPECT_EQ(cursorAtWrite, d ? arrow : hourglass);
            EXPECT_EQ(GetCursor(), arrow) << "the cursor is given back";
        }
    }
    slowStepDelay = delay;

    // Opening a file always takes long enough to show it.
    const fs::path file = Root / "source.txt";
    std::ofstream(file, std::ios::binary) << "Щука";
    SetCursor(arrow);
    cursorAtWrite = nullptr;
    ASSERT_TRUE(openSourceFile(narrow(file.wstring())));
    EXPECT_EQ(cursorAtWrite, hourglass);
    EXPECT_EQ(GetCursor(), arrow) << "the cursor is given back";
    SetWindowLongPtrW(hText2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(resultBoxProc));
}

}  // namespace
