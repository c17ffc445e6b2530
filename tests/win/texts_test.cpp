// The information boxes, the notice line and every message in both languages.
#include <regex>

#include "tests/win/window_fixture.h"
#include "window/filecommands.h"
#include "window/texts.h"

using textsTest = windowTest;

namespace {

// The About box's version, whichever it is, as "N.N.N".
std::string withoutVersion(const std::string& text) {
    // Only a number of exactly three parts is masked: "Version 1.4.2" becomes "Version N.N.N",
    // while "1.4" stays as it is and then fails the comparison. The Features texts hold no such
    // number and pass through unchanged.
    return std::regex_replace(text, std::regex("\\b[0-9]+\\.[0-9]+\\.[0-9]+\\b"), "N.N.N");
}

// What an English text may hold in Cyrillic: the language's own name in the language menu,
// and the samples of letters and scheme pairs.
const char* const cyrillicSamples[] = {"Русский", "Я↔A", "ж=zh", "я=ya", "Ї, Ђ"};

// Works on a copy from which the allowed samples are cut first, so that what is left must be free
// of Cyrillic. "edit pairs like ж=zh" passes, since the whole sample goes; a lone "ж" stays and is
// reported.
bool hasCyrillic(const std::string& text) {
    std::string rest = text;
    // The search starts again from the front after each cut, so repeated samples all go. It ends
    // because each round shortens the text. Positions and sizes are in UTF-8 bytes, hence the
    // sample's byte length in erase().
    for (const char* sample : cyrillicSamples)
        for (size_t at = rest.find(sample); at != std::string::npos; at = rest.find(sample))
            rest.erase(at, std::string_view(sample).size());
    // Compared as UTF-16 units, since in UTF-8 each of these letters is spread over two bytes. The
    // range covers the Unicode blocks Cyrillic (0400 to 04FF) and Cyrillic Supplement (0500 to
    // 052F), so letters such as Ї and Ђ count too.
    for (wchar_t unit : wide(rest))
        if (unit >= 0x0400 && unit <= 0x052F) return true;
    return false;
}

// Walks the menu depth first and appends to texts, each item's caption before those of its
// submenu. Nothing already in texts is removed, so the caller can gather from several sources into
// one list.
void collectMenu(HMENU menu, std::vector<std::string>& texts) {
    wchar_t text[128];
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Separators have no text, give a length of 0 and are left out. The buffer takes 127
        // characters and the terminator; a longer caption would be cut.
        if (GetMenuStringW(menu, UINT(i), text, 128, MF_BYPOSITION) > 0) texts.push_back(narrow(text));
        // GetSubMenu gives null for a plain item, which ends the recursion.
        if (HMENU sub = GetSubMenu(menu, i)) collectMenu(sub, texts);
    }
}

}  // namespace

