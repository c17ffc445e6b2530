// The 66-letter alphabet, the six built-in tables behind the eight built-in modes, and the
// schemes with context tables.
#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

// Key (as a rule one Cyrillic letter) to its Latin value (possibly empty).
using scheme = std::unordered_map<std::string, std::string>;

constexpr size_t alphabetSize = 66;

// а…я with ё after е, then А…Я with Ё after Е: the order in which the reverse
// conversion walks a scheme, so that shared Latin forms resolve the same way every time.
const std::array<std::string_view, alphabetSize>& alphabetLetters();

scheme seoMap();
scheme gostMap();
scheme iso9Map();
scheme scientificMap();
scheme airlineMap();
scheme mvdMap();
scheme telegramMap();
scheme fioMap();   // the MVD scheme

// The schemes beyond the nine, each a letter table with context tables beside it. Context keys
// are lower case: After holds the previous letter and the letter (the letter alone at the
// start of a word), Before the letter and the next letter, Ending the last one or two letters
// of a word, which apply only when the word is longer than they are.
struct contextRule {
    std::string_view Key;
    std::string_view Value;
};

constexpr size_t lowerAlphabetSize = 33;

struct contextScheme {
    std::string_view Mode;
    const char* NameRu;
    const char* NameEn;
    std::array<const char*, lowerAlphabetSize> Lower;   // а…я with ё after е
    std::span<const contextRule> After;
    std::span<const contextRule> Before;
    std::span<const contextRule> Ending;
};

// In the order of the mode list.
std::span<const contextScheme> contextSchemes();
// Null when the mode key names none of them.
const contextScheme* findContextScheme(std::string_view mode);
// The letter table as a scheme of the 66 letters; a capital's value has a capital first letter.
scheme letterTableMap(const contextScheme& s);
