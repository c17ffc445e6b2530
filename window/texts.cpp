// Every text of the window, both languages on one line, and applyLanguage/updateNotice/the menu.
#include "window/texts.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/pipeline.h"
#include "engine/schemes.h"
#include "stats/uitext.h"
#include "window/controls.h"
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

// The whole mode list: the nine above, then every scheme with context tables by its name.
const std::vector<uiText>& modeList() {
    static const std::vector<uiText> list = [] {
        std::vector<uiText> all(std::begin(modeEntries), std::end(modeEntries));
        for (const contextScheme& s : contextSchemes()) all.push_back({s.NameRu, s.NameEn});
        return all;
    }();
    return list;
}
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
static_assert(std::size(modeEntries) == 9);
static_assert(std::size(delimiterEntries) == delimiterValues.size());
static_assert(std::size(registerEntries) == registerValues.size());

const uiText defaultNotice = {"Выберите режим и начните вводить текст.", "Select a mode and start typing."};
const uiText reverseNotice = {"Обратная транслитерация может быть неоднозначной.", "Reverse transliteration may be ambiguous."};
// A mode's own notice wins over the reverse notice.
const struct {
    const char* Mode;
    uiText Text;
} modeNotices[] = {
    {"gost",       {"ГОСТ 7.79-2000, система Б. Ї, Ђ и др. — по стандарту.", "GOST 7.79-2000, system B. Ї, Ђ etc.: by the standard."}},
    {"iso9",       {"ISO 9:1995, с диакритикой. Ї, Ђ и др. — по стандарту.", "ISO 9:1995, with diacritics. Ї, Ђ etc.: by the standard."}},
    {"scientific", {"Научная транслитерация. Ї, Ђ и др. — как у славистов.", "Scholarly transliteration. Ї, Ђ etc.: as Slavists write them."}},
    {"fio",        {"ФИО по нормам ICAO. Ї, Ђ и др. — по ICAO.", "Full names by ICAO rules. Ї, Ђ etc.: by ICAO."}},
    {"mvd",      {"Документный вариант по нормам ICAO/МВД. Ї, Ђ и др. — по ICAO.", "Document-oriented variant based on ICAO/MVD rules. Ї, Ђ etc.: by ICAO."}},
    {"custom",   {"Свой вариант: меняйте пары справа, например ж=zh. Пересчёт после паузы.", "Custom variant: edit pairs like ж=zh. Recalculation starts after a pause."}},
    {"airline",  {"Для билетов сверяйте написание с документом. Ї, Ђ и др. — по ICAO.", "For tickets, verify spelling against the document. Ї, Ђ etc.: by ICAO."}},
    {"telegram", {"Телеграмма выводится заглавными буквами. Ї, Ђ и др. — простой латиницей.", "Telegram mode outputs uppercase text. Ї, Ђ etc.: plain Latin."}},
    {"wikipedia",      {"Википедия: англоязычные статьи о России. Ї, Ђ и др. — простой латиницей.", "Wikipedia: English-language articles about Russia. Ї, Ђ etc.: plain Latin."}},
    {"bgn-pcgn",       {"BGN/PCGN: географические названия в США и Великобритании. Ї, Ђ и др. — по стандарту.", "BGN/PCGN: place names for the US and UK governments. Ї, Ђ etc.: by the standard."}},
    {"bgn-pcgn-alt",   {"BGN/PCGN без ë и точек: для простого набора. Ї, Ђ и др. — простой латиницей.", "BGN/PCGN without ë and dots: for plain typing. Ї, Ђ etc.: plain Latin."}},
    {"ala-lc",         {"ALA-LC: библиотечные каталоги и научные ссылки. Ї, Ђ и др. — по стандарту.", "ALA-LC: library catalogues and academic references. Ї, Ђ etc.: by the standard."}},
    {"ala-lc-alt",     {"ALA-LC без диакритики: каталоги без особых знаков. Ї, Ђ и др. — простой латиницей.", "ALA-LC without diacritics: catalogues in plain letters. Ї, Ђ etc.: plain Latin."}},
    {"bs-2979",        {"BS 2979: британские издательства и библиотеки. Ї, Ђ и др. — по стандарту.", "BS 2979: British publishers and libraries. Ї, Ђ etc.: by the standard."}},
    {"bs-2979-alt",    {"BS 2979 без диакритики: британские издания в простых буквах. Ї, Ђ и др. — простой латиницей.", "BS 2979 without diacritics: British publications in plain letters. Ї, Ђ etc.: plain Latin."}},
    {"ungegn-1987",    {"ООН: географические названия на картах мира. Ї, Ђ и др. — по стандарту.", "UN: place names on maps of the world. Ї, Ђ etc.: by the standard."}},
    {"gost-16876",     {"ГОСТ 16876-71: советская документация и библиотеки. Ї, Ђ и др. — простой латиницей.", "GOST 16876-71: Soviet documentation and libraries. Ї, Ђ etc.: plain Latin."}},
    {"gost-16876-alt", {"ГОСТ 16876-71, таблица без диакритики: телеграф и ЭВМ. Ї, Ђ и др. — простой латиницей.", "GOST 16876-71, the table without diacritics: telegraph and computers. Ї, Ђ etc.: plain Latin."}},
    {"gost-52290",     {"ГОСТ Р 52290: дорожные знаки и указатели. Ї, Ђ и др. — простой латиницей.", "GOST R 52290: road signs and direction signs. Ї, Ђ etc.: plain Latin."}},
    {"gost-52535",     {"ГОСТ Р 52535: удостоверения личности и карты. Ї, Ђ и др. — простой латиницей.", "GOST R 52535: identity cards. Ї, Ђ etc.: plain Latin."}},
    {"gost-7034",      {"ГОСТ Р 7.0.34: упрощённая транслитерация в библиографии. Ї, Ђ и др. — простой латиницей.", "GOST R 7.0.34: simplified transliteration in bibliographies. Ї, Ђ etc.: plain Latin."}},
    {"iso9-1954",      {"ISO/R 9:1954: старые международные библиографии. Ї, Ђ и др. — простой латиницей.", "ISO/R 9:1954: older international bibliographies. Ї, Ђ etc.: plain Latin."}},
    {"iso9-1968",      {"ISO/R 9:1968: международные библиографии и каталоги. Ї, Ђ и др. — простой латиницей.", "ISO/R 9:1968: international bibliographies and catalogues. Ї, Ђ etc.: plain Latin."}},
    {"iso9-1968-alt",  {"ISO/R 9:1968, вариант для английских текстов. Ї, Ђ и др. — простой латиницей.", "ISO/R 9:1968, the variant for English texts. Ї, Ђ etc.: plain Latin."}},
    {"mosmetro",       {"Московское метро: схемы и указатели станций. Ї, Ђ и др. — простой латиницей.", "Moscow Metro: maps and station signs. Ї, Ђ etc.: plain Latin."}},
    {"mvd-310",        {"МВД 310: загранпаспорта 1997–2010 годов. Ї, Ђ и др. — простой латиницей.", "MVD 310: passports of 1997–2010. Ї, Ђ etc.: plain Latin."}},
    {"mvd-310-fr",     {"МВД 310, французский вариант: документы для франкоязычных стран. Ї, Ђ и др. — простой латиницей.", "MVD 310, French form: documents for French-speaking countries. Ї, Ђ etc.: plain Latin."}},
    {"mvd-782",        {"МВД 782: загранпаспорта 2000-х годов. Ї, Ђ и др. — простой латиницей.", "MVD 782: passports of the 2000s. Ї, Ђ etc.: plain Latin."}},
    {"yandex-maps",    {"Яндекс Карты: названия улиц и мест на карте. Ї, Ђ и др. — простой латиницей.", "Yandex Maps: street and place names on the map. Ї, Ђ etc.: plain Latin."}},
    {"yandex-money",   {"Яндекс Деньги: имена на банковских картах. Ї, Ђ и др. — простой латиницей.", "Yandex Money: names on bank cards. Ї, Ђ etc.: plain Latin."}},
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

// The menu bar is the same in both languages. After a tab, the key that runs the item.
const char* const menuFile = "Файл / File";
const char* const menuOpen = "Открыть… / Open…\tCtrl+O";
const char* const menuSaveAs = "Сохранить как… / Save as…\tCtrl+Shift+S";
const char* const menuExit = "Выход / Exit\tAlt+F4";
const char* const menuLanguage = "Язык / Language";
const char* const menuHelp = "Справка / Help";
const char* const menuRussian = "Русский";
const char* const menuEnglish = "English";
const char* const menuFeatures = "Функционал программы\tF1";
const char* const menuAbout = "О программе";

// Opening and saving files.
const uiText openDialogText = {"Открыть текстовый файл", "Open a text file"};
const uiText saveAsDialogText = {"Сохранить результат как", "Save the result as"};
const uiText textFilesText = {"Текстовые файлы (*.txt)", "Text files (*.txt)"};
const uiText allFilesText = {"Все файлы (*.*)", "All files (*.*)"};
const uiText openedText = {"Открыт файл %name (%encoding), %count", "Opened %name (%encoding), %count"};
const uiText openFailedText = {"Не удалось открыть файл %path:\r\n%reason", "Could not open the file %path:\r\n%reason"};
const uiText tooLargeText = {"Файл %name слишком большой: %size. Открываются файлы не больше 64 МиБ.",
                             "The file %name is too large: %size. Files of up to 64 MiB can be opened."};
const uiText notTextText = {"Файл %name не похож на текст: в нём есть нулевые символы. Всё равно открыть его?",
                            "The file %name does not look like text: it holds NUL characters. Open it anyway?"};
// Russian counts take one of three forms: 1 символ, 2 символа, 5 символов.
const struct {
    const char* One;
    const char* Few;
    const char* Many;
    const char* EnOne;
    const char* EnMany;
} characterWords = {"символ", "символа", "символов", "character", "characters"},
  byteWords = {"байт", "байта", "байт", "byte", "bytes"};

// "12 345 символов" or "12,345 characters".
std::string counted(unsigned long long n, const decltype(characterWords)& words) {
    const bool en = currentLang == "en";
    std::string digits = std::to_string(n), grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += en ? ',' : ' ';
        grouped += digits[i];
    }
    const char* word = words.Many;
    if (en) {
        word = n == 1 ? words.EnOne : words.EnMany;
    } else if (n % 10 == 1 && n % 100 != 11) {
        word = words.One;
    } else if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14)) {
        word = words.Few;
    }
    return grouped + " " + word;
}