// Each box is opened by its own menu command inside answeringBoxes(), which hands back the caption
// and text of what was shown. The whole text is compared, so any change of wording in a box has to
// be made in this table too.
TEST_F(textsTest, informationBoxes) {
    const struct {
        const char* Lang;
        UINT_PTR Command;
        const char* Caption;
        const char* Text;
    } cases[] = {
        {"ru", idMenuFeatures, "Функционал программы",
         "Bukvaritsa — программа для быстрой транслитерации текста.\n"
         "\n"
         "Функционал:\n"
         "• транслитерация с русского на латиницу и обратно;\n"
         "• обратно на русский по словам: словарь выбирает каждое слово, латинские слова остаются; режим «Неформальная латиница» читает все обычные написания;\n"
         "• режимы: SEO, ГОСТ, ISO 9, научная система, авиабилеты, МВД/ICAO, телеграмма и ФИО;\n"
         "• выбор разделителя: пробел, дефис, подчёркивание или свой вариант;\n"
         "• редактируемый режим «Свой вариант»: можно менять пары символов, например ж=zh или я=ya;\n"
         "• изменение регистра результата;\n"
         "• копирование результата в буфер обмена;\n"
         "• сохранение результата в TXT-файл;\n"
         "• статистика символов, строк, замен и пропусков;\n"
         "• язык, направление, режим, разделители, регистр, свой вариант и место окна запоминаются в settings.json, "
         "рядом с stats.json в папке %APPDATA%\\Bukvaritsa;\n"
         "• горячие клавиши в любой программе: выделите текст и нажмите Ctrl+Shift+F12 (по алфавиту текста), Ctrl+Shift+F11 (на латиницу) или Ctrl+Shift+F10 (на русский);\n"
         "• счётчик транслитераций и переведённых символов на устройстве."},
        {"en", idMenuFeatures, "Program features",
         "Bukvaritsa is a fast text transliteration application.\n"
         "\n"
         "Features:\n"
         "• transliteration from Russian to Latin and back;\n"
         "• back to Russian by words: a dictionary picks each word and Latin words stay; the Informal Latin mode reads every common spelling;\n"
         "• modes: SEO, GOST, ISO 9, scientific, airline tickets, MVD/ICAO, telegram and full names;\n"
         "• delimiter selection: space, hyphen, underscore or custom delimiter;\n"
         "• editable Custom variant: change symbol pairs like ж=zh or я=ya;\n"
         "• result case conversion;\n"
         "• copy result to clipboard;\n"
         "• save result as a TXT file;\n"
         "• statistics for characters, lines, replacements and skipped characters;\n"
         "• the language, direction, mode, delimiters, case, Custom variant and the window's place are remembered in "
         "settings.json, beside stats.json in the folder %APPDATA%\\Bukvaritsa;\n"
         "• hotkeys in any program: select text and press Ctrl+Shift+F12 (by the text's alphabet), Ctrl+Shift+F11 (to Latin) or Ctrl+Shift+F10 (to Russian);\n"
         "• local counter for transliterations and translated characters."},
        {"ru", idMenuAbout, "О программе",
         "Bukvaritsa для Windows\n"
         "Версия N.N.N\n"
         "\n"
         "Автономная программа для транслитерации текста без браузера и подключения к серверу.\n"
         "\n"
         "Разработчик: команда Bukvaritsa\n"
         "Email: team@bukvaritsa.example.org"},
        {"en", idMenuAbout, "About",
         "Bukvaritsa for Windows\n"
         "Version N.N.N\n"
         "\n"
         "Standalone application for text transliteration without a browser or server connection.\n"
         "\n"
         "Developer: the Bukvaritsa team\n"
         "Email: team@bukvaritsa.example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lang) + " " + c.Caption);
        // The language comes first: the box takes its texts from the language in force when its
        // command runs.
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        const std::vector<shownBox> shown = answeringBoxes([&] { menuCommand(c.Command); });
        // An assertion that stops the test, because shown[0] is read next and would not exist if
        // no box came up.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Caption, c.Caption);
        EXPECT_EQ(withoutVersion(shown[0].Text), c.Text);
    }
}

// The rows show which choice decides the notice. With mode 0 the direction does: 0, 1 and 2 each
// give another text. Modes 4 to 8 show their own notice even with direction 1. Mode 31 has one
// text for direction 0 and another for direction 2.
TEST_F(textsTest, noticeFollowsDirectionModeAndLanguage) {
    // Direction and Mode are positions in the drop-down lists, so inserting an entry before one
    // used here shifts the rows that follow it.
    const struct {
        const char* Lang;
        int Direction;
        int Mode;
        const char* Notice;
    } cases[] = {
        {"ru", 0, 0, "Выберите режим и начните вводить текст."},
        {"en", 0, 0, "Select a mode and start typing."},
        {"ru", 1, 0, "Обратная транслитерация может быть неоднозначной."},
        {"en", 1, 0, "Reverse transliteration may be ambiguous."},
        {"ru", 1, 5, "Документный вариант по нормам ICAO/МВД. Ї, Ђ и др. — по ICAO."},
        {"en", 0, 5, "Document-oriented variant based on ICAO/MVD rules. Ї, Ђ etc.: by ICAO."},
        {"en", 1, 8, "Custom variant: edit pairs like ж=zh. Recalculation starts after a pause."},
        {"ru", 0, 4, "Для билетов сверяйте написание с документом. Ї, Ђ и др. — по ICAO."},
        {"en", 1, 4, "For tickets, verify spelling against the document. Ї, Ђ etc.: by ICAO."},
        {"ru", 1, 6, "Телеграмма выводится заглавными буквами. Ї, Ђ и др. — простой латиницей."},
        {"en", 0, 6, "Telegram mode outputs uppercase text. Ї, Ђ etc.: plain Latin."},
        {"ru", 0, 7, "ФИО по нормам ICAO. Ї, Ђ и др. — по ICAO."},
        {"ru", 1, 7, "ФИО по нормам ICAO. Ї, Ђ и др. — по ICAO."},
        {"en", 0, 1, "GOST 7.79-2000, system B. Ї, Ђ etc.: by the standard."},
        {"ru", 2, 0, "По словам: словарь выбирает русское слово, латинские слова остаются."},
        {"en", 2, 0, "By words: a dictionary picks the Russian word; Latin words stay."},
        {"en", 0, 31, "Informal Latin: this way it converts as SEO; by words it reads every common spelling."},
        {"en", 2, 31, "Informal Latin: ya/ja/ia, zh, kh/h/x, ts/c/tz, sch, ' or nothing for ь and ъ; the dictionary picks the word."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lang) + " " + c.Notice);
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        // CB_SETCURSEL changes the selection without a CBN_SELCHANGE to the parent window. The
        // direction is therefore set first, and the notice is read only after the mode is chosen,
        // with both selections in place.
        SendMessageW(hDirection, CB_SETCURSEL, c.Direction, 0);
        choose(hMode, c.Mode);
        EXPECT_EQ(textOf(hNotice), c.Notice);
    }
}

