// The reverse conversion as it was before the automaton: each entry that shares the first
// byte is tried in turn at every position. Slow on long entries, but simple to follow, so
// the tests hold the automaton to it.
#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "engine/reverse.h"
#include "engine/textbuffer.h"
#include "engine/unicode.h"

namespace reverseOracle {
namespace {


inline unsigned char asciiLower(unsigned char b) { return unsigned(b - 'A') < 26u ? b | 0x20 : b; }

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

// At least `need` lowered bytes from i on (fewer at the end of the text); `window` holds need + 4.
size_t lowerWindow(std::string_view s, size_t i, size_t need, char* window) {
    size_t filled = 0;
    while (filled < need && i + filled < s.size()) filled += lowerCharKeepingLength(s, i + filled, window + filled);
    return filled;
}

// Eight ASCII bytes lower-cased at once: bit 5 set in each byte from A to Z.
inline uint64_t lowerAscii8(uint64_t w) {
    const uint64_t ones = 0x0101010101010101ull;
    const uint64_t atLeastA = w + (0x80 - 'A') * ones;
    const uint64_t pastZ = w + (0x80 - 'Z' - 1) * ones;
    return w | (((atLeastA ^ pastZ) & 0x8080808080808080ull) >> 2);
}

// Up to eight bytes from p (fewer when the text ends sooner), packed little-end first.
inline uint64_t loadUpTo8(const char* p, size_t available) {
    uint64_t w = 0;
    if (available >= 8)
        std::memcpy(&w, p, 8);
    else
        for (size_t k = 0; k < available; ++k) w |= uint64_t(static_cast<unsigned char>(p[k])) << (8 * k);
    return w;
}

inline uint64_t lowBytesMask(size_t length) { return length >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * length)) - 1; }

bool isVowel(unsigned char b) { return b == 'a' || b == 'e' || b == 'i' || b == 'o' || b == 'u'; }

// Only ASCII bytes can be letters here, and a character never lower-cases into ASCII
// without changing its length, so the rules read the neighbours with ASCII lowering alone.
const char* yTarget(std::string_view str, size_t pos) {
    if (pos + 1 >= str.size()) return "й";
    const unsigned char next = asciiLower(static_cast<unsigned char>(str[pos + 1]));
    if (next == 'y') return "ы";
    if (!isAsciiLetter(next) || isVowel(next)) return "й";
    return "ы";
}

const char* iTarget(std::string_view str, size_t pos) {
    const bool prevIsLetter = pos > 0 && pos - 1 < str.size() && isAsciiLetter(str[pos - 1]);
    const bool nextIsLetter = pos + 1 < str.size() && isAsciiLetter(str[pos + 1]);
    return prevIsLetter && !nextIsLetter ? "й" : "и";
}

enum class caseForm { Lower, Title, Upper };

caseForm segmentCase(std::string_view segment) {
    if (isAllUpperASCII(segment)) return caseForm::Upper;
    if (!segment.empty() && segment[0] >= 'A' && segment[0] <= 'Z') return caseForm::Title;
    return caseForm::Lower;
}

// A Cyrillic text that segments turn into, in its three letter cases, and how often each
// distinct segment (as written in the text) was replaced by it. Segments of up to eight
// bytes are counted under their bytes packed into one number.
struct reverseTarget {
    std::string Lower, Title, Upper;
    shortText ShortLower, ShortTitle, ShortUpper;
    struct packedCount {
        uint64_t Bytes;
        uint32_t Length;
        int64_t Count;
    };
    std::vector<packedCount> Packed;
    size_t LastHit = 0;
    std::map<std::string, int64_t> Long;   // segments of more than eight bytes

    explicit reverseTarget(std::string_view source)
        : Lower(lowerText(source)), Title(upperFirst(Lower)), Upper(upperText(source)),
          ShortLower(Lower), ShortTitle(Title), ShortUpper(Upper) {}

