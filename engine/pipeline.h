// The conversion pipeline: one request of text and setting keys in, the finished result out.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/forward/forward.h"
#include "engine/schemes/modes.h"
#include "engine/reverse/reverse.h"
#include "engine/words/reverse_words.h"
#include "engine/schemes/schemes.h"
#include "engine/text/textcase.h"

// The keys behind the entries of the four drop-down lists, in entry order (modeValues: modes.h).
inline constexpr std::array<std::string_view, 3> directionValues{"forward", "reverse", "reverse-words"};
inline constexpr std::array<std::string_view, 4> delimiterValues{"probel", "defis", "nignee", "custom"};
inline constexpr std::array<std::string_view, 4> registerValues{"format", "verh", "niz", "sentence"};

// The key at a list's selection index; no selection (-1) or an index past the end gives the first key.
std::string valueAtIndex(std::span<const std::string_view> values, long long index);
// The place of a key in its list, compared whole and byte for byte; the list's size for a key of none.
constexpr size_t keyIndex(std::span<const std::string_view> values, std::string_view key) {
    size_t k = 0;
    while (k < values.size() && values[k] != key) ++k;
    return k;
}

// The directions, in the order of directionValues.
enum class directionKind { Forward, Reverse, ReverseWords };
// The direction of a key; null for a key of none, which converts forward, but without a
// mode's capitals (the telegram's).
constexpr std::optional<directionKind> findDirection(std::string_view key) {
    const size_t k = keyIndex(directionValues, key);
    if (k == directionValues.size()) return std::nullopt;
    return static_cast<directionKind>(k);
}
// The directions that read Latin back into Cyrillic and report what they replaced.
constexpr bool readsLatin(std::string_view direction) {
    return findDirection(direction).value_or(directionKind::Forward) != directionKind::Forward;
}
// The delimiter and the letter case of a key (textcase.h); a key of none gives the first.
constexpr delimiterKind delimiterOf(std::string_view key) {
    const size_t k = keyIndex(delimiterValues, key);
    return k == delimiterValues.size() ? delimiterKind::Space : static_cast<delimiterKind>(k);
}
constexpr letterCase letterCaseOf(std::string_view key) {
    const size_t k = keyIndex(registerValues, key);
    return k == registerValues.size() ? letterCase::AsConverted : static_cast<letterCase>(k);
}
static_assert(findDirection("reverse-words") == directionKind::ReverseWords && delimiterOf("custom") == delimiterKind::Custom &&
              letterCaseOf("niz") == letterCase::Lower && letterCaseOf("sentence") == letterCase::Sentence);

struct conversionRequest {
    std::string SourceText;
    std::string Direction;
    std::string Mode;
    std::string Delimiter;
    std::string Register;
    std::string CustomDelimiter;
    std::string CustomMapText;
};

// The request as it is when its custom delimiter and custom scheme text are valid UTF-8;
// else a copy in mended with each stray byte of them as U+FFFD, the rule the source text
// follows. So no step (a case step least of all) can join stray bytes into a character,
// every key and value of a custom scheme is valid, and the result is valid UTF-8.
const conversionRequest& withValidUserTexts(const conversionRequest& request, std::optional<conversionRequest>& mended);

struct conversionResult {
    std::string Text;
    std::optional<reverseDetails> Details;   // only after a conversion back from Latin
};

// The letters of a mode: its letter table, or for the custom mode the user's text over it.
scheme activeMap(const modeRecord& m, std::string_view customMapText);
scheme activeMap(std::string_view mode, std::string_view customMapText);
// The whole text as one block of the streamed conversion below: startConversion reads the
// request, for both.
conversionResult convertText(const conversionRequest& request);

// The same conversion over a text handed over in blocks, for inputs of any size. A block
// ends just after a byte at which no rule of the request reaches across: a line feed
// where possible, else another such byte (see CutAfter); a run without any is cut between
// two characters and converted with the bytes around the cut. The state that crosses a cut
// (the delimiter join and its trim, the sentence capital, the reverse figures, the bytes
// before a cut between characters) lives here, so the results of the blocks, put together,
// are byte for byte the result of convertText.

// A block's first step, which needs nothing of the blocks before it: its transliteration
// (after the delimiter is turned back, in reverse). Several blocks can take it at once.
struct blockWork {
    textBuffer Converted;
    std::string Prepared;
    reverseDetails Totals;   // the block's reverse figures
};

struct conversionStream {
    // The request as startConversion read it.
    directionKind Direction = directionKind::Forward;
    const modeRecord* Mode = &unlistedMode;
    delimiterKind Delimiter = delimiterKind::Space;
    letterCase Case = letterCase::AsConverted;
    // What the delimiter writes for white space, forward, and turns back into spaces, in
    // reverse: "-", "_", the custom delimiter (valid UTF-8); empty for a space.
    std::string DelimiterText;
    bool Reverse = false;          // back from Latin, by the rules or by words
    bool Words = false;            // by words
    bool JoinWords = false;        // forward with a delimiter that replaces white space
    bool PrepareSource = false;    // reverse with a delimiter to turn back into spaces
    bool ChangesCase = false;
    bool Telegram = false;
    forwardTable OwnForward;       // a custom scheme's table
    const forwardTable* Forward = nullptr;   // a built-in one, else null for OwnForward
    reverseTablePtr OwnReverse;    // a custom scheme's table
    const reverseTable* ReverseTable = nullptr;   // the built-in one or OwnReverse's
    wordReaderPtr OwnWords;        // a custom scheme's reader
    const wordReader* WordReader = nullptr;   // the built-in one or OwnWords'
    std::array<bool, 256> CutAfter{};   // bytes that a block may end with
    // A run without any of them is cut between two characters, converted with the bytes
    // around the cut: Reach bytes after it, and Behind, the last bytes before it (with the
    // delimiter turned back, in reverse).
    size_t Reach = 0;
    std::string Behind;
    whitespaceJoin Join;
    bool CapNext = true;
    reverseDetails Totals;         // the reverse figures so far; Result stays empty
    std::vector<blockWork> Work;   // one per block converted at once
    std::string Delimited, Cased, Capitals;
};

conversionStream startConversion(const conversionRequest& settings);
// The length of the next block of text: it ends just after a byte of CutAfter, at the
// last line feed within blockSize bytes, else the last other such byte within them, else
// the first one past them. 0 when text holds no such byte, or fewer than blockSize bytes.
size_t nextBlockLength(const conversionStream& s, std::string_view text, size_t blockSize);

constexpr size_t streamBlockSize = size_t{2} << 20;

// Converts what read hands over (an empty piece at the end) in blocks of about blockSize
// bytes, giving each block and its result to write (which returns false to stop).
// Up to `threads` blocks are transliterated at once (0: one per core, at most 4); the
// results still come in order. Returns the reverse figures over the whole text, like
// conversionResult::Details without Result; nothing after a forward conversion.
std::optional<reverseDetails> convertStream(const conversionRequest& settings, size_t blockSize,
                                            const std::function<std::string_view()>& read,
                                            const std::function<bool(std::string_view block, std::string_view result)>& write,
                                            size_t threads = 0);
