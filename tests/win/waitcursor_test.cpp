// The wait cursor: shown while a long step runs (opening a file, converting a large
// text) and taken back afterwards; not shown for a short conversion.
#include <fstream>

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

TEST_F(waitCursorTest, longStepsShowItAndShortOnesDoNot) {
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hourglass = LoadCursorW(nullptr, IDC_WAIT);
    resultBoxProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hText2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchResultBox)));

    std::string large;
    while (large.size() < (64 << 10)) large += "Съешь же ещё этих мягких французских булок.\r\n";
    const struct {
        const char* Name;
        std::string Source;
        bool Open;   // through a file, else typed
        HCURSOR Want;
    } cases[] = {
        {"a short text typed", "Щука", false, arrow},
        {"a large text converted", large, false, hourglass},
        {"a small file opened", "Щука", true, hourglass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetCursor(arrow);
        cursorAtWrite = nullptr;
        if (c.Open) {
            const fs::path file = Root / "source.txt";
            std::ofstream(file, std::ios::binary) << c.Source;
            ASSERT_TRUE(openSourceFile(narrow(file.wstring())));
        } else {
            setText(hText1, c.Source);
            SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(idText1, EN_CHANGE), LPARAM(hText1));
        }
        EXPECT_EQ(cursorAtWrite, c.Want);
        EXPECT_EQ(GetCursor(), arrow) << "the cursor is given back";
    }
    SetWindowLongPtrW(hText2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(resultBoxProc));
}

}  // namespace
