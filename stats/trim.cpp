// Trimming Unicode white space from both ends of a text.
#include "trim.h"

#include "engine/unicode.h"

std::string_view trimmedText(std::string_view text) {
    // One forward pass: a backward walk would have to guess where an invalid
    // sequence begins, while forward decoding accounts for every byte.
    size_t start = text.size();
    size_t end = 0;
    for (size_t i = 0; i < text.size();) {
        const decodedChar c = decodeUtf8At(text, i);
        if (!isWhiteSpace(c.Cp)) {
            if (start == text.size()) start = i;
            end = i + c.Length;
        }
        i += c.Length;
    }
    if (start == text.size()) return text.substr(0, 0);
    return text.substr(start, end - start);
}
