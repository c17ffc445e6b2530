// The window's texts beyond the control table's, both languages on one line, and
// applyLanguage/updateNotice/the menu.
#include "window/texts.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/pipeline.h"
#include "engine/schemes/schemes.h"
#include "stats/uitext.h"
#include "window/controls.h"
#include "window/controltable.h"
#include "window/state.h"
#include "window/win32api.h"

#ifndef BUKVARITSA_VERSION
// Stands in when the build does not define the version. It has to stay a string literal, because
// showAboutProgram passes it as the text that fills %version.
#define BUKVARITSA_VERSION "unknown"
#endif

namespace {

// Reads currentLang at the call, so a pointer kept across a language switch still shows the
// language before. The :: reaches the two-argument pick that this one hides.
const char* pick(const uiText& t) { return ::pick(t, languageKey(currentLang)); }

// One entry per key of the setting value lists, in their order.
const uiText directionEntries[] = {
    {"↔ Русский → латиница", "↔ Russian → Latin"},   // forward
    {"↔ Латиница → русский", "↔ Latin → Russian"},   // reverse
    {"↔ Латиница → русский (по словам)", "↔ Latin → Russian (by words)"},   // reverse-words
};
// The mode list, a sign (if any) before a mode's name.
const std::vector<uiText>& modeList() {
    // Owns the joined strings that the list below points into, so both are static. The names lie
    // flat, Russian then English for each mode: mode 0 takes places 0 and 1, mode 3 takes 6 and 7.
    // An empty Sign leaves the name alone, without a leading space.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const modeRecord& m : modeTable)
            for (const char* name : {m.NameRu, m.NameEn}) all.push_back(*m.Sign ? std::string(m.Sign) + " " + name : name);
        return all;
    }();
    // Built after names is complete: a pointer taken while that vector still grew could be left
    // dangling when its strings moved. As both are filled once, a change to modeTable at run time
    // would not show.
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

// These catch a missing or extra entry but not a wrong order: two swapped entries still compile,
// and the user would then pick one setting and get the other. The mode list needs no such check,
// being built from modeTable itself.
static_assert(std::size(directionEntries) == directionValues.size());
static_assert(std::size(delimiterEntries) == delimiterValues.size());
static_assert(std::size(registerEntries) == registerValues.size());

const uiText defaultNotice = {"Выберите режим и начните вводить текст.", "Select a mode and start typing."};
const uiText reverseNotice = {"Обратная транслитерация может быть неоднозначной.", "Reverse transliteration may be ambiguous."};
const uiText wordsNotice = {"По словам: словарь выбирает русское слово, латинские слова остаются.",
                            "By words: a dictionary picks the Russian word; Latin words stay."};
const uiText featuresCaption = {"Функционал программы", "Program features"};
// An empty pair becomes a blank line in joinLines. The shortcuts and folder are plain text, not
// read from the settings, so a change to them must be repeated here in both languages.
const uiText featuresLines[] = {
    {"Bukvaritsa — программа для быстрой транслитерации текста.", "Bukvaritsa is a fast text transliteration application."},
    {"", ""},
    {"Функционал:", "Features:"},
    {"• транслитерация с русского на латиницу и обратно;", "• transliteration from Russian to Latin and back;"},
    {"• обратно на русский по словам: словарь выбирает каждое слово, латинские слова остаются; режим «Неформальная латиница» читает все обычные написания;",
     "• back to Russian by words: a dictionary picks each word and Latin words stay; the Informal Latin mode reads every common spelling;"},
    {"• режимы: SEO, ГОСТ, ISO 9, научная система, авиабилеты, МВД/ICAO, телеграмма и ФИО;", "• modes: SEO, GOST, ISO 9, scientific, airline tickets, MVD/ICAO, telegram and full names;"},
    {"• выбор разделителя: пробел, дефис, подчёркивание или свой вариант;", "• delimiter selection: space, hyphen, underscore or custom delimiter;"},
    {"• редактируемый режим «Свой вариант»: можно менять пары символов, например ж=zh или я=ya;", "• editable Custom variant: change symbol pairs like ж=zh or я=ya;"},
    {"• изменение регистра результата;", "• result case conversion;"},
    {"• копирование результата в буфер обмена;", "• copy result to clipboard;"},
    {"• сохранение результата в TXT-файл;", "• save result as a TXT file;"},
    {"• статистика символов, строк, замен и пропусков;", "• statistics for characters, lines, replacements and skipped characters;"},
    {"• язык, направление, режим, разделители, регистр, свой вариант и место окна запоминаются в settings.json, рядом с stats.json в папке %APPDATA%\\Bukvaritsa;",
     "• the language, direction, mode, delimiters, case, Custom variant and the window's place are remembered in settings.json, beside stats.json in the folder %APPDATA%\\Bukvaritsa;"},
    {"• горячие клавиши в любой программе: выделите текст и нажмите Ctrl+Shift+F12 (по алфавиту текста), Ctrl+Shift+F11 (на латиницу) или Ctrl+Shift+F10 (на русский);",
     "• hotkeys in any program: select text and press Ctrl+Shift+F12 (by the text's alphabet), Ctrl+Shift+F11 (to Latin) or Ctrl+Shift+F10 (to Russian);"},
    {"• счётчик транслитераций и переведённых символов на устройстве.", "• local counter for transliterations and translated characters."},
};

const uiText aboutCaption = {"О программе", "About"};
// The version is the project's, as the command-line tool's --version prints it.
const uiText aboutLines[] = {
    {"Bukvaritsa для Windows", "Bukvaritsa for Windows"},
    {"Версия %version", "Version %version"},
    {"", ""},
    {"Автономная программа для транслитерации текста без браузера и подключения к серверу.", "Standalone application for text transliteration without a browser or server connection."},
    {"", ""},
    {"Разработчик: команда Bukvaritsa", "Developer: the Bukvaritsa team"},
    {"Email: team@bukvaritsa.example.org", "Email: team@bukvaritsa.example.org"},
};

const uiText titleText = {"Bukvaritsa — транслитерация", "Bukvaritsa — transliteration"};

// The menu bar, with an access key in every item (after "&") and, after a tab, the key that
// runs the item. The languages are named in their own words, so that anyone finds their own;
// the Russian bar also names its language menu in English, for a user who reads no Russian.
const uiText menuFile = {"&Файл", "&File"};
// Windows only draws what follows the tab, it does not make the key work. The key named here has
// to agree with the one the program really handles.
const uiText menuOpen = {"&Открыть…\tCtrl+O", "&Open…\tCtrl+O"};
const uiText menuSaveAs = {"Сохранить &как…\tCtrl+Shift+S", "Save &as…\tCtrl+Shift+S"};
const uiText menuExit = {"В&ыход\tAlt+F4", "E&xit\tAlt+F4"};
const uiText menuLanguage = {"&Язык / Language", "&Language"};
const uiText menuHelp = {"&Справка", "&Help"};
const uiText menuRussian = {"&Русский", "&Русский"};
const uiText menuEnglish = {"&English", "&English"};
const uiText menuFeatures = {"&Функционал программы\tF1", "Program &features\tF1"};
const uiText menuAbout = {"&О программе", "&About"};

// setupMainMenu tells a separator by the null Text, not by the Id.
struct menuItem {
    UINT_PTR Id;   // 0 for a separator
    const uiText* Text;
};
const menuItem fileItems[] = {{idMenuOpen, &menuOpen}, {idMenuSaveAs, &menuSaveAs}, {0, nullptr}, {idMenuExit, &menuExit}};
// setupMainMenu checks one of these as a radio choice over the id range from idMenuRussian to
// idMenuEnglish, so a further language needs an id inside that range. It also recognises this
// popup by the address of this array.
const menuItem languageItems[] = {{idMenuRussian, &menuRussian}, {idMenuEnglish, &menuEnglish}};
const menuItem helpItems[] = {{idMenuFeatures, &menuFeatures}, {idMenuAbout, &menuAbout}};
// The popups from left to right. Each span only refers to its array above, which therefore has to
// be static too.
const struct {
    const uiText* Text;
    std::span<const menuItem> Items;
} menuBar[] = {{&menuFile, fileItems}, {&menuLanguage, languageItems}, {&menuHelp, helpItems}};

// Opening and saving files.
const uiText openDialogText = {"Открыть текстовый файл", "Open a text file"};
const uiText saveAsDialogText = {"Сохранить результат как", "Save the result as"};
const uiText textFilesText = {"Текстовые файлы (*.txt)", "Text files (*.txt)"};
const uiText allFilesText = {"Все файлы (*.*)", "All files (*.*)"};
// The % names must be spelled alike in both languages and in the function that fills them, here
// openedFileNotice. Their order in the sentence is free, since they are filled by name.
const uiText openedText = {"Открыт файл %name (%encoding), %count", "Opened %name (%encoding), %count"};
const uiText openFailedText = {"Не удалось открыть файл %path:\r\n%reason", "Could not open the file %path:\r\n%reason"};
const uiText tooLargeText = {"Файл %name слишком большой для окна: %size. Окно открывает файлы до %limit МиБ, файлы любого размера преобразует bukvaritsa-cli.",
                             "The file %name is too large for the window: %size. The window opens files of up to %limit MiB; bukvaritsa-cli converts files of any size."};
const uiText notTextText = {"Файл %name не похож на текст: в нём есть нулевые символы. Всё равно открыть его?",
                            "The file %name does not look like text: it holds NUL characters. Open it anyway?"};
// The all-time counter found stats.json unusable and kept it under another name.
const uiText keptAsideText = {"Файл статистики не читался и сохранён как %name; счёт продолжается с нуля.",
                              "The statistics file could not be read and was kept as %name; counting starts from zero."};
// "12 345 символов" or "12,345 characters".
std::string counted(unsigned long long n, const nounForms& nouns) {
    const bool en = currentLang == uiLanguage::English;
    std::string digits = std::to_string(n), grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when a multiple of three digits is left, counting that
        // digit. In 12345 this holds at i = 2, where 5 - 2 = 3, giving 12,345. Without i > 0, a
        // number such as 123456 would begin with a separator.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += en ? ',' : ' ';
        grouped += digits[i];
    }
    return grouped + " " + nounFor(static_cast<long long>(n), nouns, languageKey(currentLang));
}

