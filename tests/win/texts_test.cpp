// The information boxes and the notice line in both languages.
#include "tests/win/window_fixture.h"

using textsTest = windowTest;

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
         "• режимы: SEO, ГОСТ, ISO 9, научная система, авиабилеты, МВД/ICAO, телеграмма и ФИО;\n"
         "• выбор разделителя: пробел, дефис, подчёркивание или свой вариант;\n"
         "• редактируемый режим «Свой вариант»: можно менять пары символов, например ж=zh или я=ya;\n"
         "• изменение регистра результата;\n"
         "• копирование результата в буфер обмена;\n"
         "• сохранение результата в TXT-файл;\n"
         "• статистика символов, строк, замен и пропусков;\n"
         "• счётчик транслитераций и переведённых символов на устройстве."},
        {"en", idMenuFeatures, "Program features",
         "Bukvaritsa is a fast text transliteration application.\n"
         "\n"
         "Features:\n"
         "• transliteration from Russian to Latin and back;\n"
         "• modes: SEO, GOST, ISO 9, scientific, airline tickets, MVD/ICAO, telegram and full names;\n"
         "• delimiter selection: space, hyphen, underscore or custom delimiter;\n"
         "• editable Custom variant: change symbol pairs like ж=zh or я=ya;\n"
         "• result case conversion;\n"
         "• copy result to clipboard;\n"
         "• save result as a TXT file;\n"
         "• statistics for characters, lines, replacements and skipped characters;\n"
         "• local counter for transliterations and translated characters."},
        {"ru", idMenuAbout, "О программе",
         "Bukvaritsa для Windows\n"
         "\n"
         "Автономная программа для транслитерации текста без браузера и подключения к серверу.\n"
         "\n"
         "Разработчик: команда Bukvaritsa\n"
         "Email: team@bukvaritsa.example.org"},
        {"en", idMenuAbout, "About",
         "Bukvaritsa for Windows\n"
         "\n"
         "Standalone application for text transliteration without a browser or server connection.\n"
         "\n"
         "Developer: the Bukvaritsa team\n"
         "Email: team@bukvaritsa.example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lang) + " " + c.Caption);
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        const std::vector<shownBox> shown = answeringBoxes([&] { menuCommand(c.Command); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Caption, c.Caption);
        EXPECT_EQ(shown[0].Text, c.Text);
    }
}

TEST_F(textsTest, noticeFollowsDirectionModeAndLanguage) {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lang) + " " + c.Notice);
        menuCommand(std::string(c.Lang) == "en" ? idMenuEnglish : idMenuRussian);
        SendMessageW(hDirection, CB_SETCURSEL, c.Direction, 0);
        choose(hMode, c.Mode);
        EXPECT_EQ(textOf(hNotice), c.Notice);
    }
}

TEST_F(textsTest, aTimerKeepsRunningBehindAnOpenBox) {
    typeText(hText1, "Привет");
    // The box stays open until the statistics timer has counted behind it (or five
    // seconds have passed, and the check below fails).
    static DWORD giveUp;
    giveUp = GetTickCount() + 5000;
    const UINT_PTR hold = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        if (stats.Transliterations == 0 && GetTickCount() < giveUp) return;
        if (HWND box = FindWindowW(L"#32770", L"О программе")) PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    menuCommand(idMenuAbout);
    KillTimer(nullptr, hold);
    EXPECT_EQ(stats.Transliterations, 1);
    EXPECT_EQ(stats.Symbols, 6);
}
