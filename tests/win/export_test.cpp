// The copy and save buttons: the clipboard read back, the files written, the messages shown.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "window/clipboard.h"
#include "tests/win/window_fixture.h"

using exportTest = windowTest;

namespace {

// The clipboard's Unicode text, or "<none>".
std::string clipboardText() {
    std::string text = "<none>";
    if (!OpenClipboard(nullptr)) return "<not opened>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The clipboard keeps ownership of the block: the text is copied while the lock lasts,
            // and the handle is not freed here.
            text = narrow(p);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Leaves a known text behind, so that a click that copies nothing can be told from one that does:
// "marker" is then still there.
void putClipboardMarker() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    // The size is in bytes and counts the terminating zero, 7 units of 2 bytes. The clipboard
    // takes only movable memory.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof L"marker");
    memcpy(GlobalLock(block), L"marker", sizeof L"marker");
    GlobalUnlock(block);
    // From here on the system owns the block, so it must not be freed.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// Binary mode keeps the byte order mark and each \r\n as they are on disk. A file that does not
// open reads as an empty string.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // With the error code a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
    // Directory order is unspecified, and a test below pairs files with notices by index.
    std::sort(files.begin(), files.end());
    return files;
}

const std::string bom = "\xEF\xBB\xBF";

}  // namespace

// Trimming takes line breaks, tabs and the no-break space off the ends, and leaves a line break
// inside the text alone.
TEST_F(exportTest, copyPutsTheTrimmedResultOnTheClipboard) {
    // A copy that worked says so in the notice line; an empty result is told in a box.
    const struct {
        const char* Lang;
        const char* Result;   // what the result box holds at the click
        const char* Clipboard;
        const char* Notice;   // nullptr: a box instead
        const char* Box;
    } cases[] = {
        {"ru", "  Privet\r\n", "Privet", "Результат скопирован в буфер обмена.", nullptr},
        {"en", "\tPrivet, mir!\r\nDa 😀 \r\n\r\n", "Privet, mir!\r\nDa 😀", "The result has been copied to the clipboard.", nullptr},
        {"ru", "Ёжик\u00A0", "Ёжик", "Результат скопирован в буфер обмена.", nullptr},
        {"ru", " \r\n ", "marker", nullptr, "Сначала введите текст для транслитерации."},
        {"en", "", "marker", nullptr, "Enter text for transliteration first."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Result);
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        putClipboardMarker();
        setText(hText2, c.Result);
        // Read after the language is chosen, so that only the click can account for a change.
        const std::string noticeBefore = textOf(hNotice);
        // A modal box would keep the click from returning until it is answered, so the click runs
        // inside the helper, which hands back the boxes shown.
        const std::vector<shownBox> shown = answeringBoxes([] { click(hBtnCopy); });
        if (c.Notice) {
            EXPECT_TRUE(shown.empty()) << "a copy that worked opens no box";
            EXPECT_EQ(textOf(hNotice), c.Notice);
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Caption, "Bukvaritsa");
            EXPECT_EQ(shown[0].Text, c.Box);
            EXPECT_EQ(textOf(hNotice), noticeBefore);
        }
        EXPECT_EQ(clipboardText(), c.Clipboard);
        EXPECT_EQ(textOf(hText2), c.Result) << "the result box stays as it was";
    }
}

TEST_F(exportTest, copyTakesWhatTheUserTypedIntoTheResultBox) {
    typeText(hText1, "Привет");
    // Puts the caret behind the six letters of "Privet", so the typed sign lands at the end. The
    // copy must then come from the box itself, not from a new conversion of the source.
    SendMessageW(hText2, EM_SETSEL, 6, 6);
    typeText(hText2, "!");
    answeringBoxes([] { click(hBtnCopy); });
    EXPECT_EQ(clipboardText(), "Privet!");
}

TEST_F(exportTest, copyFailsWhileAnotherWindowHoldsTheClipboard) {
    const struct {
        const char* Lang;
        const char* Message;
    } cases[] = {
        {"ru", "Не удалось скопировать текст."},
        {"en", "Could not copy the text."},
    };
    // Windows refuses to open the clipboard while a different window has it open, so the test
    // needs a window of its own to hold it with.
    HWND holder = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(holder, nullptr);
    setText(hText2, "Privet");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lang);
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        ASSERT_TRUE(OpenClipboard(holder));
        const std::vector<shownBox> shown = answeringBoxes([] { click(hBtnCopy); });
        // Closed before the checks: a failed ASSERT leaves the test at once and would otherwise
        // keep the clipboard held.
        CloseClipboard();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text, c.Message);
    }
    DestroyWindow(holder);
    // Once the clipboard is free again, the same click works.
    answeringBoxes([] { click(hBtnCopy); });
    EXPECT_EQ(clipboardText(), "Privet");
}

