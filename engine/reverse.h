// Reverse transliteration: Latin back to Cyrillic, with what was replaced and skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schemes.h"
#include "textbuffer.h"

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

// A scheme's reverse entries made ready for matching: one automaton over the lowered
// bytes of all Latin forms, so each position costs the same whatever their lengths.
// Built once, it serves any number of texts.
struct reverseTable;
struct reverseTableDeleter {
    void operator()(reverseTable* t) const;
};
using reverseTablePtr = std::unique_ptr<reverseTable, reverseTableDeleter>;
reverseTablePtr buildReverseTable(const scheme& mp, std::string_view mode);
// Converts str, appending the result to out and adding its figures to totals (whose
// Result is left alone): the same as reverseTranslitDetailed over the table's scheme.
void reverseInto(textBuffer& out, std::string_view str, const reverseTable& t, reverseDetails& totals);
// The same, with the result handed to take in pieces as it is written, so a caller can
// keep it where it wants it without a buffer of the whole result in between.
void reverseInPieces(std::string_view str, const reverseTable& t, reverseDetails& totals,
                     const std::function<void(std::string_view)>& take);

std::string reverseYTarget(std::string_view str, size_t pos);
std::string reverseITarget(std::string_view str, size_t pos);
std::string applyReverseCase(std::string_view source, std::string_view latinSegment);
bool shouldHandleI(std::string_view mode);
bool isAsciiLetter(unsigned char b);
bool isAsciiConsonant(unsigned char b);
bool isAllUpperASCII(std::string_view text);
