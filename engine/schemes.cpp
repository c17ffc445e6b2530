// The alphabet and the built-in tables, one row per letter and one column per table.
#include "schemes.h"

#include "unicode.h"

namespace {

// Holds the built-in transliteration tables as one constant array and turns a chosen column into a
// lookup map. The per-scheme functions each pass a pointer to a column to one shared builder,
// which returns a fresh map that the caller owns. Row order carries meaning: the 33 small letters
// come first and their capitals follow in the same order, so a capital sits exactly 33 rows after
// its small letter. Both the ordered letter list and the maps made from context schemes rely on
// that layout, taking their letters from the same rows.
struct letterRow {
    // UTF-8 text rather than a char, since a Cyrillic letter takes two bytes; it becomes the map
    // key as is.
    const char* Letter;
    // The rows are filled by position, so the order of these fields must match the order of the
    // columns in the table. Swapping two fields would still compile, as they share one type, and
    // would silently swap two schemes.
    const char* Seo; const char* Gost; const char* Iso9;
    const char* Scientific; const char* Airline; const char* Telegram;
};

// Airline also serves mvd and fio. GOST's "cz" for ц is the table value; the forward
// conversion picks "c" or "cz" by the next letter instead.
constexpr letterRow letterRows[alphabetSize] = {
//   letter  seo      gost    iso9  scientific airline  telegram
    {"а",    "a",     "a",    "a",  "a",       "a",     "a"},
    {"б",    "b",     "b",    "b",  "b",       "b",     "b"},
    {"в",    "v",     "v",    "v",  "v",       "v",     "v"},
    {"г",    "g",     "g",    "g",  "g",       "g",     "g"},
    {"д",    "d",     "d",    "d",  "d",       "d",     "d"},
    {"е",    "e",     "e",    "e",  "e",       "e",     "e"},
    {"ё",    "yo",    "yo",   "ë",  "ë",       "e",     "e"},
    {"ж",    "zh",    "zh",   "ž",  "ž",       "zh",    "j"},
    {"з",    "z",     "z",    "z",  "z",       "z",     "z"},
    {"и",    "i",     "i",    "i",  "i",       "i",     "i"},
    {"й",    "y",     "j",    "j",  "j",       "i",     "i"},
    {"к",    "k",     "k",    "k",  "k",       "k",     "k"},
    {"л",    "l",     "l",    "l",  "l",       "l",     "l"},
    {"м",    "m",     "m",    "m",  "m",       "m",     "m"},
    {"н",    "n",     "n",    "n",  "n",       "n",     "n"},
    {"о",    "o",     "o",    "o",  "o",       "o",     "o"},
    {"п",    "p",     "p",    "p",  "p",       "p",     "p"},
    {"р",    "r",     "r",    "r",  "r",       "r",     "r"},
    {"с",    "s",     "s",    "s",  "s",       "s",     "s"},
    {"т",    "t",     "t",    "t",  "t",       "t",     "t"},
    {"у",    "u",     "u",    "u",  "u",       "u",     "u"},
    {"ф",    "f",     "f",    "f",  "f",       "f",     "f"},
    {"х",    "kh",    "x",    "h",  "x",       "kh",    "h"},
    {"ц",    "ts",    "cz",   "c",  "c",       "ts",    "c"},
    {"ч",    "ch",    "ch",   "č",  "č",       "ch",    "ch"},
    {"ш",    "sh",    "sh",   "š",  "š",       "sh",    "sh"},
    {"щ",    "shch",  "shh",  "ŝ",  "šč",      "shch",  "sc"},
    {"ъ",    "",      "``",   "ʺ",  "″",       "ie",    ""},
    {"ы",    "y",     "y`",   "y",  "y",       "y",     "y"},
    {"ь",    "",      "`",    "ʹ",  "′",       "",      ""},
    {"э",    "e",     "e`",   "è",  "è",       "e",     "e"},
    {"ю",    "yu",    "yu",   "û",  "ju",      "iu",    "u"},
    {"я",    "ya",    "ya",   "â",  "ja",      "ia",    "a"},

    {"А",    "A",     "A",    "A",  "A",       "A",     "A"},
    {"Б",    "B",     "B",    "B",  "B",       "B",     "B"},
    {"В",    "V",     "V",    "V",  "V",       "V",     "V"},
    {"Г",    "G",     "G",    "G",  "G",       "G",     "G"},
    {"Д",    "D",     "D",    "D",  "D",       "D",     "D"},
    {"Е",    "E",     "E",    "E",  "E",       "E",     "E"},
    {"Ё",    "Yo",    "Yo",   "Ë",  "Ë",       "E",     "E"},
    {"Ж",    "Zh",    "Zh",   "Ž",  "Ž",       "Zh",    "J"},
    {"З",    "Z",     "Z",    "Z",  "Z",       "Z",     "Z"},
    {"И",    "I",     "I",    "I",  "I",       "I",     "I"},
    {"Й",    "Y",     "J",    "J",  "J",       "I",     "I"},
    {"К",    "K",     "K",    "K",  "K",       "K",     "K"},
    {"Л",    "L",     "L",    "L",  "L",       "L",     "L"},
    {"М",    "M",     "M",    "M",  "M",       "M",     "M"},
    {"Н",    "N",     "N",    "N",  "N",       "N",     "N"},
    {"О",    "O",     "O",    "O",  "O",       "O",     "O"},
    {"П",    "P",     "P",    "P",  "P",       "P",     "P"},
    {"Р",    "R",     "R",    "R",  "R",       "R",     "R"},
    {"С",    "S",     "S",    "S",  "S",       "S",     "S"},
    {"Т",    "T",     "T",    "T",  "T",       "T",     "T"},
    {"У",    "U",     "U",    "U",  "U",       "U",     "U"},
    {"Ф",    "F",     "F",    "F",  "F",       "F",     "F"},
    {"Х",    "Kh",    "X",    "H",  "X",       "Kh",    "H"},
    {"Ц",    "Ts",    "Cz",   "C",  "C",       "Ts",    "C"},
    {"Ч",    "Ch",    "Ch",   "Č",  "Č",       "Ch",    "CH"},
    {"Ш",    "Sh",    "Sh",   "Š",  "Š",       "Sh",    "SH"},
    {"Щ",    "Shch",  "Shh",  "Ŝ",  "Šč",      "Shch",  "SC"},
    {"Ъ",    "",      "``",   "ʺ",  "″",       "Ie",    ""},
    {"Ы",    "Y",     "Y`",   "Y",  "Y",       "Y",     "Y"},
    {"Ь",    "",      "`",    "ʹ",  "′",       "",      ""},
    {"Э",    "E",     "E`",   "È",  "È",       "E",     "E"},
    {"Ю",    "Yu",    "Yu",   "Û",  "Ju",      "Iu",    "U"},
    {"Я",    "Ya",    "Ya",   "Â",  "Ja",      "Ia",    "A"},
};

// The column arrives as a pointer to member, so one loop serves each table. An empty cell still
// makes an entry: in the SEO column ъ maps to "", which a lookup can tell apart from a key that is
// absent.
scheme buildScheme(const char* letterRow::*column) {
    scheme mp;
    mp.reserve(alphabetSize);
    // emplace keeps the first value for a repeated key, so a letter listed twice would lose its
    // later row and leave the map short of 66 entries.
    for (const letterRow& row : letterRows) mp.emplace(row.Letter, row.*column);
    return mp;
}

}  // namespace