// A message box runs its own message loop, which also dispatches WM_TIMER, so the count can happen
// while the menu command is still waiting for the box to close. The test holds the box open until
// the totals change.
TEST_F(textsTest, aTimerKeepsRunningBehindAnOpenBox) {
    typeText(hText1, "Привет");
    // The box stays open until the statistics timer has counted behind it (or five
    // seconds have passed, and the check below fails).
    static DWORD giveUp;
    // The limit is static because the timer callback must be a lambda without captures to convert
    // to a plain function pointer. It is assigned apart from its declaration, as a static's
    // initializer would run only once if the test were repeated in one process.
    giveUp = GetTickCount() + 5000;
    // With no window given, SetTimer picks the timer's id itself and returns it; the callback is
    // called from whichever loop dispatches messages on this thread, here the box's own.
    const UINT_PTR hold = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        // Waits for the first count, which relies on the totals starting from zero. Past the limit
        // the box is closed all the same, so a missing count ends in failed checks and not in a
        // hang.
        if (allTimeTotals().Transliterations == 0 && GetTickCount() < giveUp) return;
        // The box is found by the system's dialog class and its Russian caption, so the interface
        // has to be in Russian here. Until the box exists nothing is found, and the next tick
        // tries again.
        if (HWND box = FindWindowW(L"#32770", L"О программе")) PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    // Returns only once the box is closed, so the timer that closes it has to be running already.
    menuCommand(idMenuAbout);
    KillTimer(nullptr, hold);
    // One typed text is one transliteration, and the six letters of "Привет" are six symbols.
    EXPECT_EQ(allTimeTotals().Transliterations, 1);
    EXPECT_EQ(allTimeTotals().Symbols, 6);
}

// Every message of the window, in each language: in the notice line, in a box, or in a dialog.
TEST_F(textsTest, messagesInBothLanguages) {
    // Shown is called anew for each language, since the message depends on the language in force
    // at the call. The figures exercise the word forms: 21 takes the singular "символ" in Russian
    // but "characters" in English, and 70000002 takes "байта", with its digits grouped by spaces
    // or by commas.
    const struct {
        const char* What;
        std::string (*Shown)();
        const char* Ru;
        const char* En;
    } messages[] = {
        {"title", [] { return textOf(mainWindow); }, "Bukvaritsa — транслитерация", "Bukvaritsa — transliteration"},
        {"copied", [] {
             // The result box is filled directly, so the row does not depend on a conversion or on
             // what earlier rows left there.
             setText(hText2, "Privet");
             answeringBoxes([] { click(hBtnCopy); });
             return textOf(hNotice);
         }, "Результат скопирован в буфер обмена.", "The result has been copied to the clipboard."},
        {"copy of nothing", [] {
             // A lone space counts as nothing to copy, just as an empty box does for saving below.
             setText(hText2, " ");
             const std::vector<shownBox> shown = answeringBoxes([] { click(hBtnCopy); });
             // "<no box>" equals neither expected text, so a missing box, or more than one, fails
             // the row with a readable value and without reading past the end.
             return shown.size() == 1 ? shown[0].Text : "<no box>";
         }, "Сначала введите текст для транслитерации.", "Enter text for transliteration first."},
        {"save of nothing", [] {
             setText(hText2, "");
             const std::vector<shownBox> shown = answeringBoxes([] { click(hBtnSave); });
             return shown.size() == 1 ? shown[0].Text : "<no box>";
         }, "Сначала введите текст для транслитерации.", "Enter text for transliteration first."},
        {"saved", [] {
             setText(hText2, "Privet");
             answeringBoxes([] { click(hBtnSave); });
             const std::string notice = textOf(hNotice);
             // Keeps the notice up to its first colon, because the path after it differs from run
             // to run. Without a colon, npos + 1 wraps to 0 and the empty result fails the
             // comparison.
             return notice.substr(0, notice.find(':') + 1);
         }, "TXT-файл сохранён:", "TXT file saved:"},
        {"opened", [] { return openedFileNotice("notes.txt", "UTF-8", 21); },
         "Открыт файл notes.txt (UTF-8), 21 символ", "Opened notes.txt (UTF-8), 21 characters"},
        {"open failed", [] { return openFailedMessage("C:\\notes.txt", "Access denied"); },
         "Не удалось открыть файл C:\\notes.txt:\r\nAccess denied", "Could not open the file C:\\notes.txt:\r\nAccess denied"},
        {"too large", [] { return fileTooLargeMessage("big.txt", 70000002, 1 << 20); },
         "Файл big.txt слишком большой для окна: 70 000 002 байта. Окно открывает файлы до 1 МиБ, файлы любого размера "
         "преобразует bukvaritsa-cli.",
         "The file big.txt is too large for the window: 70,000,002 bytes. The window opens files of up to 1 MiB; "
         "bukvaritsa-cli converts files of any size."},
        {"statistics kept aside", [] { return keptAsideNotice("stats.json.bad"); },
         "Файл статистики не читался и сохранён как stats.json.bad; счёт продолжается с нуля.",
         "The statistics file could not be read and was kept as stats.json.bad; counting starts from zero."},
        {"not text", [] { return notTextQuestion("a.bin"); },
         "Файл a.bin не похож на текст: в нём есть нулевые символы. Всё равно открыть его?",
         "The file a.bin does not look like text: it holds NUL characters. Open it anyway?"},
        {"open dialog", [] { return std::string(openDialogTitle()); }, "Открыть текстовый файл", "Open a text file"},
        {"save dialog", [] { return std::string(saveAsDialogTitle()); }, "Сохранить результат как", "Save the result as"},
        {"text files", [] { return std::string(textFilesFilter()); }, "Текстовые файлы (*.txt)", "Text files (*.txt)"},
        {"all files", [] { return std::string(allFilesFilter()); }, "Все файлы (*.*)", "All files (*.*)"},
        {"save as failed", [] {
             // The parent folder does not exist, so the file cannot be created and the write
             // fails.
             const std::string path = (fs::temp_directory_path() / "no-such-folder" / "x.txt").string();
             setText(hText2, "Privet");
             const std::vector<shownBox> shown = answeringBoxes([&] { saveResultAs(path); });
             // Only the words before the path are compared; the path depends on the machine's
             // temporary folder.
             return shown.size() == 1 ? shown[0].Text.substr(0, shown[0].Text.find(path)) : "<no box>";
         }, "Не удалось сохранить файл: запись файла ", "Could not save the file: writing the file "},
    };
    for (const char* lang : {"ru", "en"}) {
        const bool en = std::string(lang) == "en";
        menuCommand(en ? idMenuEnglish : idMenuRussian);
        for (const auto& m : messages) {
            SCOPED_TRACE(std::string(lang) + " " + m.What);
            EXPECT_EQ(m.Shown(), en ? m.En : m.Ru);
        }
    }
}

