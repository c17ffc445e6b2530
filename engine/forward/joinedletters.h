// A letter written as two code points, its base letter and a combining mark (ё as е and
// U+0308, й as и and U+0306, as macOS file names and some web forms write them), read as
// the one letter wherever the forward rules and the statistics read letters.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Whether the code point at offset is a combining mark that makes one letter with the
// character before it: no block may be cut there.
bool joinsLetterBefore(std::string_view text, size_t offset);

// Each pair joined in place.
void joinLetters(std::u32string& cps);

// Whether text holds such a pair (its base letter and mark both in text).
bool holdsJoinedLetter(std::string_view text);

// A text with its pairs joined, and the way between its offsets and the source's: a
// joined letter takes two bytes where its pair took four.
struct joinedText {
    std::string Text;
    std::vector<size_t> SourceMarks;   // the source offset of each joined pair's mark
    std::vector<size_t> JoinedEnds;    // the offset in Text just after each joined letter
    // A source offset that splits no pair, in Text; and back.
    size_t toJoined(size_t sourceOffset) const;
    size_t toSource(size_t joinedOffset) const;
};

// The text with its pairs joined; nothing (no copy) when it holds none.
std::optional<joinedText> joinLetters(std::string_view text);
