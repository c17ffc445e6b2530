// The reading by words: Latin back to Cyrillic a word at a time. Each Latin word is read in
// every way the mode's forms allow; the reading that is a Russian word form wins (the most
// frequent among several), else the one a letter model of Russian finds most likely. A word
// with no Russian reading that looks foreign stays as it is, and so do addresses and options.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reverse/reverse.h"
#include "engine/text/textbuffer.h"
#include "engine/words/wordforms.h"

// A piece of the Latin word and the small Cyrillic letters read for it (a letter left
// unwritten joins the piece before it), as lengths in bytes: the letters are the reading's.
struct wordPiece {
    uint32_t LatinLength = 0;
    uint32_t LettersLength = 0;
};

// A reading of a word: its spelling in small letters (ё as written), the letters of its
// pieces one after another.
struct wordReading {
    std::string Spelling;
    uint32_t Frequency = 0;
    std::vector<wordPiece> Pieces;
};

// What a Latin word (in small letters) reads as, whatever its case.
struct wordAnalysis {
    bool Readable = false;      // the forms cover it
    bool InDictionary = false;  // the reading is a word form
    bool Acronym = false;       // the dictionary writes the form in capitals
    bool English = false;       // the word is a common word of the English list
    bool EnglishName = false;   // a name of the English list, and no common word
    bool LooksForeign = false;  // no word form, and English letters fit it better
    bool ForeignByLetters = false;   // foreign by the letter models alone, not by a word list
    uint32_t Frequency = 0;     // of the reading in the training text
    uint32_t LatinSeen = 0;     // of the word itself, in Latin letters, in the training text
    // The letter models' costs per Latin letter (sixteenths of a bit) of the Latin word as
    // English and of its first reading as Russian; 0 for a word of other letters.
    double EnglishCost = 0, RussianCost = 0;
    wordReading Model;   // the letter model's reading, without a word form
    // The dictionary readings, best first by frequency alone; the words around it may pick
    // another. Empty without a word form.
    std::vector<wordReading> Readings;
};

struct wordReader;
struct wordReaderDeleter {
    void operator()(wordReader* r) const;
};
using wordReaderPtr = std::unique_ptr<wordReader, wordReaderDeleter>;

// For a mode's scheme (the user's, for the custom mode). Remembers the words it has read.
wordReaderPtr buildWordReader(const scheme& mp, const modeRecord& m);
const wordForms& readerForms(const wordReader& r);

// Kept by the reader: a word is analysed once, however many texts hold it.
std::shared_ptr<const wordAnalysis> analyzeWord(const wordReader& r, std::string_view lowerWord);

// Converts str, appending the result to out and adding its figures to totals (whose Result
// is left alone). Each word is read on its own, so a text cut after white space converts
// piece by piece into the same result.
void reverseWordsInto(textBuffer& out, std::string_view str, const wordReader& r, reverseDetails& totals);
reverseDetails reverseWordsDetailed(std::string_view str, const scheme& mp, std::string_view mode);
