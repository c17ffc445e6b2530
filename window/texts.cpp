// Every text of the window, both languages on one line, and applyLanguage/updateNotice/the menu.
#include "window/texts.h"

#include <span>
#include <string>
#include <vector>

#include "engine/pipeline.h"
#include "stats/uitext.h"
#include "window/mainwindow.h"
#include "window/win32api.h"

namespace {


const char* pick(const uiText& t) { return ::pick(t, currentLang); }

const struct {
    HWND* Control;
    uiText Text;
} controlTexts[] = {
    {&hTitle,              {"Bukvaritsa", "Bukvaritsa"}},
    {&hEdition,            {"Windows Edition", "Windows Edition"}},
    {&hSubtitle,           {"Быстрая транслитерация: русский ↔ латиница, SEO, ГОСТ, ISO 9, МВД/ICAO, авиабилеты и телеграммы", "Fast transliteration: Russian ↔ Latin, SEO, GOST, ISO 9, MVD/ICAO, airline tickets and telegrams"}},
    {&hHint,               {"Вставьте текст слева — результат появится справа автоматически. Все данные обрабатываются локально на вашем компьютере.", "Paste text on the left — the result will appear on the right automatically. All data is processed locally on your computer."}},
    {&hGroupSource,        {"  ✎ Исходный текст", "  ✎ Source text"}},
    {&hGroupResult,        {"  ✓ Результат", "  ✓ Result"}},
    {&hGroupSettings,      {"  ⚙ Настройки", "  ⚙ Settings"}},
    {&hGroupStats,         {"  ◈ Статистика", "  ◈ Statistics"}},
    {&hBtnClearSource,     {"↺ Очистить", "↺ Clear"}},
    {&hBtnClearResult,     {"↺ Очистить", "↺ Clear"}},
    {&hBtnCopy,            {"⧉ Скопировать", "⧉ Copy"}},
    {&hBtnSave,            {"↓ Скачать TXT", "↓ Save TXT"}},
    {&hLblDirection,       {"↔ Направление", "↔ Direction"}},
    {&hLblMode,            {"⚙ Режим", "⚙ Mode"}},
    {&hLblDelimiter,       {"⋯ Разделитель", "⋯ Delimiter"}},
    {&hLblCustomDelimiter, {"＋ Свой разделитель", "＋ Custom delimiter"}},
    {&hLblRegister,        {"Aa Регистр", "Aa Case"}},
    {&hLblCustomMap,       {"Я↔A Свои символы", "Я↔A Custom symbols"}},
};

// One entry per key of the setting value lists, in their order.
const uiText directionEntries[] = {
    {"↔ Русский → латиница", "↔ Russian → Latin"},   // forward
    {"↔ Латиница → русский", "↔ Latin → Russian"},   // reverse
};
const uiText modeEntries[] = {
    {"SEO (Яндекс и Google)",      "SEO (Yandex and Google)"},    // seo
    {"ГОСТ 7.79",                  "GOST 7.79"},                  // gost
    {"ISO 9:1995",                 "ISO 9:1995"},                 // iso9
    {"Научная",                    "Scientific"},                 // scientific
    {"✈ Для авиабилетов",          "✈ For airline tickets"},      // airline
    {"МВД / ICAO",                 "MVD / ICAO"},                 // mvd
    {"✉ Международная телеграмма", "✉ International telegram"},   // telegram
    {"ФИО",                        "Full name"},                  // fio
    {"✎ Свой вариант",             "✎ Custom variant"},           // custom
};
const uiText delimiterEntries[] = {
    {"Пробел",       "Space"},    // probel
    {"-",            "-"},        // defis
    {"_",            "_"},        // nignee
    {"Свой вариант", "Custom"},   // custom
};
const uiText registerEntries[] = {
    {"Исходный формат",    "Original case"},   // format
    {"В верхнем регистре", "Uppercase"},       // verh
    {"В нижнем регистре",  "Lowercase"},       // niz
    {"Как в предложениях", "Sentence case"},   // sentence
};

static_assert(std::size(directionEntries) == directionValues.size());
static_assert(std::size(modeEntries) == modeValues.size());
static_assert(std::size(delimiterEntries) == delimiterValues.size());
static_assert(std::size(registerEntries) == registerValues.size());

const uiText defaultNotice = {"Выберите режим и начните вводить текст.", "Select a mode and start typing."};
const uiText reverseNotice = {"Обратная транслитерация может быть неоднозначной.", "Reverse transliteration may be ambiguous."};
// A mode's own notice wins over the reverse notice.
const struct {
    const char* Mode;
    uiText Text;
} modeNotices[] = {
    {"mvd",      {"Документный вариант по нормам ICAO/МВД.", "Document-oriented variant based on ICAO/MVD rules."}},
    {"custom",   {"Свой вариант: меняйте пары справа, например ж=zh. Пересчёт после паузы.", "Custom variant: edit pairs like ж=zh. Recalculation starts after a pause."}},
    {"airline",  {"Для билетов сверяйте написание с документом.", "For tickets, verify spelling against the document."}},
    {"telegram", {"Телеграмма выводится заглавными буквами.", "Telegram mode outputs uppercase text."}},
};

const uiText featuresCaption = {"Функционал программы", "Program features"};
const uiText featuresLines[] = {
    {"Bukvaritsa — программа для быстрой транслитерации текста.", "Bukvaritsa is a fast text transliteration application."},
    {"", ""},
    {"Функционал:", "Features:"},
    {"• транслитерация с русского на латиницу и обратно;", "• transliteration from Russian to Latin and back;"},
    {"• режимы: SEO, ГОСТ, ISO 9, научная система, авиабилеты, МВД/ICAO, телеграмма и ФИО;", "• modes: SEO, GOST, ISO 9, scientific, airline tickets, MVD/ICAO, telegram and full names;"},
    {"• выбор разделителя: пробел, дефис, подчёркивание или свой вариант;", "• delimiter selection: space, hyphen, underscore or custom delimiter;"},
    {"• редактируемый режим «Свой вариант»: можно менять пары символов, например ж=zh или я=ya;", "• editable Custom variant: change symbol pairs like ж=zh or я=ya;"},
    {"• изменение регистра результата;", "• result case conversion;"},
    {"• копирование результата в буфер обмена;", "• copy result to clipboard;"},
    {"• сохранение результата в TXT-файл;", "• save result as a TXT file;"},
    {"• статистика символов, строк, замен и пропусков;", "• statistics for characters, lines, replacements and skipped characters;"},
    {"• счётчик транслитераций и переведённых символов на устройстве.", "• local counter for transliterations and translated characters."},
};

const uiText aboutCaption = {"О программе", "About"};
const uiText aboutLines[] = {
    {"Bukvaritsa для Windows", "Bukvaritsa for Windows"},
    {"", ""},
    {"Автономная программа для транслитерации текста без браузера и подключения к серверу.", "Standalone application for text transliteration without a browser or server connection."},
    {"", ""},
    {"Разработчик: команда Bukvaritsa", "Developer: the Bukvaritsa team"},
    {"Email: team@bukvaritsa.example.org", "Email: team@bukvaritsa.example.org"},
};

// The menu bar is the same in both languages.
const char* const menuLanguage = "Язык / Language";
const char* const menuHelp = "Справка / Help";
const char* const menuRussian = "Русский";
const char* const menuEnglish = "English";
const char* const menuFeatures = "Функционал программы";
const char* const menuAbout = "О программе";

std::string joinLines(std::span<const uiText> lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += pick(lines[i]);
    }
    return out;
}

