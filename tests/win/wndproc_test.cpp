// The window procedure driven with messages: typing, selections, buttons, timers.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/win/window_fixture.h"
#include "stats/uitext.h"
#include "window/controls.h"

namespace {

// Reads in binary mode, so line ends are compared byte for byte with no translation. A file that
// cannot be opened reads as an empty string.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Indexes of the list entries, in the order of the setting value lists.
constexpr int forwardIdx = 0, reverseIdx = 1;
// Positions 2 and 3 have no name here, as no test picks them. An entry put into the middle of the
// list shifts all the numbers after it, and these must follow.
constexpr int seoIdx = 0, gostIdx = 1, airlineIdx = 4, mvdIdx = 5, telegramIdx = 6, fioIdx = 7, customIdx = 8;
constexpr int spaceIdx = 0, hyphenIdx = 1, customDelimiterIdx = 3;
constexpr int asIsIdx = 0, upperIdx = 1, lowerIdx = 2;

}  // namespace

using wndProcTest = windowTest;

TEST_F(wndProcTest, typingConvertsAfterEachCharacter) {
    const struct {
        const char* Typed;
        const char* Result;
    } steps[] = {
        {"П", "P"}, {"р", "Pr"}, {"и", "Pri"}, {"в", "Priv"}, {"е", "Prive"}, {"т", "Privet"},
        {" ", "Privet "}, {"ж", "Privet zh"}, {"😀", "Privet zh😀"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Typed);
        // SendMessageW returns after the box has told its parent and the parent has converted, so
        // the result can be read at once without pumping messages. Each step adds to the text
        // typed before it.
        typeText(hText1, s.Typed);
        EXPECT_EQ(textOf(hText2), s.Result);
    }
    // The source is "Привет ж😀". The emoji arrives as two WM_CHAR units but counts as one
    // character: 8 + 1 = 9, of which 7 are letters.
    EXPECT_EQ(textOf(hStatCurrent), "Текущий текст: 9 символов · 7 букв · 1 строка");
}

TEST_F(wndProcTest, enterInTheSourceStartsANewLineInBothBoxes) {
    typeText(hText1, "да");
    SendMessageW(hText1, WM_CHAR, L'\r', 1);
    typeText(hText1, "нет");
    EXPECT_EQ(textOf(hText1), "да\r\nнет");
    EXPECT_EQ(textOf(hText2), "da\r\nnet");
    // The line break counts as two characters and as no letters: 2 + 2 + 3 = 7 characters, 5
    // letters.
    EXPECT_EQ(textOf(hStatCurrent), "Текущий текст: 7 символов · 5 букв · 2 строки");
}

// Each case sets all four lists, so nothing carries over from the case before. The two reverse
// cases show that the notice depends on both lists: the SEO mode gives way to the warning about
// reverse conversion, while the ICAO mode keeps its own notice.
TEST_F(wndProcTest, newSelectionConvertsAndUpdatesTheNotice) {
    const struct {
        int Direction, Mode, Delimiter, Register;
        const char* Source;
        const char* Result;
        const char* Notice;
    } cases[] = {
        {forwardIdx, telegramIdx, spaceIdx, asIsIdx, "Привет", "PRIVET", "Телеграмма выводится заглавными буквами. Ї, Ђ и др. — простой латиницей."},
        {forwardIdx, seoIdx, hyphenIdx, lowerIdx, "Привет мир", "privet-mir", "Выберите режим и начните вводить текст."},
        {forwardIdx, gostIdx, spaceIdx, upperIdx, "Привет мир", "PRIVET MIR", "ГОСТ 7.79-2000, система Б. Ї, Ђ и др. — по стандарту."},
        {reverseIdx, seoIdx, spaceIdx, asIsIdx, "Privet", "Привет", "Обратная транслитерация может быть неоднозначной."},
        {reverseIdx, mvdIdx, spaceIdx, asIsIdx, "Privet", "Привет", "Документный вариант по нормам ICAO/МВД. Ї, Ђ и др. — по ICAO."},
        {forwardIdx, airlineIdx, spaceIdx, asIsIdx, "Привет", "Privet", "Для билетов сверяйте написание с документом. Ї, Ђ и др. — по ICAO."},
        {forwardIdx, fioIdx, spaceIdx, asIsIdx, "Привет", "Privet", "ФИО по нормам ICAO. Ї, Ђ и др. — по ICAO."},
        {forwardIdx, customIdx, spaceIdx, asIsIdx, "жук", "zhuk",
         "Свой вариант: меняйте пары справа, например ж=zh. Пересчёт после паузы."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Source) + " -> " + c.Result);
        setText(hText1, c.Source);   // a multi-line box sends no change notification for this
        setText(hText2, "stale");
        // The last choice tells the window; each notification converts on its own.
        SendMessageW(hDirection, CB_SETCURSEL, c.Direction, 0);
        // CB_SETCURSEL sent by a program raises no CBN_SELCHANGE, so the first three lists change
        // silently. The one notification from choose must make the window read all four lists, not
        // just the one that sent it.
        SendMessageW(hMode, CB_SETCURSEL, c.Mode, 0);
        SendMessageW(hDelimiter, CB_SETCURSEL, c.Delimiter, 0);
        choose(hRegister, c.Register);
        EXPECT_EQ(textOf(hText2), c.Result);
        EXPECT_EQ(textOf(hNotice), c.Notice);
    }
}

