// Entry: creates the main window and runs the message loop until it is destroyed.
#include <windows.h>

#include "window/hotkeydialog.h"
#include "window/keyboard.h"
#include "window/mainwindow.h"
#include "window/tray.h"
#include "window/win32api.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Windows belong to the thread that creates them; this program's one thread is the
    // process's main thread and never moves, so there is nothing further to pin.
    // One copy holds the hotkeys and the icon; a second start brings its window forward.
    if (anotherCopyRuns()) return 0;
    if (!createMainWindow(true)) return 0;
    MSG message{};
    while (static_cast<int>(procGetMessageW(&message, nullptr, 0, 0)) > 0) {
        // Accelerators, Tab and the controls' dialog keys come first, as in a dialog.
        if (hHotkeyDialog && procIsDialogMessageW(hHotkeyDialog, &message)) continue;
        if (handleKeyboard(message)) continue;
        procTranslateMessage(&message);
        procDispatchMessageW(&message);
    }
    return 0;
}
