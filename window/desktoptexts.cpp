// The desktop parts' texts: both languages on one line.
#include "window/desktoptexts.h"

#include "stats/uitext.h"
#include "window/state.h"

namespace {

// Holds the desktop texts in Russian and English and picks one by currentLang at each call, so a
// language switch shows the next time a text is asked for. Fixed texts are found by id in a table;
// the two messages with a variable part are templates whose placeholder is filled in after the
// language is picked.
struct textRow {
    desktopText Id;
    uiText Text;
};
// Rows are found by Id, not by position, so their order is free; of two rows with the same Id the
// first would win.
const textRow desktopTexts[] = {
    {desktopText::trayTip,              {"Bukvaritsa — транслитерация", "Bukvaritsa — transliteration"}},
    {desktopText::trayShow,             {"Показать окно", "Show the window"}},
    {desktopText::trayAuto,             {"Буфер обмена: по алфавиту текста", "Clipboard: by the text's alphabet"}},
    {desktopText::trayForward,          {"Буфер обмена: с русского на латиницу", "Clipboard: Russian to Latin"}},
    {desktopText::trayReverse,          {"Буфер обмена: с латиницы на русский", "Clipboard: Latin to Russian"}},
    {desktopText::trayHotkeys,          {"Горячие клавиши…", "Hotkeys…"}},
    {desktopText::trayStartWithWindows, {"Запускать вместе с Windows", "Start with Windows"}},
    {desktopText::trayKeepRunning,      {"Не закрывать при закрытии окна", "Keep running when the window is closed"}},
    {desktopText::trayExit,             {"Выход", "Exit"}},
    {desktopText::dialogTitle,          {"Горячие клавиши", "Hotkeys"}},
    {desktopText::dialogAuto,           {"По алфавиту выделенного текста:", "By the selection's alphabet:"}},
    {desktopText::dialogForward,        {"С русского на латиницу:", "Russian to Latin:"}},
    {desktopText::dialogReverse,        {"С латиницы на русский:", "Latin to Russian:"}},
    {desktopText::dialogHint,           {"Выделите текст в любой программе и нажмите клавишу: он будет заменён.",
                                         "Select text in any program and press the key: it is replaced."}},
    {desktopText::dialogOk,             {"ОК", "OK"}},
    {desktopText::dialogCancel,         {"Отмена", "Cancel"}},
    {desktopText::dialogUnusable,       {"Клавиша нужна с Ctrl, Alt или Win (F1–F24 можно и без них).",
                                         "A key needs Ctrl, Alt or Win (F1–F24 may go without)."}},
    {desktopText::dialogRepeated,       {"У каждого действия должна быть своя клавиша.", "Each action needs a key of its own."}},
    {desktopText::nothingSelected,      {"Ничего не выделено: текст не заменён.", "Nothing was selected: no text was replaced."}},
    {desktopText::clipboardHasNoText,   {"В буфере обмена нет текста.", "The clipboard holds no text."}},
    {desktopText::clipboardBusy,        {"Буфер обмена занят другой программой.", "Another program is using the clipboard."}},
    {desktopText::convertedInPlace,     {"Текст в буфере обмена преобразован.", "The clipboard's text has been converted."}},
};

// The placeholder must be spelled the same in both languages and in the call to filled. With keys
// "Ctrl+F9" the English text becomes "Ctrl+F9 is held by another program".
const uiText keyTaken = {"%keys занята другой программой", "%keys is held by another program"};
const uiText clipboardLost = {"Буфер обмена восстановлен, кроме: %formats", "The clipboard was put back except: %formats"};

}  // namespace

const char* desktopString(desktopText t) {
    for (const textRow& r : desktopTexts)
        if (r.Id == t) return pick(r.Text, languageKey(currentLang));
    // Reached when an id has no row. The pointer is still not null, which actionWithKey relies on
    // when it builds a std::string from it.
    return "";
}

std::string keyTakenText(std::string_view keys) { return filled(pick(keyTaken, languageKey(currentLang)), {{"%keys", keys}}); }

std::string actionWithKey(desktopText action, std::string_view keys) {
    std::string text = desktopString(action);
    // A Windows menu sets what follows the tab in a column of its own, as with shortcuts. Without
    // a key no tab is added, so the entry is the plain text.
    if (!keys.empty()) text += "\t" + std::string(keys);
    return text;
}

// formats is inserted as it comes, already joined into one string: "CF_PALETTE" gives "The
// clipboard was put back except: CF_PALETTE".
std::string clipboardLostText(std::string_view formats) {
    return filled(pick(clipboardLost, languageKey(currentLang)), {{"%formats", formats}});
}
