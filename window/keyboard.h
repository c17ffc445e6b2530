// Keyboard use of the main window: Tab between the controls and the menu's accelerators.
#pragma once
#include <windows.h>

// Puts the controls that take the focus into their Tab order (their order among the
// window's children). Run once the controls exist.
void applyTabOrder();
// The accelerator table of the menu commands, made at its first use; 0 if it cannot be made.
HACCEL menuAccelerators();
// Switching to another program and back, as a dialog does: the focused control is
// remembered when the window loses the activation (WM_ACTIVATE, WA_INACTIVE) and given the
// focus again when the window gets it back. restoreFocus is true when a control got it.
void rememberFocus();
bool restoreFocus();
// The message loop's step before TranslateMessage and DispatchMessageW: accelerators, Tab
// and Shift+Tab, then the dialog keys of the controls (Space on a button, the lists' keys).
// True when the message has been handled, and so must not be translated or dispatched.
bool handleKeyboard(MSG& message);
