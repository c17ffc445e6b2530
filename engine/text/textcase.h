// Delimiters and letter case: the text steps around the transliteration.
#pragma once
#include <string>
#include <string_view>

// What white space becomes forward, and what turns back into a space in reverse; in the
// order of the delimiter list (pipeline.h's delimiterValues).
enum class delimiterKind { Space, Hyphen, Underscore, Custom };
// The letter case of a result, in the order of the letter case list (registerValues).
enum class letterCase { AsConverted, Upper, Lower, Sentence };

// The text the delimiter writes for white space: "-", "_" or the custom one; empty for a space.
std::string_view delimiterText(delimiterKind delimiter, std::string_view customDelimiter);
std::string applyDelimiter(std::string_view text, delimiterKind delimiter, std::string_view customDelimiter);
std::string replaceWhitespace(std::string_view text, std::string_view replacement);
std::string prepareReverseSource(std::string_view text, delimiterKind delimiter, std::string_view customDelimiter);
std::string applyRegister(std::string_view text, letterCase letters);
std::string capitalizeSentences(std::string_view text);

// The same two steps over a text handed over in pieces cut between characters, with the
// state that crosses a cut.
struct whitespaceJoin {
    bool AnyWord = false;
    bool SpaceBefore = false;   // white space since the last word: a delimiter before the next
    std::string Held;           // the white space before the first word, the whole result if none comes
};
void replaceWhitespacePiece(std::string& out, whitespaceJoin& join, std::string_view piece, std::string_view replacement);
void finishWhitespace(std::string& out, whitespaceJoin& join);
// Turning the delimiter back into spaces over a text handed over in pieces, each cut where
// no occurrence is split (the offsets change when the delimiter is longer than a byte).
// Appends piece with each occurrence turned into a space, as prepareReverseSource does; when
// more text follows, stops before the last bytes if they may begin an occurrence that the
// text after completes. Returns the bytes of piece used.
size_t turnDelimiterBackPiece(std::string& out, std::string_view piece, std::string_view delimiter, bool more);
// The bytes of text that give the first preparedLength bytes of it turned back.
size_t turnedBackSourceLength(std::string_view text, std::string_view delimiter, size_t preparedLength);
void capitalizeSentencesPiece(std::string& out, std::string_view piece, bool& capNext);

// The text without leading and trailing White_Space code points; a view into text.
std::string_view trimmedText(std::string_view text);