// The text in the window's language with its %fields filled.
std::string filled(const uiText& t, std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    return ::filled(pick(t), fields);
}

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
    refillList(hMode, modeList());
    refillList(hDelimiter, delimiterEntries);
    refillList(hRegister, registerEntries);
}

void updateNotice() { setWindowText(hNotice, noticeText()); }

void setupMainMenu(HWND hwnd) {
    HMENU bar = procCreateMenu();
    HMENU help = procCreatePopupMenu();
    HMENU language = procCreatePopupMenu();
    HMENU file = procCreatePopupMenu();
    if (!bar || !help || !language || !file) return;
    procAppendMenuW(file, MF_STRING, idMenuOpen, utf16Ptr(menuOpen));
    procAppendMenuW(file, MF_STRING, idMenuSaveAs, utf16Ptr(menuSaveAs));
    procAppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    procAppendMenuW(file, MF_STRING, idMenuExit, utf16Ptr(menuExit));
    procAppendMenuW(language, MF_STRING, idMenuRussian, utf16Ptr(menuRussian));
    procAppendMenuW(language, MF_STRING, idMenuEnglish, utf16Ptr(menuEnglish));
    procAppendMenuW(help, MF_STRING, idMenuFeatures, utf16Ptr(menuFeatures));
    procAppendMenuW(help, MF_STRING, idMenuAbout, utf16Ptr(menuAbout));
    procAppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), utf16Ptr(menuFile));
    procAppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(language), utf16Ptr(menuLanguage));
    procAppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), utf16Ptr(menuHelp));
    procSetMenu(hwnd, bar);
}

void showProgramFeatures() { messageBox(pick(featuresCaption), joinLines(featuresLines)); }

void showAboutProgram() { messageBox(pick(aboutCaption), joinLines(aboutLines)); }

std::string openedFileNotice(std::string_view name, std::string_view encoding, unsigned long long characters) {
    return filled(openedText, {{"%name", name}, {"%encoding", encoding}, {"%count", counted(characters, characterWords)}});
}

std::string openFailedMessage(std::string_view path, std::string_view reason) {
    return filled(openFailedText, {{"%path", path}, {"%reason", reason}});
}

std::string fileTooLargeMessage(std::string_view name, unsigned long long bytes) {
    return filled(tooLargeText, {{"%name", name}, {"%size", counted(bytes, byteWords)}});
}

std::string notTextQuestion(std::string_view name) { return filled(notTextText, {{"%name", name}}); }

const char* openDialogTitle() { return pick(openDialogText); }
const char* saveAsDialogTitle() { return pick(saveAsDialogText); }
const char* textFilesFilter() { return pick(textFilesText); }
const char* allFilesFilter() { return pick(allFilesText); }