    const std::string& written(caseForm form) const {
        return form == caseForm::Upper ? Upper : form == caseForm::Title ? Title : Lower;
    }

    void write(textBuffer& out, caseForm form) const {
        const shortText& s = form == caseForm::Upper ? ShortUpper : form == caseForm::Title ? ShortTitle : ShortLower;
        out.put(s, written(form));
    }

    // `packed` holds the segment's bytes when it has eight or fewer.
    [[gnu::always_inline]] void count(const char* segment, size_t length, uint64_t packed) {
        if (LastHit < Packed.size() && Packed[LastHit].Bytes == packed && Packed[LastHit].Length == length) {
            ++Packed[LastHit].Count;
            return;
        }
        countSlow(segment, length, packed);
    }

    void countSlow(const char* segment, size_t length, uint64_t packed) {
        if (length > 8) {
            ++Long[std::string(segment, length)];
            return;
        }
        for (size_t k = 0; k < Packed.size(); ++k) {
            if (Packed[k].Bytes == packed && Packed[k].Length == length) {
                ++Packed[k].Count;
                LastHit = k;
                return;
            }
        }
        Packed.push_back({packed, uint32_t(length), 1});
        LastHit = Packed.size() - 1;
    }

    template <typename visit>
    void eachSegment(visit v) const {
        for (const packedCount& p : Packed) v(std::string(reinterpret_cast<const char*>(&p.Bytes), p.Length), p.Count);
        for (const auto& [segment, count] : Long) v(segment, count);
    }
};

// An entry ready for matching: up to eight bytes are compared as one masked number.
struct matchEntry {
    uint64_t Bytes = 0, Mask = 0;
    uint32_t Length = 0;
    uint32_t Index = 0;   // into the entry list and the targets
};