// The text in the window's language with its %fields filled.
std::string filled(const uiText& t, std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    // The values are views, so they need to live only until this call returns a string of its own.
    // That lets callers pass the result of counted() directly.
    return ::filled(pick(t), fields);
}

// The break goes before each line but the first, so the text has no trailing line break, and no
// lines give an empty string.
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
    // The selection is an argument, so it is read before setComboItems starts to replace the
    // entries. The index keeps its meaning because both languages list the same entries in the
    // same order.
    setComboItems(list, items, getComboSel(list));
}

// Picks the notice by letting later, more specific choices overwrite earlier ones, so the order of
// the tests is the priority. For a reading by words it goes from defaultNotice to wordsNotice,
// then to the mode's NoticeRu pair if set, then to its WordsNoticeRu pair if set.
std::string noticeText() {
    const std::string mode = selectedValue(hMode, modeValues);
    // A value that findDirection does not know counts as forward, which leaves the default notice
    // or the mode's own.
    const directionKind dir = findDirection(selectedValue(hDirection, directionValues)).value_or(directionKind::Forward);
    const uiText* notice = &defaultNotice;
    if (dir == directionKind::Reverse) notice = &reverseNotice;
    if (dir == directionKind::ReverseWords) notice = &wordsNotice;
    // A mode's own notice wins over the reverse notice, and its notice for the reading by
    // words over both.
    const modeRecord& m = modeFor(mode);
    // notice may point at own or ownWords, so both stay in the function's scope, not inside the
    // ifs, until the return has copied the text into a string.
    const uiText own{m.NoticeRu, m.NoticeEn};
    // Applies in the forward direction too. The Russian pointer alone decides, so a mode's row
    // should fill both languages or neither.
    if (m.NoticeRu) notice = &own;
    const uiText ownWords{m.WordsNoticeRu, m.WordsNoticeEn};
    if (dir == directionKind::ReverseWords && m.WordsNoticeRu) notice = &ownWords;
    return pick(*notice);
}

}  // namespace

