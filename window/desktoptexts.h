// The texts of the hotkeys, the notification area and the hotkey dialog, in the language of
// currentLang.
#pragma once
#include <string>
#include <string_view>

enum class desktopText {
    trayTip, trayShow, trayAuto, trayForward, trayReverse, trayHotkeys, trayStartWithWindows,
    trayKeepRunning, trayExit,
    dialogTitle, dialogAuto, dialogForward, dialogReverse, dialogHint, dialogOk, dialogCancel,
    dialogUnusable, dialogRepeated,
    nothingSelected, clipboardHasNoText, clipboardBusy, convertedInPlace,
};
const char* desktopString(desktopText t);
// "Ctrl+Shift+F12 is held by another program", for the notice line and the tray menu.
std::string keyTakenText(std::string_view keys);
// The tray menu's entry for an action with its key: "Convert automatically\tCtrl+Shift+F12".
std::string actionWithKey(desktopText action, std::string_view keys);
// The closing note of a hotkey whose clipboard lost formats that cannot be put back.
std::string clipboardLostText(std::string_view formats);
