// The window's state: the language's keys and the application-data folder.
#include "window/state.h"

#include "export/savefile.h"

std::string_view languageKey(uiLanguage language) { return languageValues[size_t(language)]; }

uiLanguage languageOfKey(std::string_view key) {
    return key == languageKey(uiLanguage::English) ? uiLanguage::English : uiLanguage::Russian;
}

std::string appDataFolder() { return environmentValue("APPDATA"); }