TEST_F(wndProcTest, eachListNotifiesOnItsOwn) {
    setText(hText1, "Привет");
    for (HWND list : {hDirection, hMode, hDelimiter, hRegister}) {
        SCOPED_TRACE(GetDlgCtrlID(list));
        setText(hText2, "stale");
        setText(hNotice, "stale");
        // Chooses the entry that is already selected. No setting changes, so the fresh result and
        // notice come from the notification alone, and a list whose notification is not handled
        // leaves "stale" behind.
        choose(list, selectionOf(list));
        EXPECT_EQ(textOf(hText2), "Privet");
        EXPECT_EQ(textOf(hNotice), "Выберите режим и начните вводить текст.");
    }
}

TEST_F(wndProcTest, selectionWithAnEmptySourceEmptiesTheResultAndResetsStatistics) {
    setText(hText2, "left over");
    setText(hStatCurrent, "left over");
    // The notice still follows the new mode when there is nothing to convert.
    choose(hMode, telegramIdx);
    EXPECT_EQ(textOf(hText2), "");
    EXPECT_EQ(textOf(hStatCurrent), "Текущий текст: 0 символов · 0 букв · 0 строк");
    EXPECT_EQ(textOf(hNotice), "Телеграмма выводится заглавными буквами. Ї, Ђ и др. — простой латиницей.");
}

TEST_F(wndProcTest, customDelimiterBoxConvertsWhicheverDelimiterIsSelected) {
    typeText(hText1, "щи да каша");
    EXPECT_EQ(textOf(hText2), "shchi da kasha");
    typeText(hCustomDelimiter, "+");   // space still selected: converts, result unchanged
    EXPECT_EQ(textOf(hText2), "shchi da kasha");
    choose(hDelimiter, customDelimiterIdx);
    EXPECT_EQ(textOf(hText2), "shchi+da+kasha");
    // The second plus is added after the first, so the delimiter is now two characters long and
    // each space becomes "++".
    typeText(hCustomDelimiter, "+");
    EXPECT_EQ(textOf(hText2), "shchi++da++kasha");
}

TEST_F(wndProcTest, clearButtons) {
    typeText(hText1, "Привет");
    ASSERT_EQ(textOf(hText2), "Privet");
    const std::string statsBefore = textOf(hStatCurrent);

    click(hBtnClearResult);
    EXPECT_EQ(textOf(hText1), "Привет");
    EXPECT_EQ(textOf(hText2), "");
    // Clearing the result leaves the statistics alone, because they describe the source, which has
    // not changed.
    EXPECT_EQ(textOf(hStatCurrent), statsBefore);

    // The source still holds "Привет", so one more character converts the whole text again and
    // brings back the cleared part as well.
    typeText(hText1, "!");
    ASSERT_EQ(textOf(hText2), "Privet!");
    click(hBtnClearSource);
    EXPECT_EQ(textOf(hText1), "");
    EXPECT_EQ(textOf(hText2), "");
    EXPECT_EQ(textOf(hStatCurrent), "Текущий текст: 0 символов · 0 букв · 0 строк");
    EXPECT_EQ(textOf(hStatReplacements), "Замены: начните вводить текст");

    // The statistics timer of the last conversion still fires and finds nothing to count.
    pump(1200);
    EXPECT_EQ(allTimeTotals().Transliterations, 0);
    // The file is written when a conversion is counted, so with nothing counted it must not even
    // exist.
    EXPECT_FALSE(fs::exists(statsFile()));
}