reverseDetails reverseTranslitOracle(std::string_view str, const scheme& mp, std::string_view mode) {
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
    std::array<std::vector<matchEntry>, 256> byFirstByte;
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::string& latin = entries[k].Latin;
        matchEntry m;
        m.Length = uint32_t(latin.size());
        m.Index = uint32_t(k);
        if (latin.size() <= 8) {
            std::memcpy(&m.Bytes, latin.data(), latin.size());
            m.Mask = lowBytesMask(latin.size());
        }
        byFirstByte[static_cast<unsigned char>(latin[0])].push_back(m);
    }

    size_t longestLatin = 0;
    for (const pair& e : entries) longestLatin = std::max(longestLatin, e.Latin.size());
    std::string window(longestLatin + 8, '\0');

    const size_t n = str.size();
    const char* text = str.data();
    reverseDetails d;
    // Cyrillic letters take two bytes where Latin ones take one or two.
    textBuffer out(2 * n);

    const auto record = [&](size_t target, size_t pos, size_t length) {
        const char* segment = text + pos;
        caseForm form;
        if (length == 1)
            form = *segment >= 'A' && *segment <= 'Z' ? caseForm::Upper : caseForm::Lower;
        else
            form = segmentCase(std::string_view(segment, length));
        reverseTarget& t = targets[target];
        t.write(out, form);
        t.count(segment, length, length <= 8 ? loadUpTo8(segment, n - pos) & lowBytesMask(length) : 0);
        ++d.Replaced;
    };

    // Counts by the bytes as written, kept in flat arrays and turned into keys once at the
    // end: one-byte segments under the letter's own one-letter entry or under one of the
    // three targets of the y and i rules and their fall-backs; two-byte ASCII segments by
    // the pair, whose target the lowered pair gives.
    std::array<int32_t, 128> oneLetterEntry;
    oneLetterEntry.fill(-1);
    for (unsigned lb = 0; lb < 0x80; ++lb)
        for (const matchEntry& m : byFirstByte[lb])
            if (m.Length == 1) oneLetterEntry[lb] = int32_t(m.Index);
    std::array<int64_t, 128> letterCounts{};
    std::array<std::array<int64_t, 128>, 3> ruleCounts{};
    std::vector<int64_t> pairCounts;
    const auto recordOneByte = [&](size_t target, unsigned char b, int64_t& counter) __attribute__((always_inline)) {
        targets[target].write(out, b >= 'A' && b <= 'Z' ? caseForm::Upper : caseForm::Lower);
        ++counter;
        ++d.Replaced;
    };
    const auto recordRule = [&](size_t target, unsigned char b) {
        recordOneByte(target, b, ruleCounts[target - targetShortI][b]);
    };

    // On longer texts every pair of ASCII bytes is decided once, in a table over the
    // lowered pair: what the rules and the longest match give at the first byte, or that
    // only the general path below can tell (a longer entry, the i rule's left neighbour).
    enum pairKind : uint8_t { General, Omit, Letter, Rule, Pair, IRule };
    struct pairAction {
        uint16_t Target = 0;
        pairKind Kind = General;
    };
    std::vector<pairAction> pairTable;
    if (n >= 4096 && targets.size() < 0xFFFF) {
        pairTable.resize(128 * 128);
        pairCounts.assign(128 * 128, 0);
        for (unsigned c0 = 0; c0 < 0x80; ++c0) {
            if (c0 != asciiLower(c0)) continue;   // the table is read with lowered bytes
            for (unsigned c1 = 0; c1 < 0x80; ++c1) {
                if (c1 != asciiLower(c1)) continue;
                pairAction& a = pairTable[c0 << 7 | c1];
                const char two[2] = {char(c0), char(c1)};
                if (yRule && c0 == 'y') {
                    a = {uint16_t(std::string_view(yTarget(std::string_view(two, 2), 0)) == "й" ? targetShortI : targetY), Rule};
                    continue;
                }
                if (iRule && c0 == 'i') {
                    a = isAsciiLetter(c1) ? pairAction{uint16_t(targetI), Rule} : pairAction{0, IRule};
                    continue;
                }
                a.Kind = c0 == 'y' ? Rule : c0 == 'i' ? Rule : Omit;
                a.Target = uint16_t(c0 == 'y' ? targetY : targetI);
                for (const matchEntry& m : byFirstByte[c0]) {
                    if (m.Length > 2) {
                        if (static_cast<unsigned char>(entries[m.Index].Latin[1]) == c1) {
                            a = {0, General};
                            break;
                        }
                    } else if (m.Length == 2 ? static_cast<unsigned char>(entries[m.Index].Latin[1]) == c1 : true) {
                        a = {uint16_t(m.Index), m.Length == 2 ? Pair : Letter};
                        break;
                    }
                }
            }
        }
    }

    size_t pos = 0;
    while (pos < n) {
        const auto b = static_cast<unsigned char>(text[pos]);
        if (!pairTable.empty() && b < 0x80 && pos + 1 < n && static_cast<unsigned char>(text[pos + 1]) < 0x80) {
            const auto b1 = static_cast<unsigned char>(text[pos + 1]);
            const pairAction a = pairTable[asciiLower(b) << 7 | asciiLower(b1)];
            if (a.Kind == Letter) {
                recordOneByte(a.Target, b, letterCounts[b]);
                ++pos;
                continue;
            }
            if (a.Kind == Omit) {
                out.putByte(char(b));
                ++d.Omitted;
                ++pos;
                continue;
            }
            if (a.Kind == Pair) {
                const char segment[2] = {char(b), char(b1)};
                targets[a.Target].write(out, segmentCase(std::string_view(segment, 2)));
                ++pairCounts[b << 7 | b1];
                ++d.Replaced;
                pos += 2;
                continue;
            }
            if (a.Kind == Rule || a.Kind == IRule) {
                const size_t target = a.Kind == Rule ? a.Target
                                      : std::string_view(iTarget(str, pos)) == "й" ? targetShortI : targetI;
                recordOneByte(target, b, ruleCounts[target - targetShortI][b]);
                ++pos;
                continue;
            }
        }
        unsigned char lb = asciiLower(b);
        if (b >= 0x80) {
            char first[4];
            lowerCharKeepingLength(str, pos, first);
            lb = static_cast<unsigned char>(first[0]);
        }
        if (yRule && lb == 'y') {
            recordRule(std::string_view(yTarget(str, pos)) == "й" ? targetShortI : targetY, b);
            ++pos;
            continue;
        }
        if (iRule && lb == 'i') {
            recordRule(std::string_view(iTarget(str, pos)) == "й" ? targetShortI : targetI, b);
            ++pos;
            continue;
        }
        const std::vector<matchEntry>& candidates = byFirstByte[lb];
        if (!candidates.empty()) {
            // The lowered text from here: eight ASCII bytes at once, else character by character.
            uint64_t word = loadUpTo8(text + pos, n - pos);
            const char* lowered = nullptr;
            if ((word & 0x8080808080808080ull) == 0 && longestLatin <= 8) {
                word = lowerAscii8(word);
            } else {
                const size_t filled = lowerWindow(str, pos, longestLatin, window.data());
                lowered = window.data();
                word = loadUpTo8(lowered, filled);
            }
            bool matched = false;
            for (const matchEntry& m : candidates) {
                if (m.Length > n - pos) continue;
                const bool same = m.Length <= 8 ? (word & m.Mask) == m.Bytes
                                                : std::memcmp(lowered, entries[m.Index].Latin.data(), m.Length) == 0;
                if (same) {
                    record(m.Index, pos, m.Length);
                    pos += m.Length;
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
        }
        if (lb == 'y' || lb == 'i') {
            recordRule(lb == 'y' ? targetY : targetI, b);
            ++pos;
            continue;
        }
        // Nothing converts here: copy one character. A byte that begins no valid sequence
        // is one U+FFFD and only that byte is taken, so the bytes after it are not lost;
        // an edit box's lone surrogate (three bytes) is one U+FFFD too.
        ++d.Omitted;
        if (b < 0x80) {
            out.putByte(text[pos]);
            ++pos;
        } else if (isSurrogateForm(str, pos)) {
            out.put("\xEF\xBF\xBD");
            pos += 3;
        } else {
            const decodedChar c = decodeUtf8At(str, pos);
            if (c.Cp == replacementChar && c.Length == 1)
                out.put("\xEF\xBF\xBD");
            else
                out.put(text + pos, c.Length);
            pos += c.Length;
        }
    }
    d.Result = out.finish();

    const auto addKey = [&](const std::string& segment, const reverseTarget& t, int64_t count) {
        d.Replacements[segment + "→" + t.written(segmentCase(segment))] += count;
    };
    for (const reverseTarget& t : targets)
        t.eachSegment([&](const std::string& segment, int64_t count) { addKey(segment, t, count); });
    for (unsigned b = 0; b < 0x80; ++b) {
        const std::string segment(1, char(b));
        if (letterCounts[b]) addKey(segment, targets[size_t(oneLetterEntry[asciiLower(b)])], letterCounts[b]);
        for (size_t r = 0; r < ruleCounts.size(); ++r)
            if (ruleCounts[r][b]) addKey(segment, targets[targetShortI + r], ruleCounts[r][b]);
    }
    for (size_t k = 0; k < pairCounts.size(); ++k) {
        if (!pairCounts[k]) continue;
        const std::string segment{char(k >> 7), char(k & 0x7F)};
        const pairAction a = pairTable[asciiLower(static_cast<unsigned char>(segment[0])) << 7 | asciiLower(static_cast<unsigned char>(segment[1]))];
        addKey(segment, targets[a.Target], pairCounts[k]);
    }
    return d;
}

}  // namespace
}  // namespace reverseOracle
