// The letter tables behind the modes: the alphabet with the six tables of the first nine
// modes, one row per letter and one column per table, and the tables of the schemes with
// context rules, one row per small letter and one column per scheme, with their rules.
// Plain data: engine/modes.h names, for each mode, the columns and rules it reads.
#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

constexpr size_t alphabetSize = 66;
constexpr size_t lowerAlphabetSize = 33;

// Context keys are lower case: After holds the previous letter and the letter (the letter alone
// at the start of a word), Before the letter and the next letter, Ending the last one or two
// letters of a word, which apply only when the word is longer than they are.
struct contextRule {
    std::string_view Key;
    std::string_view Value;
};

// The values of the 66 letters in alphabet order (а…я with ё after е, then А…Я). A capital
// without a value of its own (null) takes its small letter's with the first letter in capitals.
using letterColumn = std::array<const char*, alphabetSize>;

struct letterRow {
    const char* Letter;
    const char* Seo; const char* Gost; const char* Iso9;
    const char* Scientific; const char* Airline; const char* Telegram;
};

// Airline also serves mvd and fio. GOST's "cz" for ц is the table value; the forward
// conversion picks "c" or "cz" by the next letter instead.
inline constexpr letterRow letterRows[alphabetSize] = {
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

constexpr letterColumn nineColumn(const char* letterRow::*column) {
    letterColumn out{};
    for (size_t i = 0; i < alphabetSize; ++i) out[i] = letterRows[i].*column;
    return out;
}

inline constexpr letterColumn seoLetters = nineColumn(&letterRow::Seo);
inline constexpr letterColumn gostLetters = nineColumn(&letterRow::Gost);
inline constexpr letterColumn iso9Letters = nineColumn(&letterRow::Iso9);
inline constexpr letterColumn scientificLetters = nineColumn(&letterRow::Scientific);
inline constexpr letterColumn airlineLetters = nineColumn(&letterRow::Airline);
inline constexpr letterColumn telegramLetters = nineColumn(&letterRow::Telegram);

// The schemes with context rules.
template <size_t N>
struct tableRow {
    const char* Letter;
    std::array<const char*, N> V;
};

// Characters beyond ASCII: ë U+00EB, ” U+201D and ’ U+2019 (BGN/PCGN's quotation marks),
// ʺ U+02BA and ʹ U+02B9 (modifier primes), ĭ U+012D, ė U+0117, é U+00E9, è U+00E8, ȳ U+0233,
// ž š č ŝ û â, and the tie U+0361 of ALA-LC (t͡s, i͡u, i͡a: a letter, the tie, a letter).
inline constexpr tableRow<8> englishRows[lowerAlphabetSize] = {
//   letter  wikipedia bgn-pcgn bgn-alt ala-lc  ala-alt bs-2979 bs-alt  ungegn-1987
    {"а",   {"a",      "a",     "a",    "a",    "a",    "a",    "a",    "a"}},
    {"б",   {"b",      "b",     "b",    "b",    "b",    "b",    "b",    "b"}},
    {"в",   {"v",      "v",     "v",    "v",    "v",    "v",    "v",    "v"}},
    {"г",   {"g",      "g",     "g",    "g",    "g",    "g",    "g",    "g"}},
    {"д",   {"d",      "d",     "d",    "d",    "d",    "d",    "d",    "d"}},
    {"е",   {"e",      "e",     "e",    "e",    "e",    "e",    "e",    "e"}},
    {"ё",   {"yo",     "ë",     "e",    "ë",    "e",    "ë",    "e",    "ë"}},
    {"ж",   {"zh",     "zh",    "zh",   "zh",   "zh",   "zh",   "zh",   "ž"}},
    {"з",   {"z",      "z",     "z",    "z",    "z",    "z",    "z",    "z"}},
    {"и",   {"i",      "i",     "i",    "i",    "i",    "i",    "i",    "i"}},
    {"й",   {"y",      "y",     "y",    "ĭ",    "i",    "ĭ",    "i",    "j"}},
    {"к",   {"k",      "k",     "k",    "k",    "k",    "k",    "k",    "k"}},
    {"л",   {"l",      "l",     "l",    "l",    "l",    "l",    "l",    "l"}},
    {"м",   {"m",      "m",     "m",    "m",    "m",    "m",    "m",    "m"}},
    {"н",   {"n",      "n",     "n",    "n",    "n",    "n",    "n",    "n"}},
    {"о",   {"o",      "o",     "o",    "o",    "o",    "o",    "o",    "o"}},
    {"п",   {"p",      "p",     "p",    "p",    "p",    "p",    "p",    "p"}},
    {"р",   {"r",      "r",     "r",    "r",    "r",    "r",    "r",    "r"}},
    {"с",   {"s",      "s",     "s",    "s",    "s",    "s",    "s",    "s"}},
    {"т",   {"t",      "t",     "t",    "t",    "t",    "t",    "t",    "t"}},
    {"у",   {"u",      "u",     "u",    "u",    "u",    "u",    "u",    "u"}},
    {"ф",   {"f",      "f",     "f",    "f",    "f",    "f",    "f",    "f"}},
    {"х",   {"kh",     "kh",    "kh",   "kh",   "kh",   "kh",   "kh",   "h"}},
    {"ц",   {"ts",     "ts",    "ts",   "t͡s",  "ts",   "ts",   "ts",   "c"}},
    {"ч",   {"ch",     "ch",    "ch",   "ch",   "ch",   "ch",   "ch",   "č"}},
    {"ш",   {"sh",     "sh",    "sh",   "sh",   "sh",   "sh",   "sh",   "š"}},
    {"щ",   {"shch",   "shch",  "shch", "shch", "shch", "shch", "shch", "šč"}},
    {"ъ",   {"",       "”",     "”",    "ʺ",    "\"",   "ʺ",    "\"",   "ʺ"}},
    {"ы",   {"y",      "y",     "y",    "y",    "y",    "ȳ",    "y",    "y"}},
    {"ь",   {"",       "’",     "’",    "ʹ",    "'",    "ʹ",    "'",    "ʹ"}},
    {"э",   {"e",      "e",     "e",    "ė",    "e",    "é",    "e",    "è"}},
    {"ю",   {"yu",     "yu",    "yu",   "i͡u",  "iu",   "yu",   "yu",   "ju"}},
    {"я",   {"ya",     "ya",    "ya",   "i͡a",  "ia",   "ya",   "ya",   "ja"}},
};

// GOST 16876-71 table 1 and table 2 (its form without diacritics), GOST R 52290-2004 (road
// signs), GOST R 52535.1-2006 (identity cards), GOST R 7.0.34-2014, ISO/R 9 of 1954 and 1968.
inline constexpr tableRow<7> standardRows[lowerAlphabetSize] = {
//   letter  16876  16876-alt 52290   52535   7.0.34  iso-1954 iso-1968
    {"а",   {"a",   "a",      "a",    "a",    "a",    "a",     "a"}},
    {"б",   {"b",   "b",      "b",    "b",    "b",    "b",     "b"}},
    {"в",   {"v",   "v",      "v",    "v",    "v",    "v",     "v"}},
    {"г",   {"g",   "g",      "g",    "g",    "g",    "g",     "g"}},
    {"д",   {"d",   "d",      "d",    "d",    "d",    "d",     "d"}},
    {"е",   {"e",   "e",      "e",    "e",    "e",    "e",     "e"}},
    {"ё",   {"ë",   "jo",     "ye",   "e",    "yo",   "ë",     "ë"}},
    {"ж",   {"ž",   "zh",     "zh",   "zh",   "zh",   "ž",     "ž"}},
    {"з",   {"z",   "z",      "z",    "z",    "z",    "z",     "z"}},
    {"и",   {"i",   "i",      "i",    "i",    "i",    "i",     "i"}},
    {"й",   {"j",   "jj",     "y",    "i",    "j",    "j",     "j"}},
    {"к",   {"k",   "k",      "k",    "k",    "k",    "k",     "k"}},
    {"л",   {"l",   "l",      "l",    "l",    "l",    "l",     "l"}},
    {"м",   {"m",   "m",      "m",    "m",    "m",    "m",     "m"}},
    {"н",   {"n",   "n",      "n",    "n",    "n",    "n",     "n"}},
    {"о",   {"o",   "o",      "o",    "o",    "o",    "o",     "o"}},
    {"п",   {"p",   "p",      "p",    "p",    "p",    "p",     "p"}},
    {"р",   {"r",   "r",      "r",    "r",    "r",    "r",     "r"}},
    {"с",   {"s",   "s",      "s",    "s",    "s",    "s",     "s"}},
    {"т",   {"t",   "t",      "t",    "t",    "t",    "t",     "t"}},
    {"у",   {"u",   "u",      "u",    "u",    "u",    "u",     "u"}},
    {"ф",   {"f",   "f",      "f",    "f",    "f",    "f",     "f"}},
    {"х",   {"h",   "kh",     "kh",   "kh",   "x",    "h",     "h"}},
    {"ц",   {"c",   "c",      "ts",   "tc",   "c",    "c",     "c"}},
    {"ч",   {"č",   "ch",     "ch",   "ch",   "ch",   "č",     "č"}},
    {"ш",   {"š",   "sh",     "sh",   "sh",   "sh",   "š",     "š"}},
    {"щ",   {"ŝ",   "shh",    "shch", "shch", "shh",  "šč",    "šč"}},
    {"ъ",   {"ʺ",   "\"",     "'",    "",     "''",   "ʺ",     "ʺ"}},
    {"ы",   {"y",   "y",      "y",    "y",    "y",    "y",     "y"}},
    {"ь",   {"ʹ",   "'",      "'",    "",     "'",    "ʹ",     "ʹ"}},
    {"э",   {"è",   "eh",     "e",    "e",    "e",    "ė",     "ė"}},
    {"ю",   {"û",   "ju",     "yu",   "iu",   "yu",   "ju",    "ju"}},
    {"я",   {"â",   "ja",     "ya",   "ia",   "ya",   "ja",    "ja"}},
};

// ISO/R 9:1968's English-style alternative, the Moscow Metro (2017), the MVD orders 310 (1997,
// with its French form) and 782, and the two Yandex services.
inline constexpr tableRow<7> serviceRows[lowerAlphabetSize] = {
//   letter  iso-1968-alt mosmetro mvd-310 mvd-310-fr mvd-782 yandex-maps yandex-money
    {"а",   {"a",         "a",     "a",    "a",       "a",    "a",        "a"}},
    {"б",   {"b",         "b",     "b",    "b",       "b",    "b",        "b"}},
    {"в",   {"v",         "v",     "v",    "v",       "v",    "v",        "v"}},
    {"г",   {"g",         "g",     "g",    "g",       "g",    "g",        "g"}},
    {"д",   {"d",         "d",     "d",    "d",       "d",    "d",        "d"}},
    {"е",   {"e",         "e",     "e",    "e",       "e",    "e",        "e"}},
    {"ё",   {"ë",         "e",     "e",    "e",       "ye",   "yo",       "e"}},
    {"ж",   {"zh",        "zh",    "zh",   "j",       "zh",   "zh",       "zh"}},
    {"з",   {"z",         "z",     "z",    "z",       "z",    "z",        "z"}},
    {"и",   {"i",         "i",     "i",    "i",       "i",    "i",        "i"}},
    {"й",   {"ĭ",         "y",     "y",    "i",       "y",    "y",        "i"}},
    {"к",   {"k",         "k",     "k",    "k",       "k",    "k",        "k"}},
    {"л",   {"l",         "l",     "l",    "l",       "l",    "l",        "l"}},
    {"м",   {"m",         "m",     "m",    "m",       "m",    "m",        "m"}},
    {"н",   {"n",         "n",     "n",    "n",       "n",    "n",        "n"}},
    {"о",   {"o",         "o",     "o",    "o",       "o",    "o",        "o"}},
    {"п",   {"p",         "p",     "p",    "p",       "p",    "p",        "p"}},
    {"р",   {"r",         "r",     "r",    "r",       "r",    "r",        "r"}},
    {"с",   {"s",         "s",     "s",    "s",       "s",    "s",        "s"}},
    {"т",   {"t",         "t",     "t",    "t",       "t",    "t",        "t"}},
    {"у",   {"u",         "u",     "u",    "ou",      "u",    "u",        "u"}},
    {"ф",   {"f",         "f",     "f",    "f",       "f",    "f",        "f"}},
    {"х",   {"kh",        "kh",    "kh",   "kh",      "kh",   "kh",       "kh"}},
    {"ц",   {"ts",        "ts",    "ts",   "ts",      "ts",   "ts",       "ts"}},
    {"ч",   {"ch",        "ch",    "ch",   "tch",     "ch",   "ch",       "ch"}},
    {"ш",   {"sh",        "sh",    "sh",   "ch",      "sh",   "sh",       "sh"}},
    {"щ",   {"shch",      "sch",   "shch", "chtch",   "shch", "sch",      "sch"}},
    {"ъ",   {"ʺ",         "",      "\"",   "",        "'",    "",         ""}},
    {"ы",   {"y",         "y",     "y",    "y",       "y",    "y",        "y"}},
    {"ь",   {"ʹ",         "",      "'",    "",        "'",    "",         ""}},
    {"э",   {"ė",         "e",     "e",    "e",       "e",    "e",        "e"}},
    {"ю",   {"yu",        "yu",    "yu",   "iou",     "yu",   "yu",       "yu"}},
    {"я",   {"ya",        "ya",    "ya",   "ia",      "ya",   "ya",       "ya"}},
};

// A scheme's column: the small letters' values, the capitals' taken from them.
template <size_t N>
constexpr letterColumn smallColumn(const tableRow<N> (&rows)[lowerAlphabetSize], size_t c) {
    letterColumn out{};
    for (size_t i = 0; i < lowerAlphabetSize; ++i) out[i] = rows[i].V[c];
    return out;
}

// Wikipedia: е is "ye" at the start of a word and after a vowel, ъ or ь; ъ and ь before
// another vowel are "y"; the adjective endings -ий and -ый are "y".
inline constexpr contextRule wikipediaAfter[] = {
    {"е", "ye"},
    {"ае", "ye"}, {"ее", "ye"}, {"ёе", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"},
    {"ые", "ye"}, {"эе", "ye"}, {"юе", "ye"}, {"яе", "ye"}, {"ъе", "ye"}, {"ье", "ye"},
};
inline constexpr contextRule wikipediaBefore[] = {
    {"ъа", "y"}, {"ъи", "y"}, {"ъо", "y"}, {"ъу", "y"}, {"ъы", "y"}, {"ъэ", "y"},
    {"ьа", "y"}, {"ьи", "y"}, {"ьо", "y"}, {"ьу", "y"}, {"ьы", "y"}, {"ьэ", "y"},
};
inline constexpr contextRule adjectiveEndingY[] = {{"ий", "y"}, {"ый", "y"}};

// BGN/PCGN: е and ё take a y at the start of a word and after a vowel, й, ъ or ь. The middle
// dot keeps apart what would read alike: ы after a vowel, э after a consonant or ы, й and ы
// before а or у (and й before ы), тс against ц and шч against щ.
inline constexpr contextRule bgnAfter[] = {
    {"е", "ye"},
    {"ае", "ye"}, {"ее", "ye"}, {"ёе", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"}, {"ые", "ye"},
    {"эе", "ye"}, {"юе", "ye"}, {"яе", "ye"}, {"йе", "ye"}, {"ъе", "ye"}, {"ье", "ye"},
    {"ё", "yë"},
    {"аё", "yë"}, {"её", "yë"}, {"ёё", "yë"}, {"иё", "yë"}, {"оё", "yë"}, {"уё", "yë"}, {"ыё", "yë"},
    {"эё", "yë"}, {"юё", "yë"}, {"яё", "yë"}, {"йё", "yë"}, {"ъё", "yë"}, {"ьё", "yë"},
    {"аы", "·y"}, {"еы", "·y"}, {"ёы", "·y"}, {"иы", "·y"}, {"оы", "·y"}, {"уы", "·y"}, {"ыы", "·y"},
    {"эы", "·y"}, {"юы", "·y"}, {"яы", "·y"},
    {"бэ", "·e"}, {"вэ", "·e"}, {"гэ", "·e"}, {"дэ", "·e"}, {"жэ", "·e"}, {"зэ", "·e"}, {"йэ", "·e"},
    {"кэ", "·e"}, {"лэ", "·e"}, {"мэ", "·e"}, {"нэ", "·e"}, {"пэ", "·e"}, {"рэ", "·e"}, {"сэ", "·e"},
    {"тэ", "·e"}, {"фэ", "·e"}, {"хэ", "·e"}, {"цэ", "·e"}, {"чэ", "·e"}, {"шэ", "·e"}, {"щэ", "·e"},
    {"ыэ", "·e"},
    {"тс", "·s"}, {"шч", "·ch"},
    {"є", "ye"}, {"ї", "yi"},   // Ukrainian: ie and i but at the start of a word
};
inline constexpr contextRule bgnBefore[] = {
    {"йа", "y·"}, {"йу", "y·"}, {"йы", "y·"}, {"ыа", "y·"}, {"ыу", "y·"},
};
// Without the diaeresis and the dots, ё is written e (ye where е would be ye).
inline constexpr contextRule bgnAltAfter[] = {
    {"е", "ye"},
    {"ае", "ye"}, {"ее", "ye"}, {"ёе", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"}, {"ые", "ye"},
    {"эе", "ye"}, {"юе", "ye"}, {"яе", "ye"}, {"йе", "ye"}, {"ъе", "ye"}, {"ье", "ye"},
    {"ё", "ye"},
    {"аё", "ye"}, {"её", "ye"}, {"ёё", "ye"}, {"иё", "ye"}, {"оё", "ye"}, {"уё", "ye"}, {"ыё", "ye"},
    {"эё", "ye"}, {"юё", "ye"}, {"яё", "ye"}, {"йё", "ye"}, {"ъё", "ye"}, {"ьё", "ye"},
};

// UNGEGN, after the Ukrainian national system: є and ї are ie and i but at the start of a word.
inline constexpr contextRule ungegnAfter[] = {{"є", "ye"}, {"ї", "yi"}};

// GOST R 52290 (and the MVD order 782 after it): е is "ye" after a vowel, ъ or ь; ё is "ye",
// "e" after ж, ч, ш, щ, and "yo" at the start of a word and after a vowel, й, ъ or ь, where
// the sign itself is then not written.
inline constexpr contextRule roadSignAfter[] = {
    {"ае", "ye"}, {"ее", "ye"}, {"ёе", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"}, {"ые", "ye"},
    {"эе", "ye"}, {"юе", "ye"}, {"яе", "ye"}, {"ъе", "ye"}, {"ье", "ye"},
    {"ё", "yo"},
    {"аё", "yo"}, {"её", "yo"}, {"ёё", "yo"}, {"иё", "yo"}, {"оё", "yo"}, {"уё", "yo"}, {"ыё", "yo"},
    {"эё", "yo"}, {"юё", "yo"}, {"яё", "yo"}, {"йё", "yo"}, {"ъё", "yo"}, {"ьё", "yo"},
    {"жё", "e"}, {"чё", "e"}, {"шё", "e"}, {"щё", "e"},
};
inline constexpr contextRule roadSignBefore[] = {{"ъе", ""}, {"ье", ""}, {"ъё", ""}, {"ьё", ""}};
inline constexpr contextRule mvd782Before[] = {{"ъе", ""}, {"ье", ""}, {"ъё", ""}, {"ьё", ""}, {"ьи", "y"}};

// Moscow Metro: ъ and ь before a vowel are "y" (ъё, ьё: "yo"), тц is "ts", -ий and -ый are "y".
inline constexpr contextRule mosmetroAfter[] = {{"ъё", "yo"}, {"ьё", "yo"}, {"тц", "s"}};
inline constexpr contextRule mosmetroBefore[] = {
    {"ъа", "y"}, {"ъе", "y"}, {"ъи", "y"}, {"ъо", "y"}, {"ъу", "y"}, {"ъэ", "y"}, {"ъё", ""},
    {"ьа", "y"}, {"ье", "y"}, {"ьи", "y"}, {"ьо", "y"}, {"ьу", "y"}, {"ьэ", "y"}, {"ьё", ""},
};

// MVD 310: ъе and ье are "ye".
inline constexpr contextRule mvd310Before[] = {{"ъе", "y"}, {"ье", "y"}};

// MVD 310, French form: г before е, и, ы is "gu", кс is "x", ье is "ie", the ending -ин "ine".
inline constexpr contextRule mvd310frAfter[] = {{"кс", ""}};
inline constexpr contextRule mvd310frBefore[] = {{"ге", "gu"}, {"ги", "gu"}, {"гы", "gu"}, {"кс", "x"}, {"ье", "i"}};
inline constexpr contextRule mvd310frEnding[] = {{"ин", "ine"}};

// Yandex Maps: е is "ye" at the start of a word and after а, и, о, у, э, ю, я or ъ; ь before
// а, е, и, о, у or э is "y"; -ый is "iy".
inline constexpr contextRule yandexMapsAfter[] = {
    {"е", "ye"}, {"ае", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"}, {"эе", "ye"}, {"юе", "ye"},
    {"яе", "ye"}, {"ъе", "ye"},
};
inline constexpr contextRule yandexMapsBefore[] = {
    {"ьа", "y"}, {"ье", "y"}, {"ьи", "y"}, {"ьо", "y"}, {"ьу", "y"}, {"ьэ", "y"},
};
inline constexpr contextRule yandexMapsEnding[] = {{"ый", "iy"}};