TEST_F(wndProcTest, clearedResultIsNotCounted) {
    typeText(hText1, "Привет");
    click(hBtnClearResult);
    // The wait outlasts the typing pause, so the timer does fire. It finds a source but an empty
    // result, which is not a finished conversion to count.
    pump(1200);
    EXPECT_EQ(allTimeTotals().Transliterations, 0);
}

TEST_F(wndProcTest, statisticsTimerCountsOncePerPause) {
    typeText(hText1, "При");
    // This wait is shorter than the pause that ends typing. The second half of the word restarts
    // the timer, so both halves are counted as one conversion of 6 symbols and not as two of 3.
    pump(200);   // typing goes on before the pause
    typeText(hText1, "вет");
    EXPECT_EQ(allTimeTotals().Transliterations, 0) << "nothing is counted while typing";
    // The returned bool can be ignored: if the wait runs out, the expectation on the next line
    // fails and shows the number reached.
    pumpUntil([] { return allTimeTotals().Transliterations == 1; });
    EXPECT_EQ(allTimeTotals().Transliterations, 1);
    EXPECT_EQ(allTimeTotals().Symbols, 6);
    EXPECT_EQ(fileText(statsFile()), "{\n  \"transliterations\": 1,\n  \"symbols\": 6\n}");
    EXPECT_EQ(textOf(hStatAllTime), "Замены: 6 · пропущено: 0 · всего: 1 транслитерация / 6 символов");

    // A second firing with the same texts and settings adds nothing.
    SendMessageW(mainWindow, WM_TIMER, timerStats, 0);
    EXPECT_EQ(allTimeTotals().Transliterations, 1);

    // Only the letter case changes: a new conversion, counted again after the pause.
    choose(hRegister, upperIdx);
    pumpUntil([] { return allTimeTotals().Transliterations == 2; });
    EXPECT_EQ(allTimeTotals().Transliterations, 2);
    // The totals add up over conversions: the same six letters are counted again, 6 + 6 = 12.
    EXPECT_EQ(allTimeTotals().Symbols, 12);
    EXPECT_EQ(fileText(statsFile()), "{\n  \"transliterations\": 2,\n  \"symbols\": 12\n}");
}

TEST_F(wndProcTest, reverseCountAddsReplaced) {
    choose(hDirection, reverseIdx);
    typeText(hText1, "Privet mir");
    ASSERT_EQ(textOf(hText2), "Привет мир");
    pumpUntil([] { return allTimeTotals().Transliterations == 1; });
    // The Latin source holds no key of the scheme; what counts is what the conversion replaced.
    EXPECT_EQ(allTimeTotals().Transliterations, 1);
    // Ten characters are typed. The nine letters are replaced and counted as symbols, while the
    // space is the one reported as skipped.
    EXPECT_EQ(allTimeTotals().Symbols, 9);
    EXPECT_EQ(textOf(hStatAllTime), "Замены: 9 · пропущено: 1 · всего: 1 транслитерация / 9 символов");
}

TEST_F(wndProcTest, countedTotalsAreReadAtTheNextStart) {
    typeText(hText1, "Съешь");
    pumpUntil([] { return allTimeTotals().Transliterations == 1; });
    ASSERT_EQ(allTimeTotals().Transliterations, 1);
    // Symbols are counted on the source side. "Съешь" has five letters although its Latin form
    // "Sesh" has four, since both signs vanish.
    ASSERT_EQ(allTimeTotals().Symbols, 5);
    DestroyWindow(mainWindow);
    // Destroying the main window leaves a WM_QUIT in the queue. pump takes it out and skips it
    // before the second window is made.
    pump();
    // Empties the totals held in memory, so the 1 and 5 expected below can come from nowhere but
    // the file.
    startAllTimeCount({});
    currentLang = uiLanguage::Russian;
    ASSERT_NE(createMainWindow(false), nullptr);
    EXPECT_EQ(allTimeTotals().Transliterations, 1);
    EXPECT_EQ(allTimeTotals().Symbols, 5);
    // After a start the line shows the stored totals alone. The form with replaced and skipped
    // numbers appears once a conversion has been counted.
    EXPECT_EQ(textOf(hStatAllTime), "За всё время: 1 транслитерация · 5 символов");
}