TEST_F(exportTest, clipboardTakesCharactersOutsideTheBasicPlaneAsPairs) {
    ASSERT_TRUE(copyToClipboard("я😀"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(data));
    // Copied before the unlock, after which the pointer may no longer be used.
    const std::wstring units(p);
    GlobalUnlock(data);
    CloseClipboard();
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00. With the one unit of the letter that makes three.
    EXPECT_EQ(units, std::wstring(L"\u044F\xD83D\xDE00"));
}

TEST_F(exportTest, saveWritesIntoTheHomeDownloadsFolder) {
    // The Enter key reaches an edit box as \r alone, and the box stores \r\n, as the result below
    // shows.
    typeText(hText1, "  Привет\r");
    typeText(hText1, "мир");
    ASSERT_EQ(textOf(hText2), "  Privet\r\nmir");
    const std::vector<shownBox> shown = answeringBoxes([] { click(hBtnSave); });
    EXPECT_TRUE(shown.empty()) << "a save that worked opens no box";

    const std::vector<fs::path> files = filesIn(Home / "Downloads");
    ASSERT_EQ(files.size(), 1u);
    const std::string name = narrow(files[0].filename().wstring());
    // Searching backwards from position 0 can match only there, which makes this a test of the
    // prefix.
    EXPECT_EQ(name.rfind("bukvaritsa_", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".txt")) << name;
    // The time in the name changes from run to run, so only its length is checked: 11 for the
    // prefix, 19 for date and time, 4 for the extension.
    EXPECT_EQ(name.size(), std::string("bukvaritsa_2024-03-07_09-05-01.txt").size()) << name;
    // The two leading spaces seen in the result box are gone: saving trims as copying does.
    EXPECT_EQ(fileText(files[0]), bom + "Privet\r\nmir");
    EXPECT_EQ(textOf(hNotice), "TXT-файл сохранён: " + narrow(files[0].wstring()));
    // The next choice of a setting brings the setting's notice back.
    choose(hMode, 0);
    EXPECT_EQ(textOf(hNotice), "Выберите режим и начните вводить текст.");
}

// The name carries the time only to the second, so a second save must find another name rather
// than overwrite the first. Should the second change between the clicks, the checks hold just the
// same.
TEST_F(exportTest, twoSavesInOneSecondGiveTwoFiles) {
    menuCommand(idMenuEnglish);
    setText(hText2, "Privet");
    std::vector<std::string> notices;
    std::vector<shownBox> shown = answeringBoxes([&] {
        click(hBtnSave);
        // Taken between the clicks, because the next save replaces the notice.
        notices.push_back(textOf(hNotice));
        click(hBtnSave);
        notices.push_back(textOf(hNotice));
    });
    EXPECT_TRUE(shown.empty());
    const std::vector<fs::path> files = filesIn(Home / "Downloads");
    ASSERT_EQ(files.size(), 2u);
    // The notices differ only in the path they end with, so sorting them follows the sorted files,
    // whichever was saved first.
    std::sort(notices.begin(), notices.end());   // in the files' order
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(narrow(files[i].wstring()));
        EXPECT_EQ(fileText(files[i]), bom + "Privet");
        EXPECT_EQ(notices[i], "TXT file saved: " + narrow(files[i].wstring())) << "each notice names its own file";
    }
}

TEST_F(exportTest, saveOfAnEmptyResultIsToldInTheInterfaceLanguage) {
    const struct {
        UINT_PTR Lang;
        const char* Message;
    } cases[] = {
        {idMenuRussian, "Сначала введите текст для транслитерации."},
        {idMenuEnglish, "Enter text for transliteration first."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        menuCommand(c.Lang);
        // White space alone counts as empty, since the text is trimmed before it is judged.
        setText(hText2, " \r\n");
        const std::vector<shownBox> shown = answeringBoxes([] { click(hBtnSave); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Text, c.Message);
    }
    // A refused save must not even create the folder.
    EXPECT_FALSE(fs::exists(Home / "Downloads"));
}

TEST_F(exportTest, saveFallsBackToTheDesktopWhenDownloadsIsAFile) {
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // click and no folder of that name can be made.
    std::ofstream(Home / "Downloads") << "not a folder";
    setText(hText2, "Privet");
    const std::vector<shownBox> shown = answeringBoxes([] { click(hBtnSave); });
    EXPECT_TRUE(shown.empty());
    const std::vector<fs::path> files = filesIn(Home / "Desktop");
    ASSERT_EQ(files.size(), 1u);
    // The notice is how the user learns that the file went to another folder, so it must give the
    // path really used.
    EXPECT_EQ(textOf(hNotice), "TXT-файл сохранён: " + narrow(files[0].wstring()));
}
