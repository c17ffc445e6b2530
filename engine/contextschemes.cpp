// The 22 schemes beyond the nine: letter tables, one column per scheme, and each scheme's
// context tables, written from the published standards.
#include "schemes.h"

namespace {

template <size_t N>
struct tableRow {
    const char* Letter;
    std::array<const char*, N> V;
};

// Characters beyond ASCII: ë U+00EB, ” U+201D and ’ U+2019 (BGN/PCGN's quotation marks),
// ʺ U+02BA and ʹ U+02B9 (modifier primes), ĭ U+012D, ė U+0117, é U+00E9, è U+00E8, ȳ U+0233,
// ž š č ŝ û â, and the tie U+0361 of ALA-LC (t͡s, i͡u, i͡a: a letter, the tie, a letter).
constexpr tableRow<8> englishRows[lowerAlphabetSize] = {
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
constexpr tableRow<7> standardRows[lowerAlphabetSize] = {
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
constexpr tableRow<7> serviceRows[lowerAlphabetSize] = {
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

template <size_t N>
constexpr std::array<const char*, lowerAlphabetSize> column(const tableRow<N> (&rows)[lowerAlphabetSize], size_t c) {
    std::array<const char*, lowerAlphabetSize> out{};
    for (size_t i = 0; i < lowerAlphabetSize; ++i) out[i] = rows[i].V[c];
    return out;
}

// Wikipedia: е is "ye" at the start of a word and after a vowel, ъ or ь; ъ and ь before
// another vowel are "y"; the adjective endings -ий and -ый are "y".
constexpr contextRule wikipediaAfter[] = {
    {"е", "ye"},
    {"ае", "ye"}, {"ее", "ye"}, {"ёе", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"},
    {"ые", "ye"}, {"эе", "ye"}, {"юе", "ye"}, {"яе", "ye"}, {"ъе", "ye"}, {"ье", "ye"},
};
constexpr contextRule wikipediaBefore[] = {
    {"ъа", "y"}, {"ъи", "y"}, {"ъо", "y"}, {"ъу", "y"}, {"ъы", "y"}, {"ъэ", "y"},
    {"ьа", "y"}, {"ьи", "y"}, {"ьо", "y"}, {"ьу", "y"}, {"ьы", "y"}, {"ьэ", "y"},
};
constexpr contextRule adjectiveEndingY[] = {{"ий", "y"}, {"ый", "y"}};

// BGN/PCGN: е and ё take a y at the start of a word and after a vowel, й, ъ or ь. The middle
// dot keeps apart what would read alike: ы after a vowel, э after a consonant or ы, й and ы
// before а or у (and й before ы), тс against ц and шч against щ.
constexpr contextRule bgnAfter[] = {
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
constexpr contextRule bgnBefore[] = {
    {"йа", "y·"}, {"йу", "y·"}, {"йы", "y·"}, {"ыа", "y·"}, {"ыу", "y·"},
};
// Without the diaeresis and the dots, ё is written e (ye where е would be ye).
constexpr contextRule bgnAltAfter[] = {
    {"е", "ye"},
    {"ае", "ye"}, {"ее", "ye"}, {"ёе", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"}, {"ые", "ye"},
    {"эе", "ye"}, {"юе", "ye"}, {"яе", "ye"}, {"йе", "ye"}, {"ъе", "ye"}, {"ье", "ye"},
    {"ё", "ye"},
    {"аё", "ye"}, {"её", "ye"}, {"ёё", "ye"}, {"иё", "ye"}, {"оё", "ye"}, {"уё", "ye"}, {"ыё", "ye"},
    {"эё", "ye"}, {"юё", "ye"}, {"яё", "ye"}, {"йё", "ye"}, {"ъё", "ye"}, {"ьё", "ye"},
};

// UNGEGN, after the Ukrainian national system: є and ї are ie and i but at the start of a word.
constexpr contextRule ungegnAfter[] = {{"є", "ye"}, {"ї", "yi"}};

// GOST R 52290 (and the MVD order 782 after it): е is "ye" after a vowel, ъ or ь; ё is "ye",
// "e" after ж, ч, ш, щ, and "yo" at the start of a word and after a vowel, й, ъ or ь, where
// the sign itself is then not written.
constexpr contextRule roadSignAfter[] = {
    {"ае", "ye"}, {"ее", "ye"}, {"ёе", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"}, {"ые", "ye"},
    {"эе", "ye"}, {"юе", "ye"}, {"яе", "ye"}, {"ъе", "ye"}, {"ье", "ye"},
    {"ё", "yo"},
    {"аё", "yo"}, {"её", "yo"}, {"ёё", "yo"}, {"иё", "yo"}, {"оё", "yo"}, {"уё", "yo"}, {"ыё", "yo"},
    {"эё", "yo"}, {"юё", "yo"}, {"яё", "yo"}, {"йё", "yo"}, {"ъё", "yo"}, {"ьё", "yo"},
    {"жё", "e"}, {"чё", "e"}, {"шё", "e"}, {"щё", "e"},
};
constexpr contextRule roadSignBefore[] = {{"ъе", ""}, {"ье", ""}, {"ъё", ""}, {"ьё", ""}};
constexpr contextRule mvd782Before[] = {{"ъе", ""}, {"ье", ""}, {"ъё", ""}, {"ьё", ""}, {"ьи", "y"}};

// Moscow Metro: ъ and ь before a vowel are "y" (ъё, ьё: "yo"), тц is "ts", -ий and -ый are "y".
constexpr contextRule mosmetroAfter[] = {{"ъё", "yo"}, {"ьё", "yo"}, {"тц", "s"}};
constexpr contextRule mosmetroBefore[] = {
    {"ъа", "y"}, {"ъе", "y"}, {"ъи", "y"}, {"ъо", "y"}, {"ъу", "y"}, {"ъэ", "y"}, {"ъё", ""},
    {"ьа", "y"}, {"ье", "y"}, {"ьи", "y"}, {"ьо", "y"}, {"ьу", "y"}, {"ьэ", "y"}, {"ьё", ""},
};

// MVD 310: ъе and ье are "ye".
constexpr contextRule mvd310Before[] = {{"ъе", "y"}, {"ье", "y"}};

// MVD 310, French form: г before е, и, ы is "gu", кс is "x", ье is "ie", the ending -ин "ine".
constexpr contextRule mvd310frAfter[] = {{"кс", ""}};
constexpr contextRule mvd310frBefore[] = {{"ге", "gu"}, {"ги", "gu"}, {"гы", "gu"}, {"кс", "x"}, {"ье", "i"}};
constexpr contextRule mvd310frEnding[] = {{"ин", "ine"}};

// Yandex Maps: е is "ye" at the start of a word and after а, и, о, у, э, ю, я or ъ; ь before
// а, е, и, о, у or э is "y"; -ый is "iy".
constexpr contextRule yandexMapsAfter[] = {
    {"е", "ye"}, {"ае", "ye"}, {"ие", "ye"}, {"ое", "ye"}, {"уе", "ye"}, {"эе", "ye"}, {"юе", "ye"},
    {"яе", "ye"}, {"ъе", "ye"},
};
constexpr contextRule yandexMapsBefore[] = {
    {"ьа", "y"}, {"ье", "y"}, {"ьи", "y"}, {"ьо", "y"}, {"ьу", "y"}, {"ьэ", "y"},
};
constexpr contextRule yandexMapsEnding[] = {{"ый", "iy"}};

constexpr std::span<const contextRule> none{};

const contextScheme schemes[] = {
    {"wikipedia",      "Википедия",                       "Wikipedia",                     column(englishRows, 0),  wikipediaAfter,  wikipediaBefore, adjectiveEndingY},
    {"bgn-pcgn",       "BGN/PCGN",                        "BGN/PCGN",                      column(englishRows, 1),  bgnAfter,        bgnBefore,       none},
    {"bgn-pcgn-alt",   "BGN/PCGN без диакритики",         "BGN/PCGN, no diacritics",       column(englishRows, 2),  bgnAltAfter,     none,            none},
    {"ala-lc",         "ALA-LC (Библиотека Конгресса)",   "ALA-LC (Library of Congress)",  column(englishRows, 3),  none,            none,            none},
    {"ala-lc-alt",     "ALA-LC без диакритики",           "ALA-LC, no diacritics",         column(englishRows, 4),  none,            none,            none},
    {"bs-2979",        "BS 2979",                         "BS 2979",                       column(englishRows, 5),  none,            none,            adjectiveEndingY},
    {"bs-2979-alt",    "BS 2979 без диакритики",          "BS 2979, no diacritics",        column(englishRows, 6),  none,            none,            adjectiveEndingY},
    {"ungegn-1987",    "ООН (UNGEGN 1987)",               "UN (UNGEGN 1987)",              column(englishRows, 7),  ungegnAfter,     none,            none},
    {"gost-16876",     "ГОСТ 16876-71",                   "GOST 16876-71",                 column(standardRows, 0), none,            none,            none},
    {"gost-16876-alt", "ГОСТ 16876-71 без диакритики",    "GOST 16876-71, no diacritics",  column(standardRows, 1), none,            none,            none},
    {"gost-52290",     "ГОСТ Р 52290 (дорожные знаки)",   "GOST R 52290 (road signs)",     column(standardRows, 2), roadSignAfter,   roadSignBefore,  none},
    {"gost-52535",     "ГОСТ Р 52535 (ID-карты)",         "GOST R 52535 (ID cards)",       column(standardRows, 3), none,            none,            none},
    {"gost-7034",      "ГОСТ Р 7.0.34-2014",              "GOST R 7.0.34-2014",            column(standardRows, 4), none,            none,            none},
    {"iso9-1954",      "ISO/R 9:1954",                    "ISO/R 9:1954",                  column(standardRows, 5), none,            none,            none},
    {"iso9-1968",      "ISO/R 9:1968",                    "ISO/R 9:1968",                  column(standardRows, 6), none,            none,            none},
    {"iso9-1968-alt",  "ISO/R 9:1968, вариант",           "ISO/R 9:1968, alternative",     column(serviceRows, 0),  none,            none,            none},
    {"mosmetro",       "Московское метро",                "Moscow Metro",                  column(serviceRows, 1),  mosmetroAfter,   mosmetroBefore,  adjectiveEndingY},
    {"mvd-310",        "МВД 310 (1997)",                  "MVD 310 (1997)",                column(serviceRows, 2),  none,            mvd310Before,    none},
    {"mvd-310-fr",     "МВД 310, по-французски",          "MVD 310, French",               column(serviceRows, 3),  mvd310frAfter,   mvd310frBefore,  mvd310frEnding},
    {"mvd-782",        "МВД 782",                         "MVD 782",                       column(serviceRows, 4),  roadSignAfter,   mvd782Before,    none},
    {"yandex-maps",    "Яндекс Карты",                    "Yandex Maps",                   column(serviceRows, 5),  yandexMapsAfter, yandexMapsBefore, yandexMapsEnding},
    {"yandex-money",   "Яндекс Деньги",                   "Yandex Money",                  column(serviceRows, 6),  none,            none,            none},
};

}  // namespace

std::span<const contextScheme> contextSchemes() { return schemes; }

const contextScheme* findContextScheme(std::string_view mode) {
    for (const contextScheme& s : schemes)
        if (s.Mode == mode) return &s;
    return nullptr;
}