TEST_F(wndProcTest, customSchemeEditsConvertOnlyThroughTheirTimerAndOnlyInCustomMode) {
    typeText(hText1, "жук");
    ASSERT_EQ(textOf(hText2), "zhuk");

    // In the SEO mode an edit of the scheme starts nothing, not even after a pause.
    SendMessageW(hCustomMap, EM_SETSEL, 0, -1);
    typeText(hCustomMap, "ж=j");
    pump(700);
    EXPECT_EQ(textOf(hText2), "zhuk");

    // Choosing the custom mode converts at once, with the edited scheme.
    choose(hMode, customIdx);
    // The scheme now holds a single pair, yet у and к still come out as u and k. A letter without
    // a pair of its own is not dropped or left in Cyrillic.
    EXPECT_EQ(textOf(hText2), "juk");

    // In the custom mode an edit converts only when its timer fires.
    SendMessageW(hCustomMap, EM_SETSEL, 0, -1);
    typeText(hCustomMap, "ж=zz");
    // Four characters have been typed and each one sent a change notification, but none converted.
    // Half-typed pairs such as "ж=" therefore do not flash up in the result.
    EXPECT_EQ(textOf(hText2), "juk");
    pumpUntil([] { return textOf(hText2) == "zzuk"; });
    EXPECT_EQ(textOf(hText2), "zzuk");

    // An edit followed at once by another mode: the selection converts, the timer then
    // finds another mode and does nothing.
    SendMessageW(hCustomMap, EM_SETSEL, 0, -1);
    typeText(hCustomMap, "ж=x");
    choose(hMode, seoIdx);
    EXPECT_EQ(textOf(hText2), "zhuk");
    // Written after the mode change has converted. A late conversion by the scheme's timer would
    // overwrite this mark, while checking for "zhuk" alone could not tell whether it had run.
    setText(hText2, "untouched");
    pump(900);
    EXPECT_EQ(textOf(hText2), "untouched");
}

TEST_F(wndProcTest, notificationsThatStartNothing) {
    setText(hText1, "Привет");
    SendMessageW(hCustomMap, EM_SETSEL, 0, -1);
    // The custom mode is needed for the scheme row below. In another mode an edit of the scheme
    // starts nothing anyway, and the row would pass without testing the updating flag.
    choose(hMode, customIdx);
    ASSERT_EQ(textOf(hText2), "Privet");
    const struct {
        const char* Name;
        UINT_PTR Id;
        WORD Code;
        // True stands for the time when the program itself writes into a control. The change
        // notifications raised by such writes must not start a conversion.
        bool Updating;
    } cases[] = {
        {"source box while the program writes", idText1, EN_CHANGE, true},
        {"custom delimiter while the program writes", idCustomDelimiter, EN_CHANGE, true},
        {"custom scheme while the program writes", idCustomMap, EN_CHANGE, true},
        {"source box, another code", idText1, EN_UPDATE, false},
        {"result box", idText2, EN_CHANGE, false},
        {"notice", idNotice, 0, false},
        {"mode list, another code", idMode, CBN_DROPDOWN, false},
        {"copy button, another code", idCopy, BN_DOUBLECLICKED, false},
        {"unknown id", 4242, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        setText(hText2, "untouched");
        updating = c.Updating;
        SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(c.Id, c.Code), 0);
        // The flag is up just while the message is handled. It is lowered before the wait, so that
        // it plays no part in what a wrongly started timer would do.
        updating = false;
        if (c.Id == idCustomMap) pump(600);   // past the custom scheme timer, had one started
        EXPECT_EQ(textOf(hText2), "untouched");
    }
    // The same notifications outside the program's own writes do convert.
    SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(idCustomDelimiter, EN_CHANGE), 0);
    EXPECT_EQ(textOf(hText2), "Privet");
}

TEST_F(wndProcTest, typingIntoTheResultBoxStartsNothing) {
    typeText(hText1, "да");
    // Writing a text into an edit box leaves the caret at the start. It is moved behind "da" so
    // that the exclamation mark lands at the end.
    SendMessageW(hText2, EM_SETSEL, 2, 2);
    typeText(hText2, "!");
    // Had the change in this box started a conversion, the result would have been rebuilt from the
    // source and the typed mark lost.
    EXPECT_EQ(textOf(hText2), "da!");
    EXPECT_EQ(textOf(hText1), "да");
}

