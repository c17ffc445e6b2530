// Global keys: their names, their text form and the direction chosen by a selection's script.
#include "desktop/hotkey.h"

#include "engine/text/unicode.h"

namespace {

// Turns global keys into text and back, and picks a direction from the letters of a text. Both
// ways share keyNameOf and the two name tables, so a key is read by the same name it is written
// with. parseHotkey splits the text at plus signs and passes its result through usableHotkey;
// hotkeysFromTexts builds on it to fill a set in which no key is used twice. Nothing here keeps
// state between calls.
struct keyName {
    unsigned Key;
    const char* Name;
};
// The keys besides letters, digits and F1 to F24, by the names Windows shows for them.
constexpr keyName namedKeys[] = {
    {0x20, "Space"},  {0x21, "PageUp"}, {0x22, "PageDown"}, {0x23, "End"},   {0x24, "Home"},
    {0x25, "Left"},   {0x26, "Up"},     {0x27, "Right"},    {0x28, "Down"},  {0x2D, "Insert"},
    {0x2E, "Delete"}, {0x13, "Pause"},  {0x91, "ScrollLock"},
};
constexpr unsigned vkF1 = 0x70, vkF24 = 0x87;

struct modifierName {
    unsigned Bit;
    const char* Name;
};
// The order of the rows is the order in which hotkeyText writes the modifiers; parseHotkey does
// not depend on it.
constexpr modifierName modifierNames[] = {
    {hotkeyControl, "Ctrl"}, {hotkeyAlt, "Alt"}, {hotkeyShift, "Shift"}, {hotkeyWin, "Win"},
};

bool isFunctionKey(unsigned key) { return key >= vkF1 && key <= vkF24; }

// Digits and capital letters have virtual-key codes equal to their ASCII codes. An empty result
// marks a key without a name, which usableHotkey refuses.
std::string keyNameOf(unsigned key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
    // For 0x7B this is 0x7B - 0x70 + 1 = 12, so "F12".
    if (isFunctionKey(key)) return "F" + std::to_string(key - vkF1 + 1);
    for (const keyName& k : namedKeys)
        if (k.Key == key) return k.Name;
    return "";
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::optional<unsigned> keyByName(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return unsigned(c);
        return std::nullopt;
    }
    // Comparing with the generated names accepts "f5" but neither "F05" nor "F25".
    for (unsigned key = vkF1; key <= vkF24; ++key)
        if (sameLetters(name, keyNameOf(key))) return key;
    for (const keyName& k : namedKeys)
        if (sameLetters(name, k.Name)) return k.Key;
    return std::nullopt;
}

bool isCyrillic(char32_t cp) { return (cp >= 0x0400 && cp <= 0x052F) || (cp >= 0x1C80 && cp <= 0x1C8F); }
bool isLatin(char32_t cp) {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0x00C0 && cp <= 0x024F && cp != 0xD7 && cp != 0xF7) ||
           (cp >= 0x1E00 && cp <= 0x1EFF);
}

}  // namespace

std::string hotkeyText(hotkey key) {
    const std::string name = keyNameOf(key.Key);
    if (name.empty()) return "";
    std::string text;
    for (const modifierName& m : modifierNames)
        if (key.Modifiers & m.Bit) text += std::string(m.Name) + "+";
    return text + name;
}

std::optional<hotkey> parseHotkey(std::string_view text) {
    hotkey key;
    while (true) {
        const size_t plus = text.find('+', 1);   // "Ctrl++" has no key named "+"
        const std::string_view part = text.substr(0, plus);
        // The last part has to be the key, so "Ctrl+" leaves an empty part here and fails.
        if (plus == std::string_view::npos) {
            const std::optional<unsigned> k = keyByName(part);
            if (!k) return std::nullopt;
            key.Key = *k;
            break;
        }
        unsigned bit = 0;
        for (const modifierName& m : modifierNames)
            if (sameLetters(part, m.Name)) bit = m.Bit;
        // An unknown or repeated modifier rejects the whole text, as in "Ctrl+Ctrl+A".
        if (!bit || (key.Modifiers & bit)) return std::nullopt;
        key.Modifiers |= bit;
        text.remove_prefix(plus + 1);
    }
    if (!usableHotkey(key)) return std::nullopt;
    return key;
}

bool usableHotkey(hotkey key) {
    if (keyNameOf(key.Key).empty() || (key.Modifiers & ~0xFu)) return false;
    // Shift alone is not enough: Shift+A is refused, while Shift+F5 and a bare F5 pass.
    return isFunctionKey(key.Key) || (key.Modifiers & (hotkeyControl | hotkeyAlt | hotkeyWin));
}

hotkeySet defaultHotkeys() {
    hotkeySet keys;
    for (size_t i = 0; i < hotkeyActions.size(); ++i) keys[i] = hotkeyActions[i].Default;
    return keys;
}

hotkeySet hotkeysFromTexts(const std::array<std::string, hotkeyActions.size()>& texts) {
    hotkeySet keys{};
    // Looks only at the slots before this one, so on a clash the earlier action keeps the key.
    auto taken = [&](hotkey k, size_t before) {
        for (size_t j = 0; j < before; ++j)
            if (keys[j] == k) return true;
        return false;
    };
    // With "Ctrl+Shift+F11" stored for auto and nothing for forward, forward's default is already
    // taken and its slot stays at key 0.
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::optional<hotkey> stored = parseHotkey(texts[i]);
        if (stored && !taken(*stored, i))
            keys[i] = *stored;
        else if (!taken(hotkeyActions[i].Default, i))
            keys[i] = hotkeyActions[i].Default;
    }
    return keys;
}

std::string_view directionByScript(std::string_view text) {
    size_t cyrillic = 0, latin = 0;
    // Digits, spaces and other scripts count for neither side: "Привет Bob" gives 6 to 3, so
    // forward.
    for (size_t i = 0; i < text.size();) {
        const decodedChar d = decodeUtf8At(text, i);
        if (isCyrillic(d.Cp)) ++cyrillic;
        else if (isLatin(d.Cp)) ++latin;
        i += d.Length;
    }
    return latin > cyrillic ? hotkeyReverseDirection : std::string_view("forward");
}