// In English no text that the window shows is Cyrillic, but for the samples of letters.
TEST_F(textsTest, englishShowsNoCyrillic) {
    menuCommand(idMenuEnglish);
    // Everything is gathered into one list first and checked at the end, whichever part of the
    // window it came from.
    std::vector<std::string> texts = {textOf(mainWindow)};
    collectMenu(GetMenu(mainWindow), texts);
    for (HWND c = GetWindow(mainWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (c != hText1 && c != hText2 && c != hCustomMap) texts.push_back(textOf(c));
    // A closed list shows only its chosen entry, so each list's entries are read one by one.
    for (HWND list : {hDirection, hMode, hDelimiter, hRegister})
        for (int i = 0; i < int(SendMessageW(list, CB_GETCOUNT, 0, 0)); ++i) texts.push_back(comboEntry(list, i));
    for (int direction : {0, 1})
        for (int mode = 0; mode < int(SendMessageW(hMode, CB_GETCOUNT, 0, 0)); ++mode) {
            SendMessageW(hDirection, CB_SETCURSEL, direction, 0);
            choose(hMode, mode);
            texts.push_back(textOf(hNotice));
        }
    // The carriage return types Enter, giving the statistics two lines to count. Both labels are
    // read again afterwards, since the pass over the child windows saw them before this text was
    // typed.
    typeText(hText1, "Привет\rмир");
    for (HWND label : {hStatCurrent, hStatAllTime}) texts.push_back(textOf(label));
    for (UINT_PTR box : {idMenuFeatures, idMenuAbout})
        for (const shownBox& b : answeringBoxes([&] { menuCommand(box); })) {
            texts.push_back(b.Caption);
            texts.push_back(b.Text);
        }
    // Guards against a pass with little or nothing gathered. The mode list has at least 32
    // entries, as position 31 is used above, so the modes alone give 32 entries and 64 notices, 96
    // texts before menus, labels and boxes.
    EXPECT_GT(texts.size(), 100u);
    // An expectation and not an assertion, so one run names every text that still holds Cyrillic.
    for (const std::string& t : texts) EXPECT_FALSE(hasCyrillic(t)) << t;
}