TEST_F(wndProcTest, languageSwitchKeepsSelectionsAndRefreshesTexts) {
    typeText(hText1, "Привет");
    // These three lists change without a notification. The choice of the mode that follows makes
    // the window read them all in one conversion.
    SendMessageW(hDirection, CB_SETCURSEL, forwardIdx, 0);
    SendMessageW(hDelimiter, CB_SETCURSEL, hyphenIdx, 0);
    SendMessageW(hRegister, CB_SETCURSEL, lowerIdx, 0);
    choose(hMode, telegramIdx);
    ASSERT_EQ(textOf(hText2), "PRIVET");   // the telegram's capitals come after the letter case

    menuCommand(idMenuEnglish);
    EXPECT_EQ(currentLang, uiLanguage::English);
    const struct {
        HWND List;
        int Index;
        const char* Entry;
    } lists[] = {
        {hDirection, forwardIdx, "↔ Russian → Latin"},
        {hMode, telegramIdx, "✉ International telegram"},
        {hDelimiter, hyphenIdx, "-"},
        {hRegister, lowerIdx, "Lowercase"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Entry);
        EXPECT_EQ(selectionOf(l.List), l.Index);
        EXPECT_EQ(comboEntry(l.List, l.Index), l.Entry);
        // The text of a drop-down list is that of its selected entry, so this shows that the
        // visible field was refreshed along with the entries.
        EXPECT_EQ(textOf(l.List), l.Entry);
    }
    EXPECT_EQ(textOf(hNotice), "Telegram mode outputs uppercase text. Ї, Ђ etc.: plain Latin.");
    EXPECT_EQ(textOf(hBtnCopy), "⧉ Copy");
    EXPECT_EQ(textOf(hGroupSource), "  ✎ Source text");
    EXPECT_EQ(textOf(hStatCurrent), "Current text: 6 characters · 6 letters · 1 line");
    EXPECT_EQ(textOf(hText2), "PRIVET");
    EXPECT_EQ(textOf(mainWindow), "Bukvaritsa — transliteration");
    wchar_t item[64] = {};
    // The menu is asked for anew after each switch and not kept in a variable, so the check also
    // holds if the switch puts another menu in place.
    GetMenuStringW(GetMenu(mainWindow), 0, item, 64, MF_BYPOSITION);
    EXPECT_EQ(narrow(item), "&File");

    // The switch converted again, so the statistics timer runs and counts once.
    pumpUntil([] { return allTimeTotals().Transliterations == 1; });
    EXPECT_EQ(allTimeTotals().Transliterations, 1);
    menuCommand(idMenuEnglish);   // the active language again: nothing moves
    EXPECT_EQ(selectionOf(hMode), telegramIdx);
    // Waits past the pause, so that a timer started by choosing the same language again would have
    // fired and shown up in the total.
    pump(1200);
    EXPECT_EQ(allTimeTotals().Transliterations, 1) << "the same conversion is not counted twice";

    menuCommand(idMenuRussian);
    EXPECT_EQ(selectionOf(hMode), telegramIdx);
    EXPECT_EQ(textOf(hMode), "✉ Международная телеграмма");
    EXPECT_EQ(textOf(hNotice), "Телеграмма выводится заглавными буквами. Ї, Ђ и др. — простой латиницей.");
    EXPECT_EQ(textOf(hStatCurrent), "Текущий текст: 6 символов · 6 букв · 1 строка");
    EXPECT_EQ(textOf(mainWindow), "Bukvaritsa — транслитерация");
    GetMenuStringW(GetMenu(mainWindow), 0, item, 64, MF_BYPOSITION);
    EXPECT_EQ(narrow(item), "&Файл");
}

