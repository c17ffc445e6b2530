// The reading by words: Latin back to Cyrillic a word at a time. Each Latin word is read in
// every way the mode's forms allow; the reading that is a Russian word form wins (the most
// frequent among several), else the one a letter model of Russian finds most likely. A word
// with no Russian reading that looks foreign stays as it is, and so do addresses and options.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reverse/reverse.h"
#include "engine/text/textbuffer.h"

struct wordReader;
struct wordReaderDeleter {
    void operator()(wordReader* r) const;
};
using wordReaderPtr = std::unique_ptr<wordReader, wordReaderDeleter>;

// For a mode's scheme (the user's, for the custom mode). Remembers the words it has read.
wordReaderPtr buildWordReader(const scheme& mp, const modeRecord& m);

// Converts str, appending the result to out and adding its figures to totals (whose Result
// is left alone). A word is read with the words of its line around it, so a text cut after
// line feeds converts piece by piece into the same result.
void reverseWordsInto(textBuffer& out, std::string_view str, const wordReader& r, reverseDetails& totals);
// A Latin word's dictionary readings (small letters, ё as written), best first by frequency
// alone, before its neighbours choose; empty where no word form fits. lowerWord: small letters.
// The plain dictionary reading that the held-out measurements set beside the reading by words.
std::vector<std::string> dictionaryReadings(const wordReader& r, std::string_view lowerWord);
