// The main window: process-wide state, the controls, the icon and the window's creation.
#pragma once
#include <windows.h>

#include <string>

#include "stats/counter.h"
#include "window/controls.h"
#include "window/conversion.h"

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

extern HINSTANCE hInstance;
extern HWND mainWindow;

extern HWND hTitle, hEdition, hSubtitle, hHint;
extern HWND hGroupSource, hGroupResult, hBtnClearSource, hText1, hBtnClearResult, hBtnCopy, hBtnSave, hText2, hBtnSwap;
extern HWND hGroupSettings, hLblDirection, hDirection, hLblMode, hMode, hLblDelimiter, hDelimiter;
extern HWND hLblCustomDelimiter, hCustomDelimiter, hLblRegister, hRegister, hLblCustomMap, hCustomMap, hNotice;
extern HWND hGroupStats, hStatCurrent, hStatAllTime, hStatReplacements;

extern HFONT hFont, hBoldFont, hTitleFont;
extern HBRUSH hWhiteBrush, hWindowBrush, hPanelBrush, hSelectBrush, hStatsBrush;

extern std::string currentLang;
extern allTimeStats stats;
extern std::string lastSignature;
// Raised only while the program itself writes into the source or result box.
extern bool updating;

// Writes the application icon to the temporary folder and loads it at the system's default
// size, for the window class; 0 when there is none.
HICON loadAppIcon();
// Gives the main window its own big and small icons from that file, at the sizes for its
// DPI, and destroys those they replace (at creation and on a change of DPI).
void setWindowIcons();
// Takes the window's own icons back and destroys them, as the window is destroyed.
void freeWindowIcons();
void createControls(HWND hwnd);
LRESULT CALLBACK wndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Registers the class, loads the icon and creates the main window; shows it only when
// asked, so that tests can drive a hidden one. Returns 0 when no window was created.
HWND createMainWindow(bool show);
// Puts every control where its row of the control table and the window's present size and
// DPI place it.
void layOutControls();
// The window moved to a monitor of another DPI: new fonts, the system's suggested
// rectangle, and the controls laid out again.
void changeDpi(UINT dpi, const RECT& suggested);
// The smallest size the window can be dragged to (WM_GETMINMAXINFO).
void limitWindowSize(MINMAXINFO& limits);

// How a control of the table is painted: its text colour, its background brush (the
// window's when that brush is missing) and the background mode of its text (0: the
// control's own).
struct controlColours {
    COLORREF Text;
    HBRUSH* Brush;
    int BkMode;
};
// The colours for a WM_CTLCOLOR* message msg from control: those of its row in the control
// table, or those of its kind for a control outside the table (an opened drop-down list, a
// read-only edit box, which sends WM_CTLCOLORSTATIC).
controlColours coloursOf(UINT msg, HWND control);

// The folder under which stats.json lives: APPDATA, or empty for the working directory.
std::string appDataFolder();