TEST_F(wndProcTest, languageSwitchWithABlankSourceResetsStatisticsAndKeepsTheResult) {
    // The box now holds a space and a line break: not empty, but with nothing in it to convert.
    typeText(hText1, " \r");
    setText(hText2, "kept");
    menuCommand(idMenuEnglish);
    // Differs from choosing a list entry over an empty source, which empties the result. A
    // language switch must not throw away what stands in the result box.
    EXPECT_EQ(textOf(hText2), "kept");
    // A blank source is reported as zero characters and zero lines, even though the box holds a
    // space, a carriage return and a line feed.
    EXPECT_EQ(textOf(hStatCurrent), "Current text: 0 characters · 0 letters · 0 lines");
    EXPECT_EQ(textOf(hStatReplacements), "Replacements: start typing");
}

TEST_F(wndProcTest, colourMessagesReturnTheRightBrushes) {
    // A COLORREF is laid out as 0x00BBGGRR, the reverse of the usual web order. The value
    // 0x00548719 thus has red 0x19, green 0x87 and blue 0x54.
    const COLORREF dark = 0x00342F2A, green = 0x00548719, grey = 0x003F433E, navy = 0x00321F18,
                   teal = 0x00556516;
    const struct {
        const char* Name;
        UINT Message;
        // Two rows pass null. An opened list is coloured by its message alone, and a control the
        // window does not recognise gets the default for static text, dark on the window's brush.
        // A read-only edit box asks for its colours with WM_CTLCOLORSTATIC too.
        HWND Control;
        int BkMode;   // 0: left as it was
        COLORREF Text;
        HBRUSH Brush;
    } cases[] = {
        {"source box", WM_CTLCOLOREDIT, hText1, OPAQUE, dark, hWhiteBrush},
        {"custom delimiter", WM_CTLCOLOREDIT, hCustomDelimiter, OPAQUE, dark, hWhiteBrush},
        {"opened list", WM_CTLCOLORLISTBOX, nullptr, OPAQUE, green, hSelectBrush},
        {"settings group", WM_CTLCOLORBTN, hGroupSettings, TRANSPARENT, teal, hPanelBrush},
        {"statistics group", WM_CTLCOLORBTN, hGroupStats, TRANSPARENT, teal, hStatsBrush},
        {"source group", WM_CTLCOLORBTN, hGroupSource, TRANSPARENT, teal, hWindowBrush},
        {"result group", WM_CTLCOLORBTN, hGroupResult, TRANSPARENT, teal, hWindowBrush},
        {"copy button", WM_CTLCOLORBTN, hBtnCopy, 0, teal, hWindowBrush},
        {"title", WM_CTLCOLORSTATIC, hTitle, TRANSPARENT, green, hWindowBrush},
        {"edition", WM_CTLCOLORSTATIC, hEdition, TRANSPARENT, green, hWindowBrush},
        {"subtitle", WM_CTLCOLORSTATIC, hSubtitle, TRANSPARENT, grey, hWindowBrush},
        {"hint", WM_CTLCOLORSTATIC, hHint, TRANSPARENT, grey, hWindowBrush},
        {"direction label", WM_CTLCOLORSTATIC, hLblDirection, TRANSPARENT, navy, hPanelBrush},
        {"custom map label", WM_CTLCOLORSTATIC, hLblCustomMap, TRANSPARENT, navy, hPanelBrush},
        {"notice", WM_CTLCOLORSTATIC, hNotice, TRANSPARENT, navy, hPanelBrush},
        {"current statistics", WM_CTLCOLORSTATIC, hStatCurrent, TRANSPARENT, green, hStatsBrush},
        {"replacements", WM_CTLCOLORSTATIC, hStatReplacements, TRANSPARENT, green, hStatsBrush},
        {"read-only edit", WM_CTLCOLORSTATIC, nullptr, TRANSPARENT, dark, hWindowBrush},
    };
    HDC dc = GetDC(mainWindow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this check a brush that was not created would equal the zero of an unhandled
        // message, and the row would pass.
        ASSERT_NE(c.Brush, nullptr);
        SetBkMode(dc, 0x7F);   // neither mode, so that a missing call shows
        // A colour that appears in no row, so a handler that sets no text colour is noticed.
        SetTextColor(dc, 0x00010203);
        const LRESULT r = SendMessageW(mainWindow, c.Message, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(c.Control));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(r), c.Brush);
        EXPECT_EQ(GetTextColor(dc), c.Text);
        // The copy button's row has 0 here and makes no claim about the background mode.
        if (c.BkMode) EXPECT_EQ(GetBkMode(dc), c.BkMode);
    }
    ReleaseDC(mainWindow, dc);

    // The brushes carry the colours of their areas.
    const struct {
        HBRUSH Brush;
        COLORREF Colour;
    } brushes[] = {
        {hWhiteBrush, 0x00FFFFFF}, {hWindowBrush, 0x00F8FAF7}, {hPanelBrush, 0x00F2F8EE},
        {hSelectBrush, 0x00FBFFF9}, {hStatsBrush, 0x00EEF6F1},
    };
    for (const auto& b : brushes) {
        LOGBRUSH lb{};
        ASSERT_EQ(GetObjectW(b.Brush, sizeof lb, &lb), int(sizeof lb));
        EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
        EXPECT_EQ(lb.lbColor, b.Colour);
    }
}

