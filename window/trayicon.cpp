// The program's icon in the notification area: shown, taken away, and its balloons.
#include "window/trayicon.h"

#include "engine/text/utf16.h"
#include "window/desktopapi.h"
#include "window/desktoptexts.h"
#include "window/state.h"

namespace {

// Windows knows the icon by its window and this number together, so adding, changing and removing
// must use the same pair.
constexpr UINT trayIconId = 1;
bool iconShown = false;

void copyText(wchar_t* to, size_t size, std::string_view text) {
    const std::u16string units = utf16Slice(text);
    size_t n = 0;
    // Stops one place early to leave room for the zero: a 128-unit field takes at most 127 units
    // of text, and the rest is cut off. size must be at least 1.
    for (; n + 1 < size && n < units.size() && units[n]; ++n) to[n] = wchar_t(units[n]);
    to[n] = L'\0';
}

NOTIFYICONDATAW iconData(HWND hwnd) {
    NOTIFYICONDATAW d{};
    d.cbSize = sizeof(d);
    d.hWnd = hwnd;
    d.uID = trayIconId;
    return d;
}

}  // namespace

void addTrayIcon(HWND hwnd) {
    NOTIFYICONDATAW d = iconData(hwnd);
    d.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    d.uCallbackMessage = trayMessage;
    d.hIcon = reinterpret_cast<HICON>(sendMessage(hwnd, WM_GETICON, ICON_SMALL, 0));
    // A shared icon belongs to the system and must not be destroyed, so no cleanup follows.
    if (!d.hIcon) d.hIcon = static_cast<HICON>(procLoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
    copyText(d.szTip, std::size(d.szTip), desktopString(desktopText::trayTip));
    iconShown = procShell_NotifyIconW(NIM_ADD, &d) != FALSE;
}

void removeTrayIcon(HWND hwnd) {
    if (!iconShown) return;
    NOTIFYICONDATAW d = iconData(hwnd);
    procShell_NotifyIconW(NIM_DELETE, &d);
    iconShown = false;
}

// handleDesktopMessage asks this before the close box hides the window, since without an icon the
// user could not bring it back from there.
bool trayIconShown() { return iconShown; }

void trayNotice(std::string_view text) {
    if (!iconShown || !mainWindow) return;
    NOTIFYICONDATAW d = iconData(mainWindow);
    // With this flag alone, the change leaves the icon, its tip and its message as they were.
    d.uFlags = NIF_INFO;
    d.dwInfoFlags = NIIF_INFO;
    copyText(d.szInfo, std::size(d.szInfo), text);
    copyText(d.szInfoTitle, std::size(d.szInfoTitle), "Bukvaritsa");
    procShell_NotifyIconW(NIM_MODIFY, &d);
}
