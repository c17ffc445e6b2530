// What a mode's Latin forms can stand for, as the reading by words sees them: every piece of
// Latin that a letter of the scheme is written as (its value, a context table's value, an
// extra reverse entry, a spelling of its own), and the letters the scheme may leave unwritten.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/schemes/modes.h"
#include "engine/schemes/schemes.h"

struct wordForm {
    std::string Latin;        // small letters, never empty
    std::u32string Letters;   // the small Cyrillic letters it stands for
    bool EndsWord = false;    // only at the end of a word (a scheme's ending)
    bool Fallback = false;    // one of the mode's fallback spellings, and of no other kind
};

// A letter that may be left unwritten: after any letter, or only after After or before Before.
struct silentLetter {
    char32_t Letter = 0;
    char32_t After = 0;
    char32_t Before = 0;
};

struct wordForms {
    std::vector<wordForm> Forms;
    std::vector<silentLetter> Silent;
    // The characters a word may hold besides the ASCII letters (by their small form).
    std::vector<char32_t> WordChars;
    // The digits of the fallback spellings (informal's 4 for ч): a word holds them only where
    // it reads as a Russian word with them, so they are kept apart from WordChars.
    std::vector<char> DigitLetters;
};

// The forms of a mode; mp is its scheme (the user's, for the custom mode).
wordForms buildWordForms(const scheme& mp, const modeRecord& m);
