// Delimiters and letter case: white space to a delimiter and back, upper, lower and sentence case.
#include "engine/text/textcase.h"

#include "engine/text/unicode.h"

#include <algorithm>

namespace {

bool isAsciiSpace(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

// White space at byte offset i: its length in bytes, or 0 when the character there is not white space.
size_t whiteSpaceAt(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) return isAsciiSpace(b) ? 1 : 0;
    const decodedChar c = decodeUtf8At(text, i);
    return isWhiteSpace(c.Cp) ? c.Length : 0;
}

}  // namespace

size_t turnDelimiterBackPiece(std::string& out, std::string_view text, std::string_view delimiter, bool more) {
    size_t start = 0;
    for (size_t hit = text.find(delimiter); hit != std::string_view::npos; hit = text.find(delimiter, start)) {
        out.append(text.substr(start, hit - start));
        out += ' ';
        start = hit + delimiter.size();
    }
    size_t used = text.size();
    if (more)
        for (size_t q = std::max(start, text.size() - std::min(text.size(), delimiter.size() - 1)); q < text.size(); ++q)
            if (delimiter.starts_with(text.substr(q))) {
                used = q;
                break;
            }
    out.append(text.substr(start, used - start));
    return used;
}

size_t turnedBackSourceLength(std::string_view text, std::string_view delimiter, size_t preparedLength) {
    size_t raw = 0, made = 0;
    while (made < preparedLength) {
        const size_t hit = text.find(delimiter, raw);
        const size_t need = preparedLength - made;
        if (hit == std::string_view::npos || hit - raw >= need) return raw + need;
        made += hit - raw + 1;
        raw = hit + delimiter.size();
    }
    return raw;
}

void replaceWhitespacePiece(std::string& out, whitespaceJoin& join, std::string_view text, std::string_view replacement) {
    size_t i = 0;
    while (i < text.size()) {
        size_t space = whiteSpaceAt(text, i);
        if (space) {
            if (join.AnyWord)
                join.SpaceBefore = true;
            else
                join.Held.append(text.substr(i, space));
            i += space;
            continue;
        }
        size_t end = i;
        while (end < text.size() && !(space = whiteSpaceAt(text, end))) {
            const auto b = static_cast<unsigned char>(text[end]);
            end += b < 0x80 ? 1 : decodeUtf8At(text, end).Length;
        }
        if (join.SpaceBefore) out.append(replacement);
        if (!join.AnyWord) std::string().swap(join.Held);
        out.append(text.substr(i, end - i));
        join.AnyWord = true;
        join.SpaceBefore = false;
        i = end;
    }
}

void finishWhitespace(std::string& out, whitespaceJoin& join) {
    if (!join.AnyWord) out.append(join.Held);
    join = whitespaceJoin();
}

std::string replaceWhitespace(std::string_view text, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    whitespaceJoin join;
    replaceWhitespacePiece(out, join, text, replacement);
    finishWhitespace(out, join);
    return out;
}

std::string_view delimiterText(delimiterKind delimiter, std::string_view customDelimiter) {
    switch (delimiter) {
    case delimiterKind::Hyphen: return "-";
    case delimiterKind::Underscore: return "_";
    case delimiterKind::Custom: return customDelimiter;
    case delimiterKind::Space: break;
    }
    return {};
}

std::string applyDelimiter(std::string_view text, delimiterKind delimiter, std::string_view customDelimiter) {
    // A custom delimiter left empty joins the words.
    if (delimiter == delimiterKind::Space) return std::string(text);
    return replaceWhitespace(text, delimiterText(delimiter, customDelimiter));
}

std::string prepareReverseSource(std::string_view text, delimiterKind delimiter, std::string_view customDelimiter) {
    const std::string_view turnedBack = delimiterText(delimiter, customDelimiter);
    if (turnedBack.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    turnDelimiterBackPiece(out, text, turnedBack, false);
    return out;
}

void capitalizeSentencesPiece(std::string& out, std::string_view text, bool& capNext) {
    size_t i = 0;
    while (i < text.size()) {
        const decodedChar c = decodeUtf8At(text, i);
        char32_t cp = toLowerCp(c.Cp);
        if (capNext && isLetter(cp)) {
            cp = toUpperCp(cp);
            capNext = false;
        }
        if (cp == '.' || cp == '!' || cp == '?') capNext = true;
        appendUtf8(out, cp);
        i += c.Length;
    }
}

std::string capitalizeSentences(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool capNext = true;
    capitalizeSentencesPiece(out, text, capNext);
    return out;
}

std::string applyRegister(std::string_view text, letterCase letters) {
    switch (letters) {
    case letterCase::Lower: return lowerText(text);
    case letterCase::Upper: return upperText(text);
    case letterCase::Sentence: return capitalizeSentences(text);
    case letterCase::AsConverted: break;
    }
    return std::string(text);
}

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