// A scheme is an unordered map, so walking it directly gives no dependable order; this list
// supplies one. It matters where values collide: SEO gives "y" for both й (index 10) and ы (index
// 28), and here й is always met first.
const std::array<std::string_view, alphabetSize>& alphabetLetters() {
    // Built once, on the first call, and then shared. The views point at string literals, which
    // live as long as the program, so the returned reference and its views stay valid.
    static const std::array<std::string_view, alphabetSize> letters = [] {
        std::array<std::string_view, alphabetSize> out{};
        for (size_t i = 0; i < alphabetSize; ++i) out[i] = letterRows[i].Letter;
        return out;
    }();
    return letters;
}

scheme seoMap() { return buildScheme(&letterRow::Seo); }
scheme gostMap() { return buildScheme(&letterRow::Gost); }
scheme iso9Map() { return buildScheme(&letterRow::Iso9); }
scheme scientificMap() { return buildScheme(&letterRow::Scientific); }
scheme airlineMap() { return buildScheme(&letterRow::Airline); }
// Reads the same column as the airline scheme, so an edit to an Airline cell changes airline, mvd
// and fio together.
scheme mvdMap() { return buildScheme(&letterRow::Airline); }
scheme telegramMap() { return buildScheme(&letterRow::Telegram); }
// Goes through mvdMap, so a change of column there carries over to this scheme too.
scheme fioMap() { return mvdMap(); }

// Only the plain letter table is converted; the After, Before and Ending rules stay in the context
// scheme and must be applied separately.
scheme letterTableMap(const contextScheme& s) {
    scheme mp;
    mp.reserve(alphabetSize);
    for (size_t i = 0; i < lowerAlphabetSize; ++i) {
        // Each of the 33 entries must be a real string, "" included: a table with too few
        // initialisers leaves null pointers at its end, and building a string from null is
        // undefined.
        const std::string value = s.Lower[i];
        mp.emplace(letterRows[i].Letter, value);
        // The capital's value is derived, not stored. For i = 7, ж with "zh" fills row 7's key,
        // and Ж from row 40 gets "Zh". The built-in tables spell capitals out instead, which lets
        // Telegram have "CH" for Ч.
        mp.emplace(letterRows[i + lowerAlphabetSize].Letter, upperFirst(value));
    }
    return mp;
}