// The selection index is kept, so a language switch keeps every setting.
void refillList(HWND list, std::span<const uiText> entries) {
    std::vector<const char*> items;
    for (const uiText& e : entries) items.push_back(pick(e));
    setComboItems(list, items, getComboSel(list));
}

std::string noticeText() {
    const std::string mode = selectedValue(hMode, modeValues);
    const std::string dir = selectedValue(hDirection, directionValues);
    const uiText* notice = &defaultNotice;
    if (dir == "reverse") notice = &reverseNotice;
    for (const auto& n : modeNotices)
        if (mode == n.Mode) notice = &n.Text;
    return pick(*notice);
}

}  // namespace

void applyLanguage() {
    for (const auto& c : controlTexts) setWindowText(*c.Control, pick(c.Text));
    refillList(hDirection, directionEntries);
    refillList(hMode, modeEntries);
    refillList(hDelimiter, delimiterEntries);
    refillList(hRegister, registerEntries);
}

void updateNotice() { setWindowText(hNotice, noticeText()); }

void setupMainMenu(HWND hwnd) {
    HMENU bar = procCreateMenu();
    HMENU help = procCreatePopupMenu();
    HMENU language = procCreatePopupMenu();
    if (!bar || !help || !language) return;
    procAppendMenuW(language, MF_STRING, idMenuRussian, utf16Ptr(menuRussian));
    procAppendMenuW(language, MF_STRING, idMenuEnglish, utf16Ptr(menuEnglish));
    procAppendMenuW(help, MF_STRING, idMenuFeatures, utf16Ptr(menuFeatures));
    procAppendMenuW(help, MF_STRING, idMenuAbout, utf16Ptr(menuAbout));
    procAppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(language), utf16Ptr(menuLanguage));
    procAppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), utf16Ptr(menuHelp));
    procSetMenu(hwnd, bar);
}

void showProgramFeatures() { messageBox(pick(featuresCaption), joinLines(featuresLines)); }

void showAboutProgram() { messageBox(pick(aboutCaption), joinLines(aboutLines)); }
