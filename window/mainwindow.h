// The main window's creation: its class, icon, controls and layout, and its procedure.
#pragma once
#include <windows.h>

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

