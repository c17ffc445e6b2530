// Global keys: the text form, reading stored keys back, and the direction by script.
#include <gtest/gtest.h>

#include "desktop/hotkey.h"

namespace {

constexpr unsigned ctrl = hotkeyControl, alt = hotkeyAlt, shift = hotkeyShift, win = hotkeyWin;

struct textCase { hotkey Key; const char* Text; };
// The function keys run on from 0x70 for F1, so F12 is 0x70 + 11 = 0x7B and F24 is 0x70 + 23 =
// 0x87. F1 stands without a modifier, which a letter may not.
const textCase textCases[] = {
//   modifiers             key     text
    {{ctrl | shift,        0x7B},  "Ctrl+Shift+F12"},
    {{0,                   0x70},  "F1"},
    {{win | shift | alt | ctrl, 'K'}, "Ctrl+Alt+Shift+Win+K"},   // always in one order
    {{ctrl | alt,          '7'},   "Ctrl+Alt+7"},
    {{ctrl,                0x20},  "Ctrl+Space"},
    {{alt,                 0x22},  "Alt+PageDown"},
    {{ctrl,                0x87},  "Ctrl+F24"},
};

// Each row is checked both ways, since a key is stored as its text and must be the same key when
// read back.
TEST(hotkey, textFormAndBack) {
    for (const textCase& c : textCases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(hotkeyText(c.Key), c.Text);
        EXPECT_EQ(parseHotkey(c.Text), c.Key);
    }
}

// Reading is looser than writing: any order and letter case is accepted, while hotkeyText writes
// one fixed form. A text written by hand may therefore come back spelled differently.
TEST(hotkey, readsAnyOrderAndCase) {
    EXPECT_EQ(parseHotkey("shift+CTRL+f12"), (hotkey{ctrl | shift, 0x7B}));
    EXPECT_EQ(parseHotkey("Alt+Ctrl+pageup"), (hotkey{ctrl | alt, 0x21}));
}

// Texts that must never become a key: a plain letter would take typing from every program.
const char* const unusableTexts[] = {
    "", "F25", "F0", "Ctrl+", "+F12", "Ctrl++", "Ctrl+Ctrl+F1", "Hyper+F1", "K", "Shift+K", "Shift+Space",
    "Ctrl+Shift", "Ctrl+Ф", "Ctrl+Shift+F12 ", " Ctrl+F1", "Ctrl+KK",
};

// Shift alone does not make a letter or Space usable, as it still types. A repeated modifier, an
// empty part, a modifier without a key and a space at either end are refused as well, so nothing
// is trimmed or repaired.
TEST(hotkey, refusesUnusableTexts) {
    for (const char* text : unusableTexts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseHotkey(text));
    }
}

TEST(hotkey, unnamedKeyHasNoText) {
    // An empty text is the answer for a key code without a name, even when its modifiers are fine.
    EXPECT_EQ(hotkeyText({ctrl, 0xE5}), "");
    EXPECT_EQ(hotkeyText({ctrl, 0}), "");
    EXPECT_FALSE(usableHotkey({ctrl, 0}));
    // A modifier value with the extra 0x10 bit is refused although the key is a plain letter.
    EXPECT_FALSE(usableHotkey({0x10 | ctrl, 'K'}));
}

TEST(hotkey, defaultsAreTheFunctionKeysWithCtrlShift) {
    const hotkeySet keys = defaultHotkeys();
    EXPECT_EQ(hotkeyText(keys[hotkeyAuto]), "Ctrl+Shift+F12");
    EXPECT_EQ(hotkeyText(keys[hotkeyForward]), "Ctrl+Shift+F11");
    EXPECT_EQ(hotkeyText(keys[hotkeyReverse]), "Ctrl+Shift+F10");
}

// Want joins the three texts with "|". A key left unset has an empty text, so two bars stand side
// by side.
struct storedCase { const char* Auto; const char* Forward; const char* Reverse; const char* Want; };
const storedCase storedCases[] = {
//   auto              forward           reverse           want (auto | forward | reverse)
    {"Alt+F1",         "Alt+F2",         "Alt+F3",         "Alt+F1|Alt+F2|Alt+F3"},
    {"",               "",               "",               "Ctrl+Shift+F12|Ctrl+Shift+F11|Ctrl+Shift+F10"},
    {"K",              "Alt+F2",         "nonsense",       "Ctrl+Shift+F12|Alt+F2|Ctrl+Shift+F10"},   // one by one
    {"Ctrl+Shift+F11", "",               "",               "Ctrl+Shift+F11||Ctrl+Shift+F10"},   // default already taken
    {"Alt+F1",         "Alt+F1",         "",               "Alt+F1|Ctrl+Shift+F11|Ctrl+Shift+F10"},   // repeated
};

// The keys are settled in the order auto, forward, reverse, and an earlier one wins. With auto
// stored as Ctrl+Shift+F11 and forward empty, forward's default is already taken, so forward stays
// without a key, while reverse still gets Ctrl+Shift+F10.
TEST(hotkey, storedKeysReadOneByOne) {
    for (const storedCase& c : storedCases) {
        SCOPED_TRACE(c.Want);
        const hotkeySet keys = hotkeysFromTexts({c.Auto, c.Forward, c.Reverse});
        EXPECT_EQ(hotkeyText(keys[0]) + "|" + hotkeyText(keys[1]) + "|" + hotkeyText(keys[2]), c.Want);
    }
}

struct scriptCase { const char* Text; std::string_view Want; };
// Letters are counted, not words: "Zdravствуйте" has 5 Latin and 7 Cyrillic, so it goes forward,
// and "Москва Moscowa" has 6 Cyrillic against 7 Latin, so it goes in reverse. In the row with
// broken bytes the count is 3 to 3; were the two bytes taken for Latin, it would be 3 to 5 and the
// direction would turn.
const scriptCase scriptCases[] = {
//   selection                  direction
    {"Привет",                  "forward"},
    {"Privet",                  hotkeyReverseDirection},
    {"Москва Moscow",           "forward"},   // 6 Cyrillic letters, 6 Latin: a tie goes forward
    {"Москва Moscowa",          hotkeyReverseDirection},
    {"Zdravствуйте",            "forward"},
    {"Ščedrin, Žukov",          hotkeyReverseDirection},   // ISO 9 and scientific letters are Latin
    {"12345 !?",                "forward"},
    {"",                        "forward"},
    {"ЁЖЗ \xff\xfe abc",        "forward"},   // broken bytes count as neither
};

TEST(hotkey, directionByScript) {
    for (const scriptCase& c : scriptCases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(directionByScript(c.Text), c.Want);
    }
}

}  // namespace
