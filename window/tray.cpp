// The notification-area icon and menu, the Run key, keep-running and the one-copy mutex.
#include "window/tray.h"

#include <string>

#include "window/desktopapi.h"
#include "window/desktoptexts.h"
#include "window/hotkeydialog.h"
#include "window/hotkeys.h"
#include "window/state.h"
#include "window/trayicon.h"

namespace {

// Where Windows looks for the programs that start with it, and this program's value there.
constexpr const wchar_t* runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* runValue = L"Bukvaritsa";
// Has to equal the class name the main window is registered with, or anotherCopyRuns cannot find
// the first copy's window.
constexpr const char* mainWindowClassName = "BukvaritsaNativeWindow";
// The Local prefix limits the name to one logon session, so users signed in at the same time each
// get their own copy.
constexpr const char* oneCopyMutex = "Local\\Bukvaritsa.OneCopy";

// Explorer, started again, tells every top-level window by this message: the icons are gone.
UINT taskbarCreated = 0;
// A second copy asks the first to show its window by this message.
UINT showYourself = 0;

// Windows gives the same number for the same name to every program in the session, which lets two
// copies understand each other. It returns 0 on failure.
UINT registeredMessage(const char* name) { return procRegisterWindowMessageW(utf16Ptr(name)); }

void showMainWindow(HWND hwnd) {
    // A minimised window needs SW_RESTORE; SW_SHOW would leave it minimised.
    procShowWindow(hwnd, procIsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
    procSetForegroundWindow(hwnd);
}

void appendItem(HMENU menu, UINT_PTR id, std::string_view text, UINT flags = 0) {
    procAppendMenuW(menu, MF_STRING | flags, id, utf16Ptr(text));
}

// The menu is built anew at each opening, so its check marks, keys and language are current.
void showTrayMenu(HWND hwnd) {
    HMENU menu = buildTrayMenu();
    if (!menu) return;
    POINT at{};
    procGetCursorPos(&at);
    // The menu closes when the user clicks elsewhere only if its owner is in front.
    procSetForegroundWindow(hwnd);
    // Returns when the menu closes. The chosen item arrives later as WM_COMMAND and reaches
    // onTrayCommand through handleDesktopMessage, so the menu can be destroyed here.
    procTrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
    // An empty message makes the window's thread run once more after the menu; without it the next
    // menu may close as soon as it opens.
    procPostMessageW(hwnd, WM_NULL, 0, 0);
    procDestroyMenu(menu);
}

bool onTrayCommand(HWND hwnd, UINT_PTR id) {
    switch (id) {
    case idTrayShow:
        showMainWindow(hwnd);
        return true;
    case idTrayAuto:
    case idTrayForward:
    case idTrayReverse:
        // Gives 0, 1 or 2, the reverse of idTrayAuto + i in buildTrayMenu. The three ids must
        // therefore stay consecutive and in this order.
        convertClipboard(id - idTrayAuto);
        return true;
    case idTrayHotkeys:
        openHotkeyDialog(hwnd);
        return true;
    case idTrayStartWithWindows:
        // The registry is asked, not the remembered choice, because the entry can be changed
        // outside this program.
        desktopChoices.StartWithWindows = !startsWithWindows();
        setStartWithWindows(desktopChoices.StartWithWindows);
        saveDesktopChoices();
        return true;
    case idTrayKeepRunning:
        desktopChoices.KeepRunning = !desktopChoices.KeepRunning;
        saveDesktopChoices();
        return true;
    case idTrayExit:
        // Destroys the window directly, so the keep-running rule for SC_CLOSE does not turn Exit
        // into hiding.
        procDestroyWindow(hwnd);
        return true;
    default:
        return false;
    }
}

}  // namespace

void startDesktop(HWND hwnd) {
    if (!taskbarCreated) taskbarCreated = registeredMessage("TaskbarCreated");
    if (!showYourself) showYourself = registeredMessage("Bukvaritsa.ShowWindow");
    desktopChoices = hotkeySettingsOf(loadSettings(appDataFolder()));
    registerHotkeys(hwnd);
    addTrayIcon(hwnd);
}

void stopDesktop(HWND hwnd) {
    finishPaste();
    unregisterHotkeys(hwnd);
    removeTrayIcon(hwnd);
}

// The caller owns the menu and destroys it; null means it could not be created.
HMENU buildTrayMenu() {
    HMENU menu = procCreatePopupMenu();
    if (!menu) return nullptr;
    appendItem(menu, idTrayShow, desktopString(desktopText::trayShow), MF_DEFAULT);
    procAppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // Runs parallel to hotkeyActions and desktopChoices.Keys: a new action needs its text at the
    // same index.
    const desktopText actions[] = {desktopText::trayAuto, desktopText::trayForward, desktopText::trayReverse};
    for (size_t i = 0; i < hotkeyActions.size(); ++i)
        appendItem(menu, idTrayAuto + i, actionWithKey(actions[i], hotkeyText(desktopChoices.Keys[i])));
    // A key that another program holds is named here too, greyed, so it is not silently lost.
    for (size_t i = 0; i < hotkeyActions.size(); ++i)
        if (hotkeyTaken[i]) appendItem(menu, 0, keyTakenText(hotkeyText(desktopChoices.Keys[i])), MF_GRAYED);
    appendItem(menu, idTrayHotkeys, desktopString(desktopText::trayHotkeys));
    procAppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, idTrayStartWithWindows, desktopString(desktopText::trayStartWithWindows),
               startsWithWindows() ? MF_CHECKED : 0);
    appendItem(menu, idTrayKeepRunning, desktopString(desktopText::trayKeepRunning),
               desktopChoices.KeepRunning ? MF_CHECKED : 0);
    procAppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    appendItem(menu, idTrayExit, desktopString(desktopText::trayExit));
    return menu;
}

