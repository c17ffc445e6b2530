// The hotkey dialog: the keys shown in HOTKEY_CLASS controls, checked and registered on OK.
#include "window/hotkeydialog.h"

#include <commctrl.h>

#include <optional>

#include "desktop/hotkey.h"
#include "window/controls.h"
#include "window/desktopapi.h"
#include "window/desktoptexts.h"
#include "window/hotkeys.h"
#include "window/state.h"

// Builds a small window of hotkey controls and turns what they hold into the program's global
// hotkeys. Opening it fills the controls from desktopChoices, then lets the registered keys go and
// disables the owner. OK runs applyKeys, which checks the keys before storing and saving them;
// Cancel and the close box store nothing. These ways out all end in closeDialog, which undoes what
// opening did to the owner. The shared state is hHotkeyDialog, non-null while the dialog is open,
// and desktopChoices, from which the keys are registered again.
HWND hHotkeyDialog = nullptr;

namespace {

constexpr const char* dialogClass = "BukvaritsaHotkeyDialog";

// The hotkey control's modifier bits (HOTKEYF_*) are not RegisterHotKey's (MOD_*).
struct modifierPair {
    BYTE Control;
    unsigned Hotkey;
};
constexpr modifierPair modifierPairs[] = {
    {HOTKEYF_CONTROL, hotkeyControl}, {HOTKEYF_ALT, hotkeyAlt}, {HOTKEYF_SHIFT, hotkeyShift},
};

// Packs a key as HKM_SETHOTKEY wants it: virtual key in the low byte, modifiers in the high one.
// Ctrl+Shift+K gives 0x4B and 2 | 1, so 0x034B.
WORD controlValue(hotkey key) {
    BYTE mods = 0;
    for (const modifierPair& p : modifierPairs)
        if (key.Modifiers & p.Hotkey) mods |= p.Control;
    return MAKEWORD(BYTE(key.Key), mods);
}

// The reverse of controlValue. Bits without a row in modifierPairs, such as HOTKEYF_EXT, are
// dropped, and an empty control (0) gives key 0 with no modifiers.
hotkey keyOfValue(WORD value) {
    hotkey key{0, LOBYTE(value)};
    for (const modifierPair& p : modifierPairs)
        if (HIBYTE(value) & p.Control) key.Modifiers |= p.Hotkey;
    return key;
}

struct dialogRow {
    desktopText Label;
    UINT_PTR Id;
};
// The order must follow both the ids and desktopChoices.Keys: applyKeys pairs row and key by
// index, openHotkeyDialog by the id's distance from idHotkeyAuto.
const dialogRow rows[] = {
    {desktopText::dialogAuto, idHotkeyAuto},
    {desktopText::dialogForward, idHotkeyForward},
    {desktopText::dialogReverse, idHotkeyReverse},
};

// The dialog's layout, in pixels of its client area.
constexpr int dialogWidth = 460, rowHeight = 34, labelWidth = 230, keyWidth = 190, margin = 16;

HWND control(UINT_PTR id) { return procGetDlgItem(hHotkeyDialog, int(id)); }

// The keys of desktopChoices are registered again: while the dialog is open they are let go,
// so that pressing one types it into its control.
void closeDialog() {
    // Asked before the window is destroyed, as its handle tells nothing afterwards.
    HWND owner = procGetWindow(hHotkeyDialog, GW_OWNER);
    procDestroyWindow(hHotkeyDialog);
    hHotkeyDialog = nullptr;
    if (!owner) return;
    procEnableWindow(owner, TRUE);
    registerHotkeys(owner);
    // The owner was still disabled when the dialog went, so Windows may have activated another
    // window; this brings the owner back.
    procSetForegroundWindow(owner);
}

// The keys of the controls, checked; the key set or a reason that stays on the dialog.
void applyKeys() {
    // Gathered in a local set, so that a refusal at a later row leaves desktopChoices untouched.
    hotkeySet keys{};
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i] = keyOfValue(WORD(sendMessage(control(rows[i].Id), HKM_GETHOTKEY, 0, 0)));
        const char* reason = nullptr;
        if (!usableHotkey(keys[i])) reason = desktopString(desktopText::dialogUnusable);
        // Comparing with earlier rows covers each pair once; of two equal keys, the later row gets
        // the focus.
        for (size_t j = 0; j < i && !reason; ++j)
            if (keys[j] == keys[i]) reason = desktopString(desktopText::dialogRepeated);
        if (reason) {
            setWindowText(control(idHotkeyStatus), reason);
            procSetFocus(control(rows[i].Id));
            return;
        }
    }
    // Stored before closeDialog, which registers whatever desktopChoices holds.
    desktopChoices.Keys = keys;
    saveDesktopChoices();
    closeDialog();
}

