// Forward transliteration: Cyrillic to Latin, one code point at a time.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/schemes/schemes.h"
#include "engine/text/textbuffer.h"

// The plain rules (forward.cpp), the reference for the fast conversion. The mode adds to the
// scheme's letters the other Slavic letters of its column (otherletters.h), and for a mode
// with context tables those tables act on top of them.
std::string translit(std::string_view source, const scheme& mp, std::string_view mode);
// The rules, each written once, which the fast conversion uses too.
bool isGostC(char32_t cp);   // ц or Ц
// GOST's ц: true ("c") before е, и, й, ы, э and the other letters whose GOST value begins
// with e, i, j or y (either case); false ("cz") before anything else and at the end of the
// text (next 0).
bool softensGostC(char32_t next);
// The upper-case rule: a capital's value wholly in capitals when the code point before or
// after it (0 for none) is an upper-case letter, else only its first letter.
bool amongCapitals(char32_t prev, char32_t next);
// "c" or "cz" by softensGostC; i is the position of the ц or Ц.
std::string gostCValue(const std::u32string& cps, size_t i);
bool isGostI(char32_t cp);   // і or І
// а е ё и о у ы э ю я and і ї є ѣ ѵ ѐ ѝ, either case; false for 0 (no letter).
bool isVowelLetter(char32_t cp);
// The small value of GOST's ц or і (either case) by the code point after it (0 for none):
// ц by softensGostC; і "i`" before a vowel letter, which tells the і of pre-1918 text (Іоаннъ)
// from и, else "i".
std::string_view gostValueBefore(char32_t letter, char32_t next);
std::string applyUppercaseContext(char32_t c, const std::string& value, const std::u32string& cps, size_t i);

// A scheme laid out for look-up by code point. Only keys that are exactly one code point
// can match forward; the others are left out.
struct forwardEntry {
    std::string Key;
    std::string Value;
    std::string UpperValue;   // the whole value in capitals
    std::string TitleValue;   // the first code point in capitals, the rest as written
    bool KeyIsUpper = false;
    shortText ShortValue, ShortUpper, ShortTitle;   // the same texts, for the fast copy
};

// The entry of a code point below directLimit.
struct forwardSlot {
    int32_t Entry = -1;   // into Entries; -1 for no key
};

// A value of a context table in the three forms the upper-case rule picks from.
struct contextValue {
    std::string Value, Upper, Title;
    shortText ShortValue;   // for the fast copy
};

// The class of a code point as the code point before a letter: 0 for no letter (the start of
// a word), 1 to 48 for a letter whose small form is а (U+0430) to U+045F, 49 for another letter.
constexpr size_t contextLetters = 0x30;
constexpr size_t prevClasses = contextLetters + 2;

// The context tables of one letter (both its cases), keyed by lower-case code points.
struct letterContext {
    std::vector<contextValue> Values;             // [0]: the letter's own small value; then After's
    std::array<int8_t, prevClasses> ByPrev{};     // After: the index into Values by prevClass; 0 for none
    std::vector<std::pair<char32_t, contextValue>> Before;   // next letter
    std::vector<std::pair<char32_t, contextValue>> Ending;   // second letter of a two-letter ending
    std::vector<contextValue> Ending1;                       // at most one: the letter as an ending
    // The next letters that Before and Ending name, one bit each from а (U+0430): a next
    // letter without its bit rules both out, and After alone decides.
    uint64_t Followers = 0;
};

// Bits of fastSlot::Special: the general path decides; so it does in GOST mode (ц); a
// capital, whose value is Forms[0] or Forms[1] by its neighbours (the upper-case rule).
enum fastSpecial : uint8_t { fastGeneral = 1, fastGostC = 2, fastCapital = 4 };
constexpr uint64_t fastRare = uint64_t(1) << 63;   // past the letters' bits of fastSlot::Stops

