// The letter tables as schemes.
#include "engine/schemes/schemes.h"

#include "engine/text/unicode.h"

namespace {

scheme mapOf(const letterColumn& column) {
    scheme mp;
    mp.reserve(alphabetSize);
    for (size_t i = 0; i < alphabetSize; ++i) {
        // Null marks a capital that borrows its small letter's value from lowerAlphabetSize rows
        // earlier: with 33 small letters, row 33 takes row 0's. So small letters must never be
        // null, while an empty string counts as a value and is kept.
        const char* value = column[i];
        if (value)
            mp.emplace(letterRows[i].Letter, value);
        else
            mp.emplace(letterRows[i].Letter, upperFirst(column[i - lowerAlphabetSize]));
    }
    return mp;
}

}  // namespace

const std::array<std::string_view, alphabetSize>& alphabetLetters() {
    // Filled once, at the first call; later calls return the same array.
    static const std::array<std::string_view, alphabetSize> letters = [] {
        std::array<std::string_view, alphabetSize> out{};
        for (size_t i = 0; i < alphabetSize; ++i) out[i] = letterRows[i].Letter;
        return out;
    }();
    return letters;
}

scheme letterTableMap(const modeRecord& m) { return mapOf(m.Letters); }

scheme seoMap() { return mapOf(seoLetters); }
scheme gostMap() { return mapOf(gostLetters); }
scheme airlineMap() { return mapOf(airlineLetters); }
// Reads the airline column, so an edit to airlineLetters also changes this scheme and fioMap.
scheme mvdMap() { return mapOf(airlineLetters); }
scheme telegramMap() { return mapOf(telegramLetters); }
scheme fioMap() { return mvdMap(); }
