// Reverse transliteration, the plain rules: the scheme read backwards into entries, the
// longest entry at each position, the y and i rules for the Latin letters that several
// Cyrillic letters share, and the case rule. reverse_fast.cpp does the same quickly; this
// is what it is held to.
#include "engine/reverse/reverse.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/text/unicode.h"

namespace {

bool isVowel(unsigned char b) { return b == 'a' || b == 'e' || b == 'i' || b == 'o' || b == 'u'; }

bool isAllUpperASCII(std::string_view text) {
    bool anyUpper = false;
    for (const char ch : text) {
        if (ch >= 'a' && ch <= 'z') return false;
        anyUpper = anyUpper || (ch >= 'A' && ch <= 'Z');
    }
    return anyUpper;
}

}  // namespace

// The lower-cased form of the character at i, or the character itself when its small
// form has another UTF-8 length (U+212A, U+0130, ...) or it is an invalid byte: lowering
// thus keeps every byte where it was, and offsets into the lowered text are offsets into
// the text.
size_t lowerCharKeepingLength(std::string_view s, size_t i, char* out) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        out[0] = char(asciiLower(b));
        return 1;
    }
    const decodedChar c = decodeUtf8At(s, i);
    std::memcpy(out, s.data() + i, c.Length);
    const char32_t lower = toLowerCp(c.Cp);
    if (lower != c.Cp) {
        std::string encoded;
        appendUtf8(encoded, lower);
        if (encoded.size() == c.Length) std::memcpy(out, encoded.data(), c.Length);
    }
    return c.Length;
}

// Only ASCII bytes can be letters here, and a character never lower-cases into ASCII
// without changing its length, so the rules read the neighbours with ASCII lowering alone.
// True for й, false for ы.
bool yIsShortI(std::string_view str, size_t pos) {
    if (pos + 1 >= str.size()) return true;
    const unsigned char next = asciiLower(static_cast<unsigned char>(str[pos + 1]));
    if (next == 'y') return false;
    return !isAsciiLetter(next) || isVowel(next);
}

caseForm segmentCase(std::string_view segment) {
    if (isAllUpperASCII(segment)) return caseForm::Upper;
    if (!segment.empty() && segment[0] >= 'A' && segment[0] <= 'Z') return caseForm::Title;
    return caseForm::Lower;
}

caseForm oneByteCase(unsigned char b) { return b >= 'A' && b <= 'Z' ? caseForm::Upper : caseForm::Lower; }

std::string applyReverseCase(std::string_view source, std::string_view latinSegment) {
    if (source.empty()) return std::string(source);
    switch (segmentCase(latinSegment)) {
    case caseForm::Upper: return upperText(source);
    case caseForm::Title: return upperFirst(source);
    default: return lowerText(source);
    }
}

std::string reverseYTarget(std::string_view str, size_t pos) { return yIsShortI(str, pos) ? "й" : "ы"; }

std::string reverseITarget(std::string_view str, size_t pos) { return iIsShortI(str, pos) ? "й" : "и"; }

std::vector<reverseEntry> buildReverseEntries(const scheme& mp, const modeRecord& m) {
    // The alphabet first, then any other keys in byte order: the first letter met keeps a
    // shared Latin form, so e is always е and never э, whatever the map's hash order.
    std::vector<const scheme::value_type*> walk;
    walk.reserve(mp.size());
    std::unordered_set<std::string_view> inAlphabet;
    for (std::string_view letter : alphabetLetters()) {
        inAlphabet.insert(letter);
        auto it = mp.find(std::string(letter));
        if (it != mp.end()) walk.push_back(&*it);
    }
    const size_t alphabetFound = walk.size();
    for (const auto& entry : mp)
        if (!inAlphabet.count(entry.first)) walk.push_back(&entry);
    std::sort(walk.begin() + alphabetFound, walk.end(), [](auto* a, auto* b) { return a->first < b->first; });

    std::vector<reverseEntry> entries;
    std::unordered_set<std::string> seen;
    // The letters the mode prefers for shared forms take them first.
    for (const latinLetter& preferred : m.ReversePrefers)
        if (seen.insert(std::string(preferred.Latin)).second)
            entries.push_back({std::string(preferred.Latin), std::string(preferred.Letter)});
    for (const auto* entry : walk) {
        const std::string& latin = entry->second;
        if (latin.empty()) continue;
        std::string latinLower = lowerText(latin);
        if (latinLower == "y" || latinLower == "i" || latinLower == "j") continue;
        if (!seen.insert(latinLower).second) continue;
        entries.push_back({std::move(latinLower), lowerText(entry->first)});
    }
    for (const latinLetter& extra : m.ReverseExtra)
        if (seen.insert(std::string(extra.Latin)).second) entries.push_back({std::string(extra.Latin), std::string(extra.Letter)});
    std::stable_sort(entries.begin(), entries.end(), [](const reverseEntry& a, const reverseEntry& b) {
        return countCodePoints(a.Latin) > countCodePoints(b.Latin);
    });
    return entries;
}

reverseDetails reverseTranslitPlain(std::string_view str, const scheme& mp, std::string_view mode) {
    const modeRecord& m = modeFor(mode);
    const std::vector<reverseEntry> entries = buildReverseEntries(mp, m);
    // Lowered once: lowering keeps every character's length, so offsets stay the same.
    std::string lower(str.size(), '\0');
    for (size_t i = 0; i < str.size();) i += lowerCharKeepingLength(str, i, lower.data() + i);

    reverseDetails d;
    const auto replace = [&](size_t pos, size_t length, std::string_view target) {
        const std::string_view segment = str.substr(pos, length);
        const std::string written = applyReverseCase(target, segment);
        d.Result += written;
        ++d.Replaced;
        ++d.Replacements[std::string(segment) + "→" + written];
        return pos + length;
    };
    size_t pos = 0;
    while (pos < str.size()) {
        const char first = lower[pos];
        if (m.YRule && first == 'y') {
            pos = replace(pos, 1, yIsShortI(str, pos) ? "й" : "ы");
            continue;
        }
        if (m.IRule && first == 'i') {
            pos = replace(pos, 1, iIsShortI(str, pos) ? "й" : "и");
            continue;
        }
        // The entries are sorted longest first: the first that matches is the longest.
        const std::string_view rest = std::string_view(lower).substr(pos);
        const auto match = std::find_if(entries.begin(), entries.end(), [&](const reverseEntry& e) { return rest.starts_with(e.Latin); });
        if (match != entries.end()) {
            pos = replace(pos, match->Latin.size(), match->Source);
            continue;
        }
        if (first == 'y' || first == 'i') {
            pos = replace(pos, 1, first == 'y' ? "ы" : "и");
            continue;
        }
        // Copied as it is; a byte that begins no valid sequence is one U+FFFD, and so is an
        // edit box's lone surrogate, all three of its bytes.
        ++d.Omitted;
        if (isSurrogateForm(str, pos)) {
            d.Result += "\xEF\xBF\xBD";
            pos += 3;
            continue;
        }
        const decodedChar c = decodeUtf8At(str, pos);
        if (c.Cp == replacementChar && c.Length == 1)
            d.Result += "\xEF\xBF\xBD";
        else
            d.Result += str.substr(pos, c.Length);
        pos += c.Length;
    }
    return d;
}