// Tests that the value exists as a string; the path in it is not compared with this program's.
bool startsWithWindows() {
    return procRegGetValueW(HKEY_CURRENT_USER, runKey, runValue, RRF_RT_REG_SZ, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

bool setStartWithWindows(bool on) {
    if (!on) {
        const LSTATUS s = procRegDeleteKeyValueW(HKEY_CURRENT_USER, runKey, runValue);
        // A value already missing is what was asked for, so it counts as success.
        return s == ERROR_SUCCESS || s == ERROR_FILE_NOT_FOUND;
    }
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD n = procGetModuleFileNameW(nullptr, path, MAX_PATH);
    // A return value as large as the buffer means the path was cut. It is refused, as it would
    // start the wrong file or none.
    if (n == 0 || n >= MAX_PATH) return false;
    // The quotes keep a path with spaces together as one program name.
    const std::wstring command = L"\"" + std::wstring(path, n) + L"\"";
    return procRegSetKeyValueW(HKEY_CURRENT_USER, runKey, runValue, REG_SZ, command.c_str(),
                               DWORD((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool handleDesktopMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (msg == taskbarCreated && taskbarCreated) {
        addTrayIcon(hwnd);
        return true;
    }
    if (msg == showYourself && showYourself) {
        showMainWindow(hwnd);
        return true;
    }
    switch (msg) {
    case WM_HOTKEY:
        runHotkey(size_t(wParam) - 1);
        return true;
    case trayMessage:
        switch (LOWORD(lParam)) {
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            showMainWindow(hwnd);
            break;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            showTrayMenu(hwnd);
            break;
        default:
            break;
        }
        return true;
    case WM_COMMAND:
        return onTrayCommand(hwnd, LOWORD(wParam));
    case WM_TIMER:
        if (wParam != timerPasteTaken) return false;
        finishPaste();
        return true;
    case pasteTakenMessage:
        finishPaste();
        return true;
    case WM_RENDERFORMAT:
        if (wParam == CF_UNICODETEXT) renderPastedText();
        return true;
    case WM_RENDERALLFORMATS:
        // Going away with the result only promised: the saved clipboard is what stays.
        finishPaste();
        return true;
    case WM_SYSCOMMAND:
        // The close box and Alt+F4 only hide the window while the program keeps running;
        // a WM_CLOSE of its own (File, Exit; an installer) still ends it.
        if ((wParam & 0xFFF0) == SC_CLOSE && desktopChoices.KeepRunning && trayIconShown()) {
            procShowWindow(hwnd, SW_HIDE);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool anotherCopyRuns() {
    procCreateMutexW(nullptr, FALSE, utf16Ptr(oneCopyMutex));   // kept until the process ends
    // Read straight after the mutex call, before another call can overwrite the error code.
    if (procGetLastError() != ERROR_ALREADY_EXISTS) return false;
    HWND first = procFindWindowW(utf16Ptr(mainWindowClassName), nullptr);
    if (first) {
        // The message is registered again by name, because showYourself is set in startDesktop,
        // which this copy need not have run.
        procPostMessageW(first, registeredMessage("Bukvaritsa.ShowWindow"), 0, 0);
        // The copy just started by the user may bring a window forward; the first one may not.
        procSetForegroundWindow(first);
    }
    return true;
}