LRESULT CALLBACK dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // The hotkey controls also send WM_COMMAND when their key changes; their ids match neither
        // test.
        if (LOWORD(wParam) == IDOK) applyKeys();
        if (LOWORD(wParam) == IDCANCEL) closeDialog();
        return 0;
    case WM_CLOSE:
        // DefWindowProc would destroy the window but leave the owner disabled and the hotkeys
        // unregistered.
        closeDialog();
        return 0;
    default:
        return procDefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

void openHotkeyDialog(HWND owner) {
    if (hHotkeyDialog) {
        procSetForegroundWindow(hHotkeyDialog);
        return;
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_HOTKEY_CLASS};
    procInitCommonControlsEx(&icc);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = dialogProc;
    wc.hInstance = hInstance;
    wc.hCursor = procLoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    const utf16Text className = utf16Ptr(dialogClass);
    wc.lpszClassName = className;
    procRegisterClassExW(&wc);   // a second registration fails harmlessly

    const int rowsHeight = int(std::size(rows)) * rowHeight;
    // With three rows: 16 + 40 + 102 + 30 + 44 + 16 = 248 pixels of client area.
    const int height = margin + 40 + rowsHeight + 30 + 44 + margin;
    RECT frame{0, 0, dialogWidth, height};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    procAdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    RECT ownerRect{};
    procGetWindowRect(owner, &ownerRect);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    hHotkeyDialog = procCreateWindowExW(WS_EX_DLGMODALFRAME, className, utf16Ptr(desktopString(desktopText::dialogTitle)),
                                        style, ownerRect.left + 80, ownerRect.top + 80, w, h, owner, nullptr, hInstance,
                                        nullptr);
    // Nothing has been done to the owner yet, so it stays enabled with its hotkeys registered.
    if (!hHotkeyDialog) return;

    createControl(0, "STATIC", desktopString(desktopText::dialogHint), WS_CHILD | WS_VISIBLE | SS_LEFT, margin, margin,
                  dialogWidth - 2 * margin, 36, hHotkeyDialog, 0);
    int y = margin + 40;
    for (const dialogRow& r : rows) {
        createControl(0, "STATIC", desktopString(r.Label), WS_CHILD | WS_VISIBLE | SS_LEFT, margin, y + 4, labelWidth,
                      22, hHotkeyDialog, 0);
        HWND key = createControl(WS_EX_CLIENTEDGE, HOTKEY_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                 margin + labelWidth, y, keyWidth, 26, hHotkeyDialog, r.Id);
        // A key pressed alone or with Shift alone becomes Ctrl+Shift+key: plain typing is never taken.
        sendMessage(key, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_SHIFT, 0));
        sendMessage(key, HKM_SETHOTKEY, controlValue(desktopChoices.Keys[size_t(r.Id - idHotkeyAuto)]), 0);
        y += rowHeight;
    }
    createControl(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, margin, y, dialogWidth - 2 * margin, 22,
                  hHotkeyDialog, idHotkeyStatus);
    y += 30;
    // Placed from the right edge: OK spans 214 to 324, Cancel 334 to 444, which leaves the margin
    // of 16.
    createControl(0, "BUTTON", desktopString(desktopText::dialogOk), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                  dialogWidth - margin - 2 * 110 - 10, y, 110, 32, hHotkeyDialog, IDOK);
    createControl(0, "BUTTON", desktopString(desktopText::dialogCancel), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                  dialogWidth - margin - 110, y, 110, 32, hHotkeyDialog, IDCANCEL);

    unregisterHotkeys(owner);
    procEnableWindow(owner, FALSE);
    procShowWindow(hHotkeyDialog, SW_SHOW);
    procSetFocus(control(idHotkeyAuto));
}
