// Reverse transliteration: Latin back to Cyrillic, with what was replaced and skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schemes/schemes.h"
#include "engine/text/textbuffer.h"

struct reverseDetails {
    std::string Result;
    int64_t Replaced = 0;
    int64_t Omitted = 0;
    std::map<std::string, int64_t> Replacements;   // "segment→written" to its count
};

// A Latin form of the scheme and the letters it is read back as.
struct reverseEntry {
    std::string Latin;    // lower-cased, never empty
    std::string Source;   // lower-cased Cyrillic
};

// Sorted by the length of Latin in code points, longest first.
std::vector<reverseEntry> buildReverseEntries(const scheme& mp, const modeRecord& m);
// The conversion by the plain rules, position by position (reverse.cpp): the reference that
// the fast conversion is held to.
reverseDetails reverseTranslitPlain(std::string_view str, const scheme& mp, std::string_view mode);
// The same result through a table built for the scheme (reverse_fast.cpp).
reverseDetails reverseTranslitDetailed(std::string_view str, const scheme& mp, std::string_view mode);

// A scheme's reverse entries made ready for matching: one automaton over the lowered
// bytes of all Latin forms, so each position costs the same whatever their lengths.
// Built once, it serves any number of texts.
struct reverseTable;
struct reverseTableDeleter {
    void operator()(reverseTable* t) const;
};
using reverseTablePtr = std::unique_ptr<reverseTable, reverseTableDeleter>;
reverseTablePtr buildReverseTable(const scheme& mp, const modeRecord& m);
// Converts str, appending the result to out and adding its figures to totals (whose
// Result is left alone): the same as reverseTranslitDetailed over the table's scheme.
void reverseInto(textBuffer& out, std::string_view str, const reverseTable& t, reverseDetails& totals);
// The positions from begin up to end, with the text around them read as the rules need;
// returns the position after the last one decided: end, or past it when a match ran on.
size_t reverseRangeInto(textBuffer& out, std::string_view str, size_t begin, size_t end, const reverseTable& t,
                        reverseDetails& totals);
// The same, with the result handed to take in pieces as it is written, so a caller can
// keep it where it wants it without a buffer of the whole result in between.
void reverseInPieces(std::string_view str, const reverseTable& t, reverseDetails& totals,
                     const std::function<void(std::string_view)>& take);

// The rules, each written once, which both conversions use.
inline unsigned char asciiLower(unsigned char b) { return unsigned(b - 'A') < 26u ? b | 0x20 : b; }
// The lowered character at i into out (at most four bytes); returns its length. A character
// whose small form has another length, or an invalid byte, is kept as it is, so offsets
// into a lowered text are offsets into the text.
size_t lowerCharKeepingLength(std::string_view s, size_t i, char* out);
// The y rule: true for й, false for ы.
bool yIsShortI(std::string_view str, size_t pos);
inline bool isAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
// The i rule: true for й, false for и. Inline: the fast loop meets it within its tight
// loop, where a call would cost the loop registers that it keeps its values in.
inline bool iIsShortI(std::string_view str, size_t pos) {
    const bool prevIsLetter = pos > 0 && pos - 1 < str.size() && isAsciiLetter(str[pos - 1]);
    const bool nextIsLetter = pos + 1 < str.size() && isAsciiLetter(str[pos + 1]);
    return prevIsLetter && !nextIsLetter;
}
// The case rule: a target is written in the case of the segment it replaces.
enum class caseForm { Lower = 0, Title = 1, Upper = 2 };
caseForm segmentCase(std::string_view segment);
caseForm oneByteCase(unsigned char b);

std::string reverseYTarget(std::string_view str, size_t pos);
std::string reverseITarget(std::string_view str, size_t pos);
std::string applyReverseCase(std::string_view source, std::string_view latinSegment);
