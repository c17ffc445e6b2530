// Keyboard use of the main window: Tab between the controls and the menu's accelerators.
#include "window/keyboard.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "window/controltable.h"
#include "window/state.h"
#include "window/win32api.h"

namespace {

// One row per shortcut; a new menu command with a shortcut is one more row.
const ACCEL acceleratorRows[] = {
//   flags      key     command
    {FVIRTKEY, VK_F1, WORD(idMenuFeatures)},
    {FVIRTKEY | FCONTROL, 'O', WORD(idMenuOpen)},
    {FVIRTKEY | FCONTROL, 'S', WORD(idQuickSaveKey)},
    {FVIRTKEY | FCONTROL | FSHIFT, 'S', WORD(idMenuSaveAs)},
};

HACCEL accelerators = nullptr;
// The control that had the focus when the window last lost the activation; 0 once it has
// the focus back.
HWND focusToRestore = nullptr;

HWND nextTabStop(HWND after) {
    for (HWND c = procGetWindow(after, GW_HWNDNEXT); c; c = procGetWindow(c, GW_HWNDNEXT))
        if (procGetWindowLongPtrW(c, GWL_STYLE) & WS_TABSTOP) return c;
    return nullptr;
}

bool keyDown(int key) { return (procGetKeyState(key) & 0x8000) != 0; }

// Tab and Shift+Tab as a dialog moves the focus; multi-line boxes would otherwise take
// the Tab as a character, and a plain window does not move the focus at all.
bool moveFocusOnTab(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    if (keyDown(VK_CONTROL) || keyDown(VK_MENU)) return false;
    if (message.hwnd != mainWindow && !procIsChild(mainWindow, message.hwnd)) return false;
    HWND focus = procGetFocus();
    if (focus != mainWindow && !procIsChild(mainWindow, focus)) focus = nullptr;
    HWND next = procGetNextDlgTabItem(mainWindow, focus == mainWindow ? nullptr : focus, keyDown(VK_SHIFT));
    if (!next) return true;
    procSetFocus(next);
    // A one-line box is entered with its text selected, as in a dialog; the multi-line
    // boxes keep their caret, so that typing after a Tab replaces nothing.
    if (next == hCustomDelimiter) sendMessage(next, EM_SETSEL, 0, -1);
    return true;
}

}  // namespace

void applyTabOrder() {
    // The control table's Tab order: the source box and its button, the swap button between
    // the panes, the result box and its buttons, then the settings from left to right.
    std::vector<const controlRow*> order;
    for (const controlRow& c : controlTable())
        if (c.TabPosition > 0) order.push_back(&c);
    std::sort(order.begin(), order.end(),
              [](const controlRow* a, const controlRow* b) { return a->TabPosition < b->TabPosition; });
    // Each control goes right after the one before it, unless it is the next tab stop
    // already; so only the controls out of place move, and labels and groups keep their order.
    HWND previous = nullptr;
    for (const controlRow* row : order) {
        HWND control = *row->Handle;
        if (!control) continue;
        if (previous && nextTabStop(previous) != control)
            procSetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }
}

HACCEL menuAccelerators() {
    if (!accelerators)
        accelerators = procCreateAcceleratorTableW(const_cast<ACCEL*>(acceleratorRows), int(std::size(acceleratorRows)));
    return accelerators;
}

void rememberFocus() {
    HWND focus = procGetFocus();
    focusToRestore = focus && procIsChild(mainWindow, focus) ? focus : nullptr;
}

bool restoreFocus() {
    HWND control = focusToRestore;
    focusToRestore = nullptr;
    if (!control || !procIsChild(mainWindow, control)) return false;
    procSetFocus(control);
    return true;
}

bool handleKeyboard(MSG& message) {
    if (!mainWindow) return false;
    if (HACCEL table = menuAccelerators(); table && procTranslateAcceleratorW(mainWindow, table, &message))
        return true;
    if (moveFocusOnTab(message)) return true;
    // Translates and dispatches what it does not handle itself.
    return procIsDialogMessageW(mainWindow, &message);
}
