// Reverse transliteration: the scheme read backwards, with the y and i rules for the
// Latin letters that several Cyrillic letters share.
#include "reverse.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

#include "unicode.h"

namespace {

// The text lower-cased character by character, keeping every byte where it was: a
// character whose small form has another UTF-8 length (U+212A, U+0130, ...) and every
// invalid byte stay as they are, so offsets into the copy are offsets into the text.
std::string lowerKeepingOffsets(std::string_view s) {
    std::string out(s);
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z') out[i] = char(b + 32);
            ++i;
            continue;
        }
        const decodedChar c = decodeUtf8At(s, i);
        const char32_t lower = toLowerCp(c.Cp);
        if (lower != c.Cp) {
            std::string encoded;
            appendUtf8(encoded, lower);
            if (encoded.size() == c.Length) out.replace(i, c.Length, encoded);
        }
        i += c.Length;
    }
    return out;
}

bool isVowel(unsigned char b) { return b == 'a' || b == 'e' || b == 'i' || b == 'o' || b == 'u'; }

const char* yTarget(std::string_view lower, size_t pos) {
    if (pos + 1 >= lower.size()) return "й";
    const auto next = static_cast<unsigned char>(lower[pos + 1]);
    if (next == 'y') return "ы";
    if (!isAsciiLetter(next) || isVowel(next)) return "й";
    return "ы";
}

const char* iTarget(std::string_view lower, size_t pos) {
    const bool prevIsLetter = pos > 0 && pos - 1 < lower.size() && isAsciiLetter(lower[pos - 1]);
    const bool nextIsLetter = pos + 1 < lower.size() && isAsciiLetter(lower[pos + 1]);
    return prevIsLetter && !nextIsLetter ? "й" : "и";
}

std::string firstUpper(std::string_view s) {
    std::string out;
    if (s.empty()) return out;
    const decodedChar first = decodeUtf8At(s, 0);
    appendUtf8(out, toUpperCp(first.Cp));
    out.append(s.substr(first.Length));
    return out;
}

enum class caseForm { Lower, Title, Upper };

caseForm segmentCase(std::string_view segment) {
    if (isAllUpperASCII(segment)) return caseForm::Upper;
    if (!segment.empty() && segment[0] >= 'A' && segment[0] <= 'Z') return caseForm::Title;
    return caseForm::Lower;
}

// A Cyrillic text that segments turn into, in its three letter cases, and how often each
// distinct segment (as written in the text) was replaced by it.
struct reverseTarget {
    std::string Lower, Title, Upper;
    struct segmentCount {
        std::string Segment;
        int64_t Count;
    };
    std::vector<segmentCount> Segments;
    size_t LastHit = 0;

    explicit reverseTarget(std::string_view source)
        : Lower(lowerText(source)), Title(firstUpper(Lower)), Upper(upperText(source)) {}

    const std::string& written(caseForm form) const {
        return form == caseForm::Upper ? Upper : form == caseForm::Title ? Title : Lower;
    }

    void count(std::string_view segment) {
        if (LastHit < Segments.size() && Segments[LastHit].Segment == segment) {
            ++Segments[LastHit].Count;
            return;
        }
        for (size_t k = 0; k < Segments.size(); ++k) {
            if (Segments[k].Segment == segment) {
                ++Segments[k].Count;
                LastHit = k;
                return;
            }
        }
        Segments.push_back({std::string(segment), 1});
        LastHit = Segments.size() - 1;
    }
};

size_t codePointCount(std::string_view s) { return countCodePoints(s); }

}  // namespace

bool isAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

bool isAsciiConsonant(unsigned char b) {
    const unsigned char lower = b >= 'A' && b <= 'Z' ? b + 32 : b;
    return isAsciiLetter(b) && !isVowel(lower);
}

bool isAllUpperASCII(std::string_view text) {
    bool anyUpper = false;
    for (const char ch : text) {
        if (ch >= 'a' && ch <= 'z') return false;
        anyUpper = anyUpper || (ch >= 'A' && ch <= 'Z');
    }
    return anyUpper;
}

bool shouldHandleI(std::string_view mode) { return mode == "fio" || mode == "mvd" || mode == "airline"; }

std::string applyReverseCase(std::string_view source, std::string_view latinSegment) {
    if (source.empty()) return std::string(source);
    switch (segmentCase(latinSegment)) {
    case caseForm::Upper: return upperText(source);
    case caseForm::Title: return firstUpper(source);
    default: return lowerText(source);
    }
}

