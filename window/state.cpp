// The window's state: the one definition of each handle, font, brush and flag.
#include "window/state.h"

#include "export/savefile.h"

HINSTANCE hInstance = nullptr;
HWND mainWindow = nullptr;

HWND hTitle, hEdition, hSubtitle, hHint;
HWND hGroupSource, hGroupResult, hBtnClearSource, hText1, hBtnClearResult, hBtnCopy, hBtnSave, hText2, hBtnSwap;
HWND hGroupSettings, hLblDirection, hDirection, hLblMode, hMode, hLblDelimiter, hDelimiter;
HWND hLblCustomDelimiter, hCustomDelimiter, hLblRegister, hRegister, hLblCustomMap, hCustomMap, hNotice;
HWND hGroupStats, hStatCurrent, hStatAllTime, hStatReplacements;

HFONT hFont, hBoldFont, hTitleFont;
HBRUSH hWhiteBrush, hWindowBrush, hPanelBrush, hSelectBrush, hStatsBrush;

uiLanguage currentLang = uiLanguage::Russian;
bool updating = false;

hotkeySettings desktopChoices;
std::array<bool, hotkeyActions.size()> hotkeyTaken{};

std::string_view languageKey(uiLanguage language) { return languageValues[size_t(language)]; }

uiLanguage languageOfKey(std::string_view key) {
    return key == languageKey(uiLanguage::English) ? uiLanguage::English : uiLanguage::Russian;
}

std::string appDataFolder() { return environmentValue("APPDATA"); }
