// Trimming Unicode white space from both ends of a text.
#include "trim.h"

#include "engine/unicode.h"

std::string_view trimmedText(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        const decodedChar c = decodeUtf8At(text, start);
        if (!isWhiteSpace(c.Cp)) break;
        start += c.Length;
    }
    size_t end = text.size();
    while (end > start) {
        // Back over at most three continuation bytes to where the last character begins.
        // White space is always a whole valid sequence, so a decode that does not end
        // exactly at end is some other character and ends the trim.
        size_t back = end - 1;
        while (back > start && end - back < 4 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80) --back;
        const decodedChar c = decodeUtf8At(text, back);
        if (back + c.Length != end || !isWhiteSpace(c.Cp)) break;
        end = back;
    }
    return text.substr(start, end - start);
}
