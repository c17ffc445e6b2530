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
// The mode list, a sign (if any) before a mode's name.
const std::vector<uiText>& modeList() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const modeRecord& m : modeTable)
            for (const char* name : {m.NameRu, m.NameEn}) all.push_back(*m.Sign ? std::string(m.Sign) + " " + name : name);
        return all;
    }();
    static const std::vector<uiText> list = [] {
        std::vector<uiText> all;
        for (size_t i = 0; i < modeCount; ++i) all.push_back({names[2 * i].c_str(), names[2 * i + 1].c_str()});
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
static_assert(std::size(delimiterEntries) == delimiterValues.size());
static_assert(std::size(registerEntries) == registerValues.size());

const uiText defaultNotice = {"Выберите режим и начните вводить текст.", "Select a mode and start typing."};
const uiText reverseNotice = {"Обратная транслитерация может быть неоднозначной.", "Reverse transliteration may be ambiguous."};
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
const uiText tooLargeText = {"Файл %name слишком большой для окна: %size. Окно открывает файлы до %limit МиБ, файлы любого размера преобразует bukvaritsa-cli.",
                             "The file %name is too large for the window: %size. The window opens files of up to %limit MiB; bukvaritsa-cli converts files of any size."};
const uiText notTextText = {"Файл %name не похож на текст: в нём есть нулевые символы. Всё равно открыть его?",
                            "The file %name does not look like text: it holds NUL characters. Open it anyway?"};
// The all-time counter found stats.json unusable and kept it under another name.
const uiText keptAsideText = {"Файл статистики не читался и сохранён как %name; счёт продолжается с нуля.",
                              "The statistics file could not be read and was kept as %name; counting starts from zero."};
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
    // A mode's own notice wins over the reverse notice.
    const modeRecord& m = modeFor(mode);
    const uiText own{m.NoticeRu, m.NoticeEn};
    if (m.NoticeRu) notice = &own;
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

std::string fileTooLargeMessage(std::string_view name, unsigned long long bytes, unsigned long long limit) {
    const std::string mebibytes = std::to_string(limit >> 20);
    return filled(tooLargeText, {{"%name", name}, {"%size", counted(bytes, byteWords)}, {"%limit", mebibytes}});
}

std::string keptAsideNotice(std::string_view name) { return filled(keptAsideText, {{"%name", name}}); }

std::string notTextQuestion(std::string_view name) { return filled(notTextText, {{"%name", name}}); }

const char* openDialogTitle() { return pick(openDialogText); }
const char* saveAsDialogTitle() { return pick(saveAsDialogText); }
const char* textFilesFilter() { return pick(textFilesText); }
const char* allFilesFilter() { return pick(allFilesText); }