const char* windowTitle() { return pick(titleText); }

// Set currentLang first, as each text is picked anew from it. The menu bar and the notice for the
// current selection are not rebuilt here: setupMainMenu and updateNotice do that.
void applyLanguage() {
    if (mainWindow) setWindowText(mainWindow, windowTitle());
    for (const controlRow& c : controlTable()) {
        // A row without a Russian text is skipped, so the control keeps what it shows. The same
        // goes for the tooltip below.
        if (c.Text.Ru) setWindowText(*c.Handle, pick(c.Text));
        if (c.ToolTip.Ru) setToolTip(*c.Handle, pick(c.ToolTip));
    }
    refillList(hDirection, directionEntries);
    refillList(hMode, modeList());
    refillList(hDelimiter, delimiterEntries);
    refillList(hRegister, registerEntries);
}

// Keeps no state: it reads both lists and the language at the call, so it has to run again after
// any of them changes.
void updateNotice() { setWindowText(hNotice, noticeText()); }

// Builds the whole new bar before touching the window, so when a menu cannot be created the window
// keeps the bar it had.
void setupMainMenu(HWND hwnd) {
    HMENU bar = procCreateMenu();
    if (!bar) return;
    for (const auto& popup : menuBar) {
        HMENU menu = procCreatePopupMenu();
        if (!menu) {
            // Destroying the bar also destroys the popups already attached to it, so an early
            // return leaks none of them.
            procDestroyMenu(bar);
            return;
        }
        for (const menuItem& item : popup.Items) {
            if (item.Text)
                procAppendMenuW(menu, MF_STRING, item.Id, utf16Ptr(pick(*item.Text)));
            else
                procAppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
        // The language in use is checked, as a radio choice.
        if (popup.Items.data() == languageItems)
            procCheckMenuRadioItem(menu, UINT(idMenuRussian), UINT(idMenuEnglish),
                                   UINT(currentLang == uiLanguage::English ? idMenuEnglish : idMenuRussian), MF_BYCOMMAND);
        // From here the popup belongs to the bar and must not be destroyed on its own.
        procAppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), utf16Ptr(pick(*popup.Text)));
    }
    // The bar of the language before, if any, goes with its popups.
    HMENU old = procGetMenu(hwnd);
    // SetMenu does not destroy the bar it replaces. The old handle is therefore fetched before
    // this call and destroyed after it, once the window no longer uses it.
    procSetMenu(hwnd, bar);
    if (old) procDestroyMenu(old);
}