TEST_F(wndProcTest, closingTheWindowEndsTheMessageLoop) {
    // The close message is sent, so the window has been destroyed by the time the call returns.
    // TearDown's own DestroyWindow then fails harmlessly on the dead handle.
    SendMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(mainWindow));
    MSG m;
    bool quit = false;
    // The queue is read by hand, because pump throws WM_QUIT away. The wParam of that message is
    // the exit code, and zero is required.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        if (m.message == WM_QUIT) quit = m.wParam == 0;
    EXPECT_TRUE(quit);
}

// An edit box lets a user paste only about 30,000 characters unless told otherwise.
TEST_F(wndProcTest, pastedTextIsNotCutOff) {
    for (HWND box : {hText1, hText2, hCustomMap}) {
        SCOPED_TRACE(GetDlgCtrlID(box));
        EXPECT_GT(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    }
}

namespace {

// Returns false when the clipboard cannot be opened, for instance while another program holds it.
// The previous contents are lost.
bool putOnClipboard(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    // The block must be movable for the clipboard, and its size includes the terminating zero: a
    // text of two units takes 3 * 2 = 6 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    // On success the system owns the block, which is why it is not freed here.
    const bool ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    return ok;
}

// Lines of Russian prose, each with its SEO form, cycled to any size.
const struct {
    const char* Ru;
    // Written out by hand, so the expected text does not depend on the code under test. The hard
    // and soft signs leave no trace: "Съешь" becomes "Sesh".
    const char* Latin;
} proseLines[] = {
    {"Съешь же ещё этих мягких французских булок, да выпей чаю.", "Sesh zhe eshchyo etikh myagkikh frantsuzskikh bulok, da vypey chayu."},
    {"Широкая электрификация южных губерний даст мощный толчок.", "Shirokaya elektrifikatsiya yuzhnykh guberniy dast moshchnyy tolchok."},
    {"В чащах юга жил бы цитрус? Да, но фальшивый экземпляр!", "V chashchakh yuga zhil by tsitrus? Da, no falshivyy ekzemplyar!"},
};

}  // namespace

TEST_F(wndProcTest, megabytePasteConvertsWhole) {
    std::string source, want;
    size_t lines = 0;
    // The size is in UTF-8 bytes. A Cyrillic letter takes two bytes but one UTF-16 unit, so the
    // box receives far fewer units than there are bytes.
    while (source.size() < 1024 * 1024) {
        const auto& l = proseLines[lines % std::size(proseLines)];
        // Breaks go between lines and not after the last one, so the number of lines in the box
        // equals the counter exactly.
        if (lines) {
            source += "\r\n";
            want += "\r\n";
        }
        source += l.Ru;
        want += l.Latin;
        ++lines;
    }
    const std::wstring wideSource = wide(source);
    ASSERT_TRUE(putOnClipboard(wideSource));

    const auto start = std::chrono::steady_clock::now();
    // The call returns after the box has taken the text and the window has converted it, so the
    // measured time covers the whole way. The times are printed and recorded but not checked, and
    // a slow machine does not fail the test.
    SendMessageW(hText1, WM_PASTE, 0, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The same conversion again without the paste: what the program itself adds to the
    // edit control's own work of taking the text.
    const auto again = std::chrono::steady_clock::now();
    SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(idText1, EN_CHANGE), reinterpret_cast<LPARAM>(hText1));
    const double convertSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - again).count();
    std::printf("1 MB paste (%zu bytes, %zu lines, %zu UTF-16 units): %.3f s from paste to result; "
                "converting and writing the result box alone: %.3f s\n",
                source.size(), lines, wideSource.size(), seconds, convertSeconds);
    RecordProperty("paste_seconds", std::to_string(seconds));

    EXPECT_EQ(GetWindowTextLengthW(hText1), int(wideSource.size()));
    const std::string result = textOf(hText2);
    EXPECT_EQ(result.size(), want.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of this size. The
    // sizes checked just before give the first clue.
    EXPECT_TRUE(result == want) << "the result differs from the expected conversion";
    const std::string current = textOf(hStatCurrent);
    // rfind with position 0 tests whether the text starts with the given words. The number of
    // UTF-16 units serves as the character count because the prose has no character that needs a
    // surrogate pair.
    EXPECT_EQ(current.rfind("Текущий текст: " + countOf(static_cast<long long>(wideSource.size()), characterNouns, "ru") + " · ", 0),
              0u)
        << current;
    const std::string lineCount = " · " + countOf(static_cast<long long>(lines), lineNouns, "ru");
    EXPECT_TRUE(current.ends_with(lineCount)) << current;
}

TEST_F(wndProcTest, keystrokeInATenKilobyteSource) {
    std::string source, want;
    for (size_t i = 0; source.size() < 10 * 1024; ++i) {
        const auto& l = proseLines[i % std::size(proseLines)];
        source += l.Ru;
        // Here every line ends with a break, the last one too, so the typed word stands on a line
        // of its own and its Latin form is simply appended to the expected text.
        source += "\r\n";
        want += l.Latin;
        want += "\r\n";
    }
    // This write starts no conversion in a multi-line box. The first keystroke below converts the
    // whole text.
    setText(hText1, source);
    const int end = GetWindowTextLengthW(hText1);
    SendMessageW(hText1, EM_SETSEL, end, end);   // caret at the end
    const char* typed = "жёлтый";
    const char* typedLatin = "zhyoltyy";
    std::vector<double> ms;
    // The units are sent one by one and not through typeText, so that each gets its own time. Six
    // letters give six samples, and each sample includes converting the whole source again.
    for (wchar_t unit : wide(typed)) {
        const auto start = std::chrono::steady_clock::now();
        SendMessageW(hText1, WM_CHAR, unit, 1);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    EXPECT_EQ(textOf(hText2), want + typedLatin);
    double total = 0, worst = 0;
    for (double m : ms) {
        total += m;
        worst = std::max(worst, m);
    }
    std::printf("keystroke in a %zu-byte source: mean %.2f ms, worst %.2f ms over %zu keystrokes\n", source.size(),
                total / double(ms.size()), worst, ms.size());
    RecordProperty("keystroke_mean_ms", std::to_string(total / double(ms.size())));
}

// The swap button between the panes: the result becomes the source and the direction turns
// round, so the text comes back; it says what it does in the interface language.
TEST_F(wndProcTest, theSwapButtonPutsTheResultIntoTheSourceAndTurnsTheDirection) {
    typeText(hText1, "Щука и мир");
    ASSERT_EQ(textOf(hText2), "Shchuka i mir");
    const struct {
        const char* Source;
        // The index in the direction list: 1 is reverse, 0 is forward.
        int Direction;
        const char* Result;
    } swaps[] = {
        {"Shchuka i mir", 1, "Щука и мир"},
        {"Щука и мир",    0, "Shchuka i mir"},
    };
    for (const auto& s : swaps) {
        SCOPED_TRACE(s.Source);
        // The order of the rows matters: each swap starts from what the one before left. The
        // second must bring back the first text and direction, which works because this phrase
        // converts both ways without loss.
        click(hBtnSwap);
        EXPECT_EQ(textOf(hText1), s.Source);
        EXPECT_EQ(selectionOf(hDirection), s.Direction);
        EXPECT_EQ(textOf(hText2), s.Result);
    }
    EXPECT_EQ(textOf(hBtnSwap), "⇄");
    EXPECT_EQ(toolTipText(hBtnSwap), "Поменять местами: результат станет исходным текстом, направление — обратным");
    menuCommand(idMenuEnglish);
    // The label is a symbol and stays the same in both languages; the words that change are in the
    // tooltip.
    EXPECT_EQ(textOf(hBtnSwap), "⇄");
    EXPECT_EQ(toolTipText(hBtnSwap), "Swap: the result becomes the source text and the direction turns round");
}
