// The File menu, its shortcuts and dropped files: files in each encoding opened into the
// source box, the refusals, Save as with the file's bytes, and the dialogs driven for real.
#include <algorithm>

#include <fstream>
#include <iterator>

#include "window/filecommands.h"
#include "window/keyboard.h"
#include "tests/win/window_fixture.h"

#include <dlgs.h>
#include <shlobj.h>

using openFileTest = windowTest;

namespace {

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string utf8Path(const fs::path& p) { return narrow(p.wstring()); }

// What the dialog-answering timer does with each box and dialog of this thread.
namespace answers {
inline int boxAnswer = IDOK;      // the button pressed in a message box
inline std::wstring fileToChoose;  // typed into a file dialog; empty: the dialog is cancelled
inline std::vector<shownBox> boxes;
inline std::vector<std::string> dialogs;   // titles of the file dialogs seen
inline std::vector<HWND> handled;          // file dialogs already given a name

inline BOOL CALLBACK answer(HWND w, LPARAM) {
    wchar_t cls[32] = {};
    GetClassNameW(w, cls, 32);
    // A dialog under a box of its own is disabled until the box is answered.
    if (wcscmp(cls, L"#32770") != 0 || GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId() ||
        !IsWindowVisible(w) || !IsWindowEnabled(w))
        return TRUE;
    // The file name box of the dialog: a combo box on Windows, an edit box in Wine.
    HWND name = GetDlgItem(w, cmb13);
    if (!name) name = GetDlgItem(w, edt1);
    if (name) {
        // Still there after a name was given (its overwrite question was answered No): cancel.
        const bool again = std::find(handled.begin(), handled.end(), w) != handled.end();
        if (!again) dialogs.push_back(textOf(w));
        handled.push_back(w);
        if (fileToChoose.empty() || again) {
            PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
        } else {
            SetWindowTextW(name, fileToChoose.c_str());
            PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
        return TRUE;
    }
    shownBox box{textOf(w), ""};
    EnumChildWindows(w, boxes::collectStatic, reinterpret_cast<LPARAM>(&box.Text));
    boxes.push_back(box);
    ShowWindow(w, SW_HIDE);
    PostMessageW(w, WM_COMMAND, boxAnswer, 0);
    return TRUE;
}

inline void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) { EnumWindows(answer, 0); }
}  // namespace answers

// Runs action while a thread timer answers every box with boxAnswer and every file
// dialog with fileToChoose; returns the boxes seen.
template <typename F>
std::vector<shownBox> answering(int boxAnswer, const fs::path& fileToChoose, F action) {
    answers::boxAnswer = boxAnswer;
    answers::fileToChoose = fileToChoose.wstring();
    answers::boxes.clear();
    answers::dialogs.clear();
    answers::handled.clear();
    const UINT_PTR t = SetTimer(nullptr, 0, 100, answers::tick);
    action();
    KillTimer(nullptr, t);
    return answers::boxes;
}

// A key pressed with Ctrl (and Shift), through the program's message loop step.
bool pressShortcut(HWND target, WPARAM key, bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE pressed[256];
    std::copy(std::begin(keys), std::end(keys), pressed);
    pressed[VK_CONTROL] = pressed[VK_LCONTROL] = 0x80;
    if (shift) pressed[VK_SHIFT] = pressed[VK_LSHIFT] = 0x80;
    SetKeyboardState(pressed);
    MSG m{target, WM_KEYDOWN, key, 1, GetTickCount(), {}};
    const bool taken = handleKeyboard(m);
    SetKeyboardState(keys);
    return taken;
}

// An HDROP as the shell makes it: DROPFILES, then wide paths each ended by a zero, and a
// closing zero.
HDROP makeDrop(const std::vector<fs::path>& files) {
    std::wstring list;
    for (const fs::path& f : files) {
        list += f.wstring();
        list += L'\0';
    }
    list += L'\0';
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->pt = {300, 300};
    header->fWide = TRUE;
    memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

const std::string bom = "\xEF\xBB\xBF";
// "Привет, мир!" and a second line, in the encodings a file may have.
const std::string privetCp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n\xA8\xE6";
const std::string privetKoi8 = "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!\n\xB3\xD6";
const std::string privetUtf16le = std::string("\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04,\0 \0"
                                              "\x3C\x04\x38\x04\x40\x04!\0\n\0\x01\x04\x36\x04", 32);

}  // namespace

TEST_F(openFileTest, opensEachEncodingIntoTheSourceAndConverts) {
    const struct {
        const char* Lang;
        const char* Name;
        std::string Bytes;
        const char* Notice;
    } cases[] = {
        {"ru", "privet-1251.txt",  privetCp1251,              "Открыт файл privet-1251.txt (Windows-1251), 16 символов"},
        {"en", "privet-koi8.txt",  privetKoi8,                "Opened privet-koi8.txt (KOI8-R), 16 characters"},
        {"ru", "заметки.txt",      privetUtf16le,             "Открыт файл заметки.txt (UTF-16 LE), 16 символов"},
        {"en", "with-bom.txt",     bom + "Привет, мир!\rЁж",  "Opened with-bom.txt (UTF-8), 16 characters"},
        {"ru", "plain.txt",        "Привет, мир!\r\nЁж",      "Открыт файл plain.txt (UTF-8), 16 символов"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        setText(hText1, "старый текст");
        const fs::path file = Root / fs::path(wide(c.Name));
        writeBytes(file, c.Bytes);
        std::vector<shownBox> shown;
        shown = answering(IDOK, {}, [&] { EXPECT_TRUE(openSourceFile(utf8Path(file))); });
        EXPECT_TRUE(shown.empty());
        // Every line break as the box shows one: CR LF.
        EXPECT_EQ(textOf(hText1), "Привет, мир!\r\nЁж");
        EXPECT_EQ(textOf(hText2), "Privet, mir!\r\nYozh");
        EXPECT_EQ(textOf(hNotice), c.Notice);
        EXPECT_NE(textOf(hStatCurrent).find(std::string(c.Lang) == "en" ? "16 characters" : "16 символов"),
                  std::string::npos)
            << textOf(hStatCurrent);
    }
}

TEST_F(openFileTest, noticeCountsInTheLanguage) {
    const struct {
        const char* Lang;
        size_t Count;
        const char* Tail;
    } cases[] = {
        {"ru", 1, "1 символ"},          {"ru", 3, "3 символа"},    {"ru", 5, "5 символов"},
        {"ru", 11, "11 символов"},      {"ru", 21, "21 символ"},   {"ru", 112, "112 символов"},
        {"ru", 12345, "12 345 символов"}, {"en", 1, "1 character"}, {"en", 12345, "12,345 characters"},
        {"en", 0, "0 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tail);
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        const fs::path file = Root / "count.txt";
        writeBytes(file, std::string(c.Count, 'a'));
        EXPECT_TRUE(openSourceFile(utf8Path(file)));
        const std::string notice = textOf(hNotice);
        EXPECT_EQ(notice.substr(notice.size() - std::min(notice.size(), strlen(c.Tail))), c.Tail) << notice;
    }
    EXPECT_EQ(textOf(hNotice), "Opened count.txt (UTF-8), 0 characters");
    EXPECT_EQ(textOf(hText2), "") << "an empty file empties both boxes";
}

TEST_F(openFileTest, fileThatCannotBeOpenedLeavesTheSource) {
    fs::create_directories(Root / "folder");
    const struct {
        const char* Lang;
        fs::path Path;
        const char* Start;
    } cases[] = {
        {"ru", Root / "missing.txt", "Не удалось открыть файл "},
        {"en", Root / "missing.txt", "Could not open the file "},
        {"ru", Root / "folder",      "Не удалось открыть файл "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8Path(c.Path));
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        setText(hText1, "старый текст");
        const std::string noticeBefore = textOf(hNotice);
        const std::vector<shownBox> shown =
            answering(IDOK, {}, [&] { EXPECT_FALSE(openSourceFile(utf8Path(c.Path))); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Caption, "Bukvaritsa");
        const std::string named = c.Start + utf8Path(c.Path) + ":\r\n";
        EXPECT_EQ(shown[0].Text.substr(0, named.size()), named);
        EXPECT_GT(shown[0].Text.size(), named.size()) << "the system's reason follows";
        EXPECT_EQ(textOf(hText1), "старый текст");
        EXPECT_EQ(textOf(hNotice), noticeBefore);
    }
}

// A file that would keep the window from answering for more than a few seconds is
// refused before it is read, and the message names the tool that takes it.
TEST_F(openFileTest, fileOverTheLimitIsRefusedUnreadAndPointsToTheTool) {
    const fs::path big = Root / "big.txt";
    writeBytes(big, "");
    fs::resize_file(big, maxOpenBytes + 1);
    setText(hText1, "старый текст");
    std::vector<shownBox> shown = answering(IDOK, {}, [&] { EXPECT_FALSE(openSourceFile(utf8Path(big))); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Файл big.txt слишком большой для окна: 1 048 577 байт. Окно открывает файлы до 1 МиБ, "
                             "файлы любого размера преобразует bukvaritsa-cli.");
    EXPECT_EQ(textOf(hText1), "старый текст");

    menuCommand(idMenuEnglish);
    shown = answering(IDOK, {}, [&] { EXPECT_FALSE(openSourceFile(utf8Path(big))); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "The file big.txt is too large for the window: 1,048,577 bytes. The window opens files "
                             "of up to 1 MiB; bukvaritsa-cli converts files of any size.");
}

TEST_F(openFileTest, fileWithNulCharactersAsksFirst) {
    const fs::path binary = Root / "image.bin";
    writeBytes(binary, std::string("GIF89a\0\x01\x02 text", 14));
    setText(hText1, "старый текст");

    std::vector<shownBox> shown = answering(IDNO, {}, [&] { EXPECT_FALSE(openSourceFile(utf8Path(binary))); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Файл image.bin не похож на текст: в нём есть нулевые символы. Всё равно открыть его?");
    EXPECT_EQ(textOf(hText1), "старый текст");

    shown = answering(IDYES, {}, [&] { EXPECT_TRUE(openSourceFile(utf8Path(binary))); });
    ASSERT_EQ(shown.size(), 1u);
    // The box cannot hold NUL, which would cut the text: it shows U+FFFD there.
    EXPECT_EQ(textOf(hText1), "GIF89a\uFFFD\x01\x02 text");
    EXPECT_EQ(textOf(hNotice), "Открыт файл image.bin (UTF-8), 14 символов");

    // UTF-16 has zero bytes in every ASCII character; that alone asks nothing.
    const fs::path utf16 = Root / "unicode.txt";
    writeBytes(utf16, std::string("\xFF\xFE" "a\0 \0b\0", 8));
    shown = answering(IDNO, {}, [&] { EXPECT_TRUE(openSourceFile(utf8Path(utf16))); });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(textOf(hText1), "a b");
}

TEST_F(openFileTest, droppedFilesOpenTheFirst) {
    EXPECT_NE(GetWindowLongPtrW(mainWindow, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << "the window takes drops";
    const fs::path first = Root / "first.txt", second = Root / "second.txt";
    writeBytes(first, privetCp1251);
    writeBytes(second, "второй");
    const std::vector<shownBox> shown =
        answering(IDOK, {}, [&] { SendMessageW(mainWindow, WM_DROPFILES, WPARAM(makeDrop({first, second})), 0); });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(textOf(hText1), "Привет, мир!\r\nЁж");
    EXPECT_EQ(textOf(hNotice), "Открыт файл first.txt (Windows-1251), 16 символов");

    // A dropped file that cannot be read: its message, the source as it was.
    const std::vector<shownBox> missing = answering(
        IDOK, {}, [&] { SendMessageW(mainWindow, WM_DROPFILES, WPARAM(makeDrop({Root / "gone.txt"})), 0); });
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].Text.find("gone.txt"), std::string::npos) << missing[0].Text;
    EXPECT_EQ(textOf(hText1), "Привет, мир!\r\nЁж");
}

TEST_F(openFileTest, saveAsWritesTheQuickSaveBytes) {
    const fs::path target = Root / "результат.txt";
    writeBytes(target, "an older and longer file");
    setText(hText2, "  Privet, mir!\r\nYozh\r\n\r\n");
    const std::vector<shownBox> shown = answering(IDOK, {}, [&] { saveResultAs(utf8Path(target)); });
    EXPECT_TRUE(shown.empty()) << "a save that worked opens no box";
    EXPECT_EQ(textOf(hNotice), "TXT-файл сохранён: " + utf8Path(target));
    EXPECT_EQ(fileText(target), bom + "Privet, mir!\r\nYozh");
}

TEST_F(openFileTest, saveAsDialogAsksBeforeReplacing) {
    const fs::path target = Root / "chosen.txt";
    writeBytes(target, "old");
    typeText(hText1, "Щука");
    ASSERT_EQ(textOf(hText2), "Shchuka");

    // The overwrite prompt answered No: the dialog stays, the test then cancels it.
    std::vector<shownBox> shown = answering(IDNO, target, [&] { EXPECT_TRUE(pressShortcut(hText1, 'S', true)); });
    EXPECT_EQ(fileText(target), "old");
    ASSERT_FALSE(answers::dialogs.empty());
    EXPECT_EQ(answers::dialogs[0], "Сохранить результат как");
    // Its wording is the system's; Wine's does not name the file.
    ASSERT_EQ(shown.size(), 1u) << "the dialog asked before replacing, and nothing was saved";

    shown = answering(IDYES, target, [&] { menuCommand(idMenuSaveAs); });
    EXPECT_EQ(fileText(target), bom + "Shchuka");
    EXPECT_EQ(textOf(hNotice), "TXT-файл сохранён: " + utf8Path(target));

    // A new name: no question, just the file.
    const fs::path fresh = Root / "fresh.txt";
    shown = answering(IDNO, fresh, [&] { menuCommand(idMenuSaveAs); });
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(fileText(fresh), bom + "Shchuka");
    EXPECT_EQ(textOf(hNotice), "TXT-файл сохранён: " + utf8Path(fresh));

    // Nothing to save: the quick save's message, and no dialog at all.
    setText(hText2, " \r\n");
    shown = answering(IDOK, fresh, [&] { menuCommand(idMenuSaveAs); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "Сначала введите текст для транслитерации.");
    EXPECT_TRUE(answers::dialogs.empty());
}

// The dialog's question is answered Yes, but a read-only file is refused all the same,
// as bukvaritsa-cli -o refuses it, and stays as it was, read-only.
TEST_F(openFileTest, saveAsRefusesAReadOnlyFile) {
    const fs::path target = Root / "read-only.txt";
    writeBytes(target, "old");
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    typeText(hText1, "Щука");
    const struct {
        UINT_PTR Language;
        std::string Message;
    } cases[] = {
        {idMenuRussian, "Файл " + utf8Path(target) + " доступен только для чтения, он оставлен как был. Выберите другое имя или снимите с файла атрибут «только чтение»."},
        {idMenuEnglish, "The file " + utf8Path(target) + " is read-only and was left as it was. Choose another name, or clear the file's read-only attribute."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        menuCommand(c.Language);
        const std::vector<shownBox> shown = answering(IDYES, target, [&] { menuCommand(idMenuSaveAs); });
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().Text, c.Message);
        EXPECT_EQ(fileText(target), "old");
        EXPECT_EQ(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY, DWORD(FILE_ATTRIBUTE_READONLY));
    }
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(openFileTest, openDialogAndShortcuts) {
    const fs::path file = Root / "koi8.txt";
    writeBytes(file, privetKoi8);
    menuCommand(idMenuEnglish);

    // Ctrl+O: the open dialog; cancelled, nothing changes.
    setText(hText1, "старый текст");
    answering(IDOK, {}, [&] { EXPECT_TRUE(pressShortcut(hText1, 'O', false)); });
    ASSERT_EQ(answers::dialogs.size(), 1u);
    EXPECT_EQ(answers::dialogs[0], "Open a text file");
    EXPECT_EQ(textOf(hText1), "старый текст");

    // A file chosen in it is opened.
    answering(IDOK, file, [&] { menuCommand(idMenuOpen); });
    EXPECT_EQ(textOf(hText1), "Привет, мир!\r\nЁж");
    EXPECT_EQ(textOf(hNotice), "Opened koi8.txt (KOI8-R), 16 characters");

    // Ctrl+S: the quick save into Downloads, as its button does.
    const std::vector<shownBox> saved = answering(IDOK, {}, [&] { EXPECT_TRUE(pressShortcut(hText2, 'S', false)); });
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(textOf(hNotice).rfind("TXT file saved: " + utf8Path(Home / "Downloads"), 0), 0u) << textOf(hNotice);

    // Other keys, and the letters without Ctrl, pass on.
    BYTE keys[256] = {};
    SetKeyboardState(keys);
    const std::string before = textOf(hText1);
    MSG plain{hText1, WM_KEYDOWN, 'O', 1, GetTickCount(), {}};
    handleKeyboard(plain);
    pressShortcut(hText1, 'P', false);
    EXPECT_TRUE(answers::dialogs.empty());
    EXPECT_EQ(textOf(hText1), before);
}

TEST_F(openFileTest, exitClosesTheWindow) {
    menuCommand(idMenuExit);
    EXPECT_FALSE(IsWindow(mainWindow));
}
