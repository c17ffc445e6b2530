// The result box written through the span that changed: it always equals the conversion,
// keeps the changed place in view, and its own notifications start nothing.
#include <cstdio>
#include <functional>

#include "engine/pipeline.h"
#include "tests/win/window_fixture.h"

namespace {

constexpr int reverseIdx = 1, gostIdx = 1, hyphenIdx = 1, upperIdx = 1, seoIdx = 0, spaceIdx = 0, asIsIdx = 0;

// What the result box must hold: the engine's conversion of the source box with the
// settings the lists show.
std::string conversionOfTheBoxes() {
    conversionRequest r;
    r.SourceText = textOf(hText1);
    r.Direction = valueAtIndex(directionValues, selectionOf(hDirection));
    r.Mode = valueAtIndex(modeValues, selectionOf(hMode));
    r.Delimiter = valueAtIndex(delimiterValues, selectionOf(hDelimiter));
    r.Register = valueAtIndex(registerValues, selectionOf(hRegister));
    r.CustomDelimiter = textOf(hCustomDelimiter);
    r.CustomMapText = textOf(hCustomMap);
    return r.SourceText.empty() ? std::string() : convertText(r).Text;
}

int lengthOf(HWND edit) { return GetWindowTextLengthW(edit); }
void select(HWND edit, int from, int to) { SendMessageW(edit, EM_SETSEL, from, to); }
void caretAtEnd(HWND edit) { select(edit, lengthOf(edit), lengthOf(edit)); }
// What the edit does for a paste or a drop: the selection replaced, with undo, notified.
void paste(HWND edit, std::string_view text) {
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide(text).c_str()));
}
void key(HWND edit, wchar_t unit) { SendMessageW(edit, WM_CHAR, unit, 1); }

// Every WM_COMMAND that reaches the main window, with the guard as it was then.
struct seenCommand {
    WORD Id, Code;
    bool Updating;
};
std::vector<seenCommand> commands;
WNDPROC programProc = nullptr;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) commands.push_back({LOWORD(wParam), HIWORD(wParam), updating});
    return CallWindowProcW(programProc, hwnd, msg, wParam, lParam);
}

}  // namespace

using resultBoxTest = windowTest;

