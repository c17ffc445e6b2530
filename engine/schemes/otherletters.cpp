// The other Slavic Cyrillic letters: one row per letter, one column per family of schemes.
#include "engine/schemes/otherletters.h"

#include <array>
#include <iterator>

namespace {

struct otherLetterRow {
    const char* Letter;
    const char* Plain; const char* Gost; const char* Iso9; const char* Scientific; const char* Icao;
    const char* AlaLc; const char* BgnPcgn; const char* Bs2979; const char* Ungegn;
};

// Ukrainian and Belarusian (ґ є і ї ў), Serbian and Macedonian (ђ ћ ј љ њ џ ѓ ќ ѕ), the Russian
// letters dropped in 1918 (і ѣ ѳ ѵ), and the accented е and и of Bulgarian and Macedonian (ѐ ѝ).
//
// gost: GOST 7.79-2000 system B; it writes Serbian in the Serbian Latin alphabet, which is not
// ASCII, so ђ and ћ take the grave accent of the system's other marked letters (d`, c`).
// iso9: ISO 9:1995, in NFC; a mark with no precomposed letter stays combining: g̀ f̀ l̂ n̂ d̂ (and
// the capital J̌), each a letter and U+0300, U+0302 or U+030C. ѐ and ѝ keep their grave accent.
// scientific: the scholarly system of Slavists. icao: ICAO Doc 9303, the airline, MVD and
// full-name modes' own table. ala-lc: the ALA-LC tables of each language, with their ties
// (i͡e, d͡z: a letter, U+0361, a letter); і is Ukrainian and Belarusian i, not the pre-1918 ī.
// bgn-pcgn and ungegn: the Ukrainian, Belarusian, Serbian and Macedonian systems they take up;
// є and ї are written ye and yi at the start of a word, by the schemes' context tables.
// bs-2979: BS 2979:1958. plain: ASCII, for every other mode.
constexpr otherLetterRow rows[] = {
//   letter plain   gost    iso9    scientific  icao    ala-lc   bgn-pcgn  bs-2979  ungegn
    {"ґ",   "g",    "g`",   "g̀",    "g",        "g",    "g",     "g",      "g",     "g"},
    {"є",   "ye",   "ye",   "ê",    "je",       "ie",   "i͡e",    "ie",     "ye",    "ie"},
    {"і",   "i",    "i",    "ì",    "i",        "i",    "i",     "i",      "i",     "i"},
    {"ї",   "yi",   "yi",   "ï",    "ji",       "i",    "ï",     "i",      "ï",     "i"},
    {"ў",   "u",    "u`",   "ŭ",    "ŭ",        "u",    "ŭ",     "w",      "ŭ",     "ŭ"},
    {"ђ",   "dj",   "d`",   "đ",    "đ",        "d",    "đ",     "đ",      "đ",     "đ"},
    {"ћ",   "c",    "c`",   "ć",    "ć",        "c",    "ć",     "ć",      "ć",     "ć"},
    {"ј",   "j",    "j",    "ǰ",    "j",        "j",    "j",     "j",      "j",     "j"},
    {"љ",   "lj",   "l`",   "l̂",    "lj",       "lj",   "lj",    "lj",     "lj",    "lj"},
    {"њ",   "nj",   "n`",   "n̂",    "nj",       "nj",   "nj",    "nj",     "nj",    "nj"},
    {"џ",   "dz",   "dh",   "d̂",    "dž",       "dz",   "dž",    "dž",     "dž",    "dž"},
    {"ѓ",   "g",    "g`",   "ǵ",    "ǵ",        "g",    "ǵ",     "gj",     "ǵ",     "ǵ"},
    {"ќ",   "k",    "k`",   "ḱ",    "ḱ",        "k",    "ḱ",     "kj",     "ḱ",     "ḱ"},
    {"ѕ",   "dz",   "z`",   "ẑ",    "dz",       "dz",   "d͡z",    "dz",     "dz",    "dz"},
    {"ѣ",   "e",    "ye",   "ě",    "ě",        "e",    "i͡e",    "e",      "ě",     "ě"},
    {"ѳ",   "f",    "fh",   "f̀",    "f",        "f",    "ḟ",     "f",      "ḟ",     "f"},
    {"ѵ",   "i",    "yh",   "ỳ",    "y",        "i",    "ẏ",     "i",      "ẏ",     "i"},
    {"ѐ",   "e",    "e",    "è",    "e",        "e",    "e",     "e",      "e",     "e"},
    {"ѝ",   "i",    "i",    "ì",    "i",        "i",    "i",     "i",      "i",     "i"},

    {"Ґ",   "G",    "G`",   "G̀",    "G",        "G",    "G",     "G",      "G",     "G"},
    {"Є",   "Ye",   "Ye",   "Ê",    "Je",       "Ie",   "I͡e",    "Ie",     "Ye",    "Ie"},
    {"І",   "I",    "I",    "Ì",    "I",        "I",    "I",     "I",      "I",     "I"},
    {"Ї",   "Yi",   "Yi",   "Ï",    "Ji",       "I",    "Ï",     "I",      "Ï",     "I"},
    {"Ў",   "U",    "U`",   "Ŭ",    "Ŭ",        "U",    "Ŭ",     "W",      "Ŭ",     "Ŭ"},
    {"Ђ",   "Dj",   "D`",   "Đ",    "Đ",        "D",    "Đ",     "Đ",      "Đ",     "Đ"},
    {"Ћ",   "C",    "C`",   "Ć",    "Ć",        "C",    "Ć",     "Ć",      "Ć",     "Ć"},
    {"Ј",   "J",    "J",    "J̌",    "J",        "J",    "J",     "J",      "J",     "J"},
    {"Љ",   "Lj",   "L`",   "L̂",    "Lj",       "Lj",   "Lj",    "Lj",     "Lj",    "Lj"},
    {"Њ",   "Nj",   "N`",   "N̂",    "Nj",       "Nj",   "Nj",    "Nj",     "Nj",    "Nj"},
    {"Џ",   "Dz",   "Dh",   "D̂",    "Dž",       "Dz",   "Dž",    "Dž",     "Dž",    "Dž"},
    {"Ѓ",   "G",    "G`",   "Ǵ",    "Ǵ",        "G",    "Ǵ",     "Gj",     "Ǵ",     "Ǵ"},
    {"Ќ",   "K",    "K`",   "Ḱ",    "Ḱ",        "K",    "Ḱ",     "Kj",     "Ḱ",     "Ḱ"},
    {"Ѕ",   "Dz",   "Z`",   "Ẑ",    "Dz",       "Dz",   "D͡z",    "Dz",     "Dz",    "Dz"},
    {"Ѣ",   "E",    "Ye",   "Ě",    "Ě",        "E",    "I͡e",    "E",      "Ě",     "Ě"},
    {"Ѳ",   "F",    "Fh",   "F̀",    "F",        "F",    "Ḟ",     "F",      "Ḟ",     "F"},
    {"Ѵ",   "I",    "Yh",   "Ỳ",    "Y",        "I",    "Ẏ",     "I",      "Ẏ",     "I"},
    {"Ѐ",   "E",    "E",    "È",    "E",        "E",    "E",     "E",      "E",     "E"},
    {"Ѝ",   "I",    "I",    "Ì",    "I",        "I",    "I",     "I",      "I",     "I"},
};

constexpr size_t rowCount = std::size(rows);

const char* otherLetterRow::*columnField(otherLetterColumn column) {
    switch (column) {
    case otherLetterColumn::Gost: return &otherLetterRow::Gost;
    case otherLetterColumn::Iso9: return &otherLetterRow::Iso9;
    case otherLetterColumn::Scientific: return &otherLetterRow::Scientific;
    case otherLetterColumn::Icao: return &otherLetterRow::Icao;
    case otherLetterColumn::AlaLc: return &otherLetterRow::AlaLc;
    case otherLetterColumn::BgnPcgn: return &otherLetterRow::BgnPcgn;
    case otherLetterColumn::Bs2979: return &otherLetterRow::Bs2979;
    case otherLetterColumn::Ungegn: return &otherLetterRow::Ungegn;
    case otherLetterColumn::Plain:
    case otherLetterColumn::None: break;
    }
    return &otherLetterRow::Plain;
}

}  // namespace

otherLetterColumn otherLettersOf(std::string_view mode) { return modeFor(mode).OtherLetters; }

void addOtherLetters(scheme& mp, otherLetterColumn column) {
    if (column == otherLetterColumn::None) return;
    const char* otherLetterRow::*field = columnField(column);
    mp.reserve(mp.size() + rowCount);
    for (const otherLetterRow& row : rows) mp.emplace(row.Letter, row.*field);
}

std::span<const std::string_view> otherLetters() {
    static const std::array<std::string_view, rowCount> letters = [] {
        std::array<std::string_view, rowCount> out{};
        for (size_t i = 0; i < rowCount; ++i) out[i] = rows[i].Letter;
        return out;
    }();
    return letters;
}
