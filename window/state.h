// The window's state, which every part of the window reads: the handles of the main window
// and its controls, their fonts and brushes, the ids and timers, and the window's settings
// and flags. A leaf: it includes nothing of the window's own.
#pragma once
#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "desktop/hotkeysettings.h"

// Control and menu identifiers; labels and group boxes have the id 0.
constexpr UINT_PTR idText1 = 1001;
constexpr UINT_PTR idText2 = 1002;
constexpr UINT_PTR idDirection = 1003;
constexpr UINT_PTR idMode = 1004;
constexpr UINT_PTR idDelimiter = 1005;
constexpr UINT_PTR idRegister = 1006;
constexpr UINT_PTR idClear1 = 1007;
constexpr UINT_PTR idClear2 = 1008;
constexpr UINT_PTR idCopy = 1009;
constexpr UINT_PTR idSave = 1010;
constexpr UINT_PTR idNotice = 1012;
constexpr UINT_PTR idCustomDelimiter = 1013;
constexpr UINT_PTR idCustomMap = 1014;
constexpr UINT_PTR idSwap = 1015;
constexpr UINT_PTR idMenuFeatures = 2001;
constexpr UINT_PTR idMenuAbout = 2002;
constexpr UINT_PTR idMenuRussian = 2003;
constexpr UINT_PTR idMenuEnglish = 2004;
// The File menu and the quick save's shortcut, which has no menu item of its own.
constexpr UINT_PTR idMenuOpen = 2101;
constexpr UINT_PTR idMenuSaveAs = 2102;
constexpr UINT_PTR idMenuExit = 2103;
constexpr UINT_PTR idQuickSaveKey = 2104;

constexpr UINT_PTR timerStats = 1;
constexpr UINT_PTR timerCustomMap = 2;
constexpr UINT_PTR timerSettings = 3;
constexpr UINT_PTR timerPasteTaken = 4;   // the hotkeys' paste, put back if nobody takes it

// One definition each, here: a new control's handle is one more name on these lines.
inline HINSTANCE hInstance = nullptr;
inline HWND mainWindow = nullptr;

inline HWND hTitle, hEdition, hSubtitle, hHint;
inline HWND hGroupSource, hGroupResult, hBtnClearSource, hText1, hBtnClearResult, hBtnCopy, hBtnSave, hText2, hBtnSwap;
inline HWND hGroupSettings, hLblDirection, hDirection, hLblMode, hMode, hLblDelimiter, hDelimiter;
inline HWND hLblCustomDelimiter, hCustomDelimiter, hLblRegister, hRegister, hLblCustomMap, hCustomMap, hNotice;
inline HWND hGroupStats, hStatCurrent, hStatAllTime, hStatReplacements;

inline HFONT hFont, hBoldFont, hTitleFont;
inline HBRUSH hWhiteBrush, hWindowBrush, hPanelBrush, hSelectBrush, hStatsBrush;

// The interface's language, in the order of desktop/settings.h's languageValues.
enum class uiLanguage { Russian, English };
inline uiLanguage currentLang = uiLanguage::Russian;
// The language's key as settings.json stores it and as the portable core's texts take it
// ("ru", "en", the command-line tool's --lang), and the language of a stored key.
std::string_view languageKey(uiLanguage language);
uiLanguage languageOfKey(std::string_view key);
// Raised only while the program itself writes into the source or result box.
inline bool updating = false;

// The keys and the two tray choices, as read at start and changed since.
inline hotkeySettings desktopChoices;
// Per action: its key is held by another program (or the system), so it does nothing.
inline std::array<bool, hotkeyActions.size()> hotkeyTaken{};

// The folder under which stats.json and settings.json live: APPDATA, or empty for the
// working directory.
std::string appDataFolder();
