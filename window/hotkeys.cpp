// The hotkey procedure: wait for the modifiers, keep the clipboard, copy, convert, paste,
// put the clipboard back once the paste is taken.
#include "window/hotkeys.h"

#include <cstring>
#include <optional>

#include "engine/pipeline.h"
#include "engine/text/utf16.h"
#include "window/clipboard.h"
#include "window/clipboardsave.h"
#include "window/controls.h"
#include "window/desktopapi.h"
#include "window/desktoptexts.h"
#include "window/state.h"
#include "window/settingsview.h"
#include "window/statsview.h"
#include "window/trayicon.h"

namespace {

// Registered hotkey ids are the action's index plus this (any id below 0xC000 is a program's own).
constexpr int hotkeyIdBase = 1;
// How long the program in front may take to copy the selection, and to take the paste.
constexpr DWORD copyWait = 500;
constexpr UINT pasteWait = 2000;
// A hotkey's own modifiers still held would turn the Ctrl+C sent into another key.
constexpr DWORD releaseWait = 3000;

struct pendingPaste {
    savedClipboard Saved;
    std::u16string Result;   // with its terminating zero
};
std::optional<pendingPaste> pending;

bool keyHeld(int vk) { return (procGetAsyncKeyState(vk) & 0x8000) != 0; }

bool modifiersHeld(unsigned modifiers) {
    return ((modifiers & hotkeyControl) && keyHeld(VK_CONTROL)) || ((modifiers & hotkeyShift) && keyHeld(VK_SHIFT)) ||
           ((modifiers & hotkeyAlt) && keyHeld(VK_MENU)) ||
           ((modifiers & hotkeyWin) && (keyHeld(VK_LWIN) || keyHeld(VK_RWIN)));
}

// Ctrl and the key, pressed and released, to the program that has the keyboard.
void sendControlKey(WORD vk) {
    const WORD keys[] = {VK_CONTROL, vk};
    INPUT input[4] = {};
    for (int i = 0; i < 4; ++i) {
        const WORD key = keys[i < 2 ? i : 3 - i];
        input[i].type = INPUT_KEYBOARD;
        input[i].ki.wVk = key;
        input[i].ki.wScan = WORD(procMapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    procSendInput(4, input, sizeof(INPUT));
}

void tellUser(desktopText t) {
    setWindowText(hNotice, desktopString(t));
    trayNotice(desktopString(t));
}

// Puts the saved clipboard back; says what could not come back.
void putClipboardBack(const savedClipboard& saved) {
    restoreClipboard(mainWindow, saved);
    if (!saved.Lost.empty()) setWindowText(hNotice, clipboardLostText(formatNames(saved.Lost)));
}

}  // namespace

void registerHotkeys(HWND hwnd) {
    unregisterHotkeys(hwnd);
    std::string taken;
    for (size_t i = 0; i < hotkeyActions.size(); ++i) {
        const hotkey key = desktopChoices.Keys[i];
        hotkeyTaken[i] = false;
        if (!usableHotkey(key)) continue;
        // MOD_NOREPEAT: a key held down converts once.
        if (procRegisterHotKey(hwnd, hotkeyIdBase + int(i), key.Modifiers | MOD_NOREPEAT, key.Key)) continue;
        hotkeyTaken[i] = true;
        taken += (taken.empty() ? "" : ", ") + hotkeyText(key);
    }
    if (!taken.empty()) setWindowText(hNotice, keyTakenText(taken));
}

void unregisterHotkeys(HWND hwnd) {
    for (size_t i = 0; i < hotkeyActions.size(); ++i) procUnregisterHotKey(hwnd, hotkeyIdBase + int(i));
}

void saveDesktopChoices() { saveChangedSettings(); }

std::string convertForAction(size_t action, const std::string& text) {
    conversionRequest request;
    request.SourceText = text;
    request.Mode = selectedValue(hMode, modeValues);
    request.Delimiter = selectedValue(hDelimiter, delimiterValues);
    request.Register = selectedValue(hRegister, registerValues);
    request.CustomDelimiter = getWindowText(hCustomDelimiter);
    request.CustomMapText = getWindowText(hCustomMap);
    request.Direction = action == hotkeyForward  ? std::string(directionValues[size_t(directionKind::Forward)])
                        : action == hotkeyReverse ? std::string(hotkeyReverseDirection)
                                                  : std::string(directionByScript(text));
    conversionResult result = convertText(request);
    countOutsideConversion(request, result);
    return std::move(result.Text);
}

void runHotkey(size_t action) {
    if (action >= hotkeyActions.size()) return;
    // A paste still waiting gets its clipboard back before this one borrows it again.
    finishPaste();
    waitAnswering([&] { return !modifiersHeld(desktopChoices.Keys[action].Modifiers); }, releaseWait);

    std::optional<savedClipboard> saved = saveClipboard(mainWindow);
    if (!saved) {
        tellUser(desktopText::clipboardBusy);
        return;
    }
    const DWORD before = procGetClipboardSequenceNumber();
    sendControlKey('C');
    // Nothing selected: the program in front copies nothing, and the clipboard is as it was.
    if (!waitAnswering([&] { return procGetClipboardSequenceNumber() != before; }, copyWait)) {
        tellUser(desktopText::nothingSelected);
        return;
    }
    const std::optional<std::string> text = clipboardText(mainWindow);
    if (!text || text->empty()) {
        putClipboardBack(*saved);
        tellUser(desktopText::nothingSelected);
        return;
    }
    const std::string result = convertForAction(action, *text);

    // The result is promised, not placed: the program in front asks for it when it pastes
    // (WM_RENDERFORMAT), and so tells when the saved clipboard may come back.
    if (!waitAnswering([&] { return procOpenClipboard(mainWindow) != FALSE; }, copyWait)) {
        putClipboardBack(*saved);
        tellUser(desktopText::clipboardBusy);
        return;
    }
    procEmptyClipboard();
    procSetClipboardData(CF_UNICODETEXT, nullptr);
    procCloseClipboard();
    pending = pendingPaste{std::move(*saved), utf16Slice(result)};
    sendControlKey('V');
    restartTimer(timerPasteTaken, pasteWait);
}

void renderPastedText() {
    // Asked while another program holds the clipboard open: the data is set without opening it.
    if (!pending) return;
    const std::u16string& units = pending->Result;
    HGLOBAL block = procGlobalAlloc(GMEM_MOVEABLE, units.size() * 2);
    if (!block) return;
    if (void* memory = procGlobalLock(block)) {
        std::memcpy(memory, units.data(), units.size() * 2);
        procGlobalUnlock(block);
        if (!procSetClipboardData(CF_UNICODETEXT, block)) procGlobalFree(block);
    } else {
        procGlobalFree(block);
    }
    procPostMessageW(mainWindow, pasteTakenMessage, 0, 0);
}

void finishPaste() {
    procKillTimer(mainWindow, timerPasteTaken);
    if (!pending) return;
    const savedClipboard saved = std::move(pending->Saved);
    pending.reset();
    putClipboardBack(saved);
}

void convertClipboard(size_t action) {
    finishPaste();
    const std::optional<std::string> text = clipboardText(mainWindow);
    if (!text || text->empty()) {
        tellUser(desktopText::clipboardHasNoText);
        return;
    }
    if (!copyToClipboard(convertForAction(action, *text))) {
        tellUser(desktopText::clipboardBusy);
        return;
    }
    setWindowText(hNotice, desktopString(desktopText::convertedInPlace));
}
