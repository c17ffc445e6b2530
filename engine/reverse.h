// Reverse transliteration: Latin back to Cyrillic, with what was replaced and skipped.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "schemes.h"

struct reverseDetails {
    std::string Result;
    int64_t Replaced = 0;
    int64_t Omitted = 0;
    std::map<std::string, int64_t> Replacements;   // "segment→written" to its count
};

struct pair {
    std::string Latin;    // lower-cased, never empty
    std::string Source;   // lower-cased Cyrillic
};

// Sorted by the length of Latin in code points, longest first.
std::vector<pair> buildReverseEntries(const scheme& mp, std::string_view mode);
reverseDetails reverseTranslitDetailed(std::string_view str, const scheme& mp, std::string_view mode);

std::string reverseYTarget(std::string_view str, size_t pos);
std::string reverseITarget(std::string_view str, size_t pos);
std::string applyReverseCase(std::string_view source, std::string_view latinSegment);
bool shouldHandleI(std::string_view mode);
bool isAsciiLetter(unsigned char b);
bool isAsciiConsonant(unsigned char b);
bool isAllUpperASCII(std::string_view text);