std::string reverseYTarget(std::string_view str, size_t pos) { return yTarget(lowerKeepingOffsets(str), pos); }

std::string reverseITarget(std::string_view str, size_t pos) { return iTarget(lowerKeepingOffsets(str), pos); }

std::vector<pair> buildReverseEntries(const scheme& mp, std::string_view mode) {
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

    std::vector<pair> entries;
    std::unordered_set<std::string> seen;
    for (const auto* entry : walk) {
        const std::string& latin = entry->second;
        if (latin.empty()) continue;
        std::string latinLower = lowerText(latin);
        if (latinLower == "y" || latinLower == "i" || latinLower == "j") continue;
        if (!seen.insert(latinLower).second) continue;
        entries.push_back({std::move(latinLower), lowerText(entry->first)});
    }
    if (mode == "seo" || mode == "custom") entries.push_back({"j", "й"});
    if (mode == "gost" && !seen.count("c")) entries.push_back({"c", "ц"});
    std::stable_sort(entries.begin(), entries.end(), [](const pair& a, const pair& b) {
        return codePointCount(a.Latin) > codePointCount(b.Latin);
    });
    return entries;
}

reverseDetails reverseTranslitDetailed(std::string_view str, const scheme& mp, std::string_view mode) {
    const std::vector<pair> entries = buildReverseEntries(mp, mode);
    const bool yRule = mode == "seo" || mode == "custom";
    const bool iRule = shouldHandleI(mode);

    std::vector<reverseTarget> targets;
    targets.reserve(entries.size() + 3);
    for (const pair& e : entries) targets.emplace_back(e.Source);
    const size_t targetShortI = targets.size();   // й
    targets.emplace_back("й");
    const size_t targetY = targets.size();   // ы
    targets.emplace_back("ы");
    const size_t targetI = targets.size();   // и
    targets.emplace_back("и");

    // Entries by their first byte, longest first within each.
    std::array<std::vector<uint32_t>, 256> byFirstByte;
    for (size_t k = 0; k < entries.size(); ++k)
        byFirstByte[static_cast<unsigned char>(entries[k].Latin[0])].push_back(uint32_t(k));

    const std::string lower = lowerKeepingOffsets(str);
    const size_t n = str.size();
    reverseDetails d;
    d.Result.reserve(n + n / 2 + 16);

    const auto record = [&](size_t target, size_t pos, size_t length) {
        const std::string_view segment = str.substr(pos, length);
        reverseTarget& t = targets[target];
        d.Result += t.written(segmentCase(segment));
        t.count(segment);
        ++d.Replaced;
    };

    size_t pos = 0;
    while (pos < n) {
        const auto lb = static_cast<unsigned char>(lower[pos]);
        if (yRule && lb == 'y') {
            record(std::string_view(yTarget(lower, pos)) == "й" ? targetShortI : targetY, pos, 1);
            ++pos;
            continue;
        }
        if (iRule && lb == 'i') {
            record(std::string_view(iTarget(lower, pos)) == "й" ? targetShortI : targetI, pos, 1);
            ++pos;
            continue;
        }
        bool matched = false;
        for (const uint32_t k : byFirstByte[lb]) {
            const std::string& latin = entries[k].Latin;
            if (latin.size() <= n - pos && std::memcmp(lower.data() + pos, latin.data(), latin.size()) == 0) {
                record(k, pos, latin.size());
                pos += latin.size();
                matched = true;
                break;
            }
        }
        if (matched) continue;
        if (lb == 'y' || lb == 'i') {
            record(lb == 'y' ? targetY : targetI, pos, 1);
            ++pos;
            continue;
        }
        // Nothing converts here: copy one character. A byte that begins no valid sequence
        // is one U+FFFD and only that byte is taken, so the bytes after it are not lost;
        // an edit box's lone surrogate (three bytes) is one U+FFFD too.
        if (isSurrogateForm(str, pos)) {
            d.Result += "\xEF\xBF\xBD";
            pos += 3;
        } else {
            const decodedChar c = decodeUtf8At(str, pos);
            if (c.Cp == replacementChar && c.Length == 1)
                d.Result += "\xEF\xBF\xBD";
            else
                d.Result.append(str.data() + pos, c.Length);
            pos += c.Length;
        }
        ++d.Omitted;
    }

    for (const reverseTarget& t : targets)
        for (const auto& s : t.Segments) d.Replacements[s.Segment + "→" + t.written(segmentCase(s.Segment))] += s.Count;
    return d;
}