void showProgramFeatures() { messageBox(pick(featuresCaption), joinLines(featuresLines)); }

void showAboutProgram() {
    // The joined lines are already in one language, so they go to the global filled, not to the
    // one above that takes a uiText.
    messageBox(pick(aboutCaption), ::filled(joinLines(aboutLines), {{"%version", BUKVARITSA_VERSION}}));
}

std::string openedFileNotice(std::string_view name, std::string_view encoding, unsigned long long characters) {
    return filled(openedText, {{"%name", name}, {"%encoding", encoding}, {"%count", counted(characters, characterNouns)}});
}

std::string openFailedMessage(std::string_view path, std::string_view reason) {
    return filled(openFailedText, {{"%path", path}, {"%reason", reason}});
}

std::string fileTooLargeMessage(std::string_view name, unsigned long long bytes, unsigned long long limit) {
    // The limit comes in bytes and is shown in whole MiB, rounded down: 67108864 gives 64, and
    // 1572864 (one and a half MiB) gives 1.
    const std::string mebibytes = std::to_string(limit >> 20);
    return filled(tooLargeText, {{"%name", name}, {"%size", counted(bytes, byteNouns)}, {"%limit", mebibytes}});
}

std::string keptAsideNotice(std::string_view name) { return filled(keptAsideText, {{"%name", name}}); }

std::string notTextQuestion(std::string_view name) { return filled(notTextText, {{"%name", name}}); }

// These four follow the language at the call, so ask for them each time a dialog opens.
const char* openDialogTitle() { return pick(openDialogText); }
const char* saveAsDialogTitle() { return pick(saveAsDialogText); }
const char* textFilesFilter() { return pick(textFilesText); }
const char* allFilesFilter() { return pick(allFilesText); }