// What the fast loops write for a code point below fastLimit (one or two bytes of UTF-8):
// one slot read and one 16-byte copy, with no branch on the kind of character.
struct alignas(64) fastSlot {
    // The value; for a capital, [0] has its first letter in capitals and [1] all of it, for
    // among capitals; in context, [1] of a small letter is its value after the classes of
    // AltAfter, where it has only two.
    char Forms[2][16] = {};
    // Context: Pending holds the next letters that Before and Ending name (letterContext::
    // Followers) and fastRare; Stops holds the letter's own bit among those (а to U+045F,
    // either case) and fastRare where Special sends it off the plain copy. A character stops
    // the loop where its Stops meet the Pending of the one before.
    uint64_t Pending = 0, Stops = 0;
    uint64_t AltAfter = 0;    // context: the classes before it (bits by prevClasses) that give Forms[1]
    uint8_t Sizes[2] = {};
    uint8_t Special = 0;      // fastSpecial bits
    bool IsUpper = false;     // an upper-case letter, as a neighbour
    uint8_t Class = 0;        // context: the class it gives the code point after it (prevClasses)
    uint8_t Row = 0;          // context: the row of FastIndex for a letter; 0 for none
};

// A value of a row of the fast loop, in the forms the upper-case rule picks from.
struct fastValue {
    shortText Value, Title, Upper;
};

struct forwardTable {
    static constexpr char32_t directLimit = 0x0500;   // Latin, Greek and Cyrillic: direct index
    static constexpr char32_t fastLimit = 0x0800;     // every code point of one or two bytes
    static constexpr size_t fastAscii = 0x0800;       // where the slots of ASCII bytes begin
    static constexpr size_t fastSlots = fastAscii + 0x80;
    std::vector<forwardEntry> Entries;
    std::vector<forwardSlot> Slots;                  // directLimit slots
    std::unordered_map<char32_t, int32_t> Others;   // keys at or above directLimit
    std::vector<fastSlot> Fast;                      // fastSlots slots: by code point, ASCII at fastAscii
    uint8_t FastRatio = 1;   // the most bytes a fast slot writes per byte of input
    // Only for a scheme with context tables: the index into Contexts of each code point below
    // directLimit whose letter has tables (-1 for none).
    std::vector<int16_t> ContextOf;
    std::vector<letterContext> Contexts;
    // For the fast loop: by fastSlot::Row × prevClasses + prevClass, the index of the value
    // in FastValues. Row 0 belongs to every other code point and leads to an empty value.
    std::vector<uint8_t> FastIndex;
    std::vector<fastValue> FastValues;
};

forwardTable buildForwardTable(const scheme& mp);

// The index of the entry for cp, or -1.
inline int32_t findEntry(const forwardTable& t, char32_t cp) {
    if (cp < forwardTable::directLimit) return t.Slots[cp].Entry;
    if (t.Others.empty()) return -1;
    auto it = t.Others.find(cp);
    return it == t.Others.end() ? -1 : it->second;
}

// Built once per mode, the other Slavic letters and the context tables included, from its
// letter table alone (not from a custom text).
const forwardTable& builtInForwardTable(const modeRecord& m);
// The same by key; null for a key of no mode, or of a mode with a custom text.
const forwardTable* builtInForwardTable(std::string_view mode);

// The same result as translit over the table's scheme.
std::string translitWithTable(std::string_view source, const forwardTable& t, std::string_view mode);
// The same, appended to out.
void translitInto(textBuffer& out, std::string_view source, const forwardTable& t, const modeRecord& m);
// The characters from begin (a character's first byte) up to end, with the text around them
// read as the rules need, and a letter written as a letter and its mark read as the one
// letter (joinedletters.h); returns the offset after the last character converted: end, or
// past it when the last letters were an ending of two.
size_t translitRangeInto(textBuffer& out, std::string_view source, size_t begin, size_t end, const forwardTable& t,
                         const modeRecord& m);
