// Global keys as the program stores and shows them: a record of modifiers and a key, its
// text form ("Ctrl+Shift+F12"), the three actions with their default keys, and the choice
// of direction by the script of a selection.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// Modifiers and key codes are Windows' own numbers (MOD_* and VK_*), so that the window can
// hand them to the system as they are; the core needs none of its headers for that.
inline constexpr unsigned hotkeyAlt = 0x1;      // MOD_ALT
inline constexpr unsigned hotkeyControl = 0x2;  // MOD_CONTROL
inline constexpr unsigned hotkeyShift = 0x4;    // MOD_SHIFT
inline constexpr unsigned hotkeyWin = 0x8;      // MOD_WIN

struct hotkey {
    unsigned Modifiers = 0;
    unsigned Key = 0;   // a virtual-key code; 0: no key
    bool operator==(const hotkey&) const = default;
};

// "Ctrl+Shift+F12": the modifiers in the order Ctrl, Alt, Shift, Win, then the key's name;
// empty for no key or a key without a name.
std::string hotkeyText(hotkey key);
// The text form back, modifiers in any order and letters in any case; nothing for a text
// that names no usable key.
std::optional<hotkey> parseHotkey(std::string_view text);
// A key that the program may take from every other program: a named key, and with Ctrl,
// Alt or Win unless it is a function key, so that plain typing is never taken.
bool usableHotkey(hotkey key);

// What a hotkey does to the selection. The direction that reverse uses is hotkeyReverseDirection.
struct hotkeyAction {
    const char* Name;   // the key in settings
    hotkey Default;
};
inline constexpr unsigned vkF10 = 0x79, vkF11 = 0x7A, vkF12 = 0x7B;
inline constexpr std::array<hotkeyAction, 3> hotkeyActions{{
//   name        default key
    {"auto",    {hotkeyControl | hotkeyShift, vkF12}},   // by the script of the selection
    {"forward", {hotkeyControl | hotkeyShift, vkF11}},
    {"reverse", {hotkeyControl | hotkeyShift, vkF10}},
}};
inline constexpr size_t hotkeyAuto = 0, hotkeyForward = 1, hotkeyReverse = 2;
// The direction of the reverse action, and of the automatic one on mostly Latin text: by
// words, so that a name or a word typed in Latin comes back as Russian (Yaroslavl, Ярославль).
inline constexpr std::string_view hotkeyReverseDirection = "reverse-words";

using hotkeySet = std::array<hotkey, hotkeyActions.size()>;
hotkeySet defaultHotkeys();
// The stored keys, read one by one: a missing, unusable or repeated key gives its action's
// default (or no key when that default is taken by another action already).
hotkeySet hotkeysFromTexts(const std::array<std::string, hotkeyActions.size()>& texts);

// The direction for a selection: forward when it holds at least as many Cyrillic letters as
// Latin ones (so a text with no letters goes forward, as the window's default does), else
// hotkeyReverseDirection.
std::string_view directionByScript(std::string_view text);