TEST_F(resultBoxTest, alwaysEqualsTheConversion) {
    typeText(hText1, "Съешь же ещё\rэтих мягких булок\rда выпей чаю");
    ASSERT_EQ(textOf(hText2), "Sesh zhe eshchyo\r\netikh myagkikh bulok\r\nda vypey chayu");

    const struct {
        const char* Name;
        std::function<void()> Edit;
    } steps[] = {
        {"typed at the end", [] { caretAtEnd(hText1); typeText(hText1, "ж"); }},
        {"typed at the start", [] { select(hText1, 0, 0); typeText(hText1, "Щ"); }},
        {"typed in the middle", [] { select(hText1, 20, 20); typeText(hText1, "ц"); }},
        {"Enter in the middle", [] { select(hText1, 8, 8); key(hText1, L'\r'); }},
        {"Enter at the end", [] { caretAtEnd(hText1); key(hText1, L'\r'); }},
        {"typed after that line break", [] { caretAtEnd(hText1); typeText(hText1, "ы"); }},
        {"pasted over a selection", [] { select(hText1, 3, 15); paste(hText1, "ёлка\r\nи ель"); }},
        {"selection deleted", [] { select(hText1, 2, 25); SendMessageW(hText1, WM_CLEAR, 0, 0); }},
        {"backspace at the end", [] { caretAtEnd(hText1); key(hText1, L'\b'); }},
        {"emoji typed in the middle", [] { select(hText1, 6, 6); typeText(hText1, "😀"); }},
        {"letter right after the emoji", [] { select(hText1, 8, 8); typeText(hText1, "я"); }},
        {"emoji before the emoji", [] { select(hText1, 6, 6); paste(hText1, "😁"); }},
        {"one emoji for another", [] { select(hText1, 6, 8); paste(hText1, "😂"); }},
        {"emoji deleted", [] { select(hText1, 6, 8); SendMessageW(hText1, WM_CLEAR, 0, 0); }},
        {"CR LF pasted at the end", [] { caretAtEnd(hText1); paste(hText1, "\r\nконец\r\n"); }},
        {"letter put inside a CR LF", [] {
             const int between = int(wide(textOf(hText1)).find(L"\r\n")) + 1;
             select(hText1, between, between);
             typeText(hText1, "ъ");
         }},
        {"mode", [] { choose(hMode, gostIdx); }},
        {"delimiter", [] { choose(hDelimiter, hyphenIdx); }},
        {"letter case", [] { choose(hRegister, upperIdx); }},
        {"all back", [] { choose(hMode, seoIdx); choose(hDelimiter, spaceIdx); choose(hRegister, asIsIdx); }},
        {"direction", [] { choose(hDirection, reverseIdx); }},
        {"typed in reverse", [] { caretAtEnd(hText1); typeText(hText1, " shchuka"); }},
        {"everything selected and replaced", [] { select(hText1, 0, -1); paste(hText1, "Privet\r\nmir"); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Edit();
        EXPECT_EQ(textOf(hText2), conversionOfTheBoxes()) << "source: " << textOf(hText1);
    }
}

// Whatever the user does to the result box, the next conversion puts the whole result back,
// also when the edit keeps the box's length.
TEST_F(resultBoxTest, userEditsInTheResultBoxAreUndoneByTheNextConversion) {
    const struct {
        const char* Name;
        std::function<void()> Edit;
    } edits[] = {
        {"a letter typed over another", [] { select(hText2, 2, 3); key(hText2, L'Q'); }},
        {"a letter typed", [] { select(hText2, 4, 4); key(hText2, L'Q'); }},
        {"everything deleted", [] { select(hText2, 0, -1); SendMessageW(hText2, WM_CLEAR, 0, 0); }},
        {"a line break typed", [] { select(hText2, 1, 1); key(hText2, L'\r'); }},
        {"clear-result button", [] { click(hBtnClearResult); }},
    };
    typeText(hText1, "Щука\rи ёж");
    for (const auto& e : edits) {
        SCOPED_TRACE(e.Name);
        const std::string before = textOf(hText2);
        e.Edit();
        ASSERT_NE(textOf(hText2), before);
        caretAtEnd(hText1);
        typeText(hText1, "!");
        EXPECT_EQ(textOf(hText2), conversionOfTheBoxes());
        // ...and again after the source loses the letter, through the span alone.
        key(hText1, L'\b');
        EXPECT_EQ(textOf(hText2), conversionOfTheBoxes());
    }
}

TEST_F(resultBoxTest, clearSourceEmptiesBothAndTypingStartsAfresh) {
    typeText(hText1, "Щука и ёж");
    click(hBtnClearSource);
    EXPECT_EQ(textOf(hText1), "");
    EXPECT_EQ(textOf(hText2), "");
    typeText(hText1, "ёж");
    EXPECT_EQ(textOf(hText2), "yozh");
}

// Typing at the end of a long source shows the end of the result, not its first line.
TEST_F(resultBoxTest, typingAtTheEndOfALongSourceShowsTheEndOfTheResult) {
    std::string source;
    for (int i = 1; i <= 3000; ++i) {
        char line[48];
        std::snprintf(line, sizeof line, "%04d строка\r\n", i);
        source += line;
    }
    setText(hText1, source);
    caretAtEnd(hText1);
    typeText(hText1, "ко");
    ASSERT_EQ(textOf(hText2), conversionOfTheBoxes());

    const int lines = int(SendMessageW(hText2, EM_GETLINECOUNT, 0, 0));
    ASSERT_EQ(lines, 3001);
    const int first = int(SendMessageW(hText2, EM_GETFIRSTVISIBLELINE, 0, 0));
    // The box's lines are as high as its font.
    HDC dc = GetDC(hText2);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hText2, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hText2, dc);
    ASSERT_GT(tm.tmHeight, 0);
    RECT r{};
    SendMessageW(hText2, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    const int visible = (r.bottom - r.top) / tm.tmHeight;
    EXPECT_GE(first, lines - visible - 1) << visible << " lines visible";
    EXPECT_LE(first, lines - 1);
}

// The box's own change notifications come inside the guard and start nothing; a
// conversion that changes nothing does not write at all, so the box keeps its caret.
TEST_F(resultBoxTest, ownNotificationsStartNothingAndAnUnchangedResultIsNotWritten) {
    typeText(hText1, "Щука\rи ёж");
    programProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordingProc)));
    commands.clear();
    caretAtEnd(hText1);
    typeText(hText1, "а");
    ASSERT_EQ(textOf(hText2), "Shchuka\r\ni yozha");
    int sourceChanges = 0, resultChanges = 0;
    for (const seenCommand& c : commands) {
        if (c.Id == idText1 && c.Code == EN_CHANGE) {
            ++sourceChanges;
            EXPECT_FALSE(c.Updating);
        }
        if (c.Id == idText2 && c.Code == EN_CHANGE) {
            ++resultChanges;
            EXPECT_TRUE(c.Updating) << "the result box's own write came outside the guard";
        }
    }
    EXPECT_EQ(sourceChanges, 1);
    EXPECT_EQ(resultChanges, 1) << "the letter was written as a span";

    // The custom delimiter is not selected: the conversion runs and finds nothing to write.
    select(hText2, 3, 5);
    commands.clear();
    typeText(hCustomDelimiter, "+");
    EXPECT_EQ(textOf(hText2), "Shchuka\r\ni yozha");
    DWORD from = 0, to = 0;
    SendMessageW(hText2, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 3u);
    EXPECT_EQ(to, 5u);
    for (const seenCommand& c : commands) EXPECT_FALSE(c.Id == idText2) << "the result box was written";
    SetWindowLongPtrW(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(programProc));
}
