// Reverse transliteration: the scheme read backwards, with the y and i rules for the
// Latin letters that several Cyrillic letters share.
#include "reverse.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <unordered_set>

#include "unicode.h"

namespace {

unsigned char asciiLower(unsigned char b) { return unsigned(b - 'A') < 26u ? b | 0x20 : b; }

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

caseForm oneByteCase(unsigned char b) { return b >= 'A' && b <= 'Z' ? caseForm::Upper : caseForm::Lower; }

// A Cyrillic text that segments turn into, in its three letter cases.
struct targetText {
    std::string Lower, Title, Upper;
    shortText ShortLower, ShortTitle, ShortUpper;

    explicit targetText(std::string_view source)
        : Lower(lowerText(source)), Title(upperFirst(Lower)), Upper(upperText(source)),
          ShortLower(Lower), ShortTitle(Title), ShortUpper(Upper) {}

    const std::string& written(caseForm form) const {
        return form == caseForm::Upper ? Upper : form == caseForm::Title ? Title : Lower;
    }
    void write(textBuffer& out, caseForm form) const {
        const shortText& s = form == caseForm::Upper ? ShortUpper : form == caseForm::Title ? ShortTitle : ShortLower;
        out.put(s, written(form));
    }
};

// How often each distinct segment (as written in the text) was replaced by one target.
// Segments of up to eight bytes are counted under their bytes packed into one number.
struct segmentCounts {
    struct packedCount {
        uint64_t Bytes;
        uint32_t Length;
        int64_t Count;
    };
    std::vector<packedCount> Packed;
    size_t LastHit = 0;
    std::map<std::string, int64_t> Long;   // segments of more than eight bytes

    void count(const char* segment, size_t length) {
        if (length > 8) {
            ++Long[std::string(segment, length)];
            return;
        }
        uint64_t packed = 0;
        std::memcpy(&packed, segment, length);
        if (LastHit < Packed.size() && Packed[LastHit].Bytes == packed && Packed[LastHit].Length == length) {
            ++Packed[LastHit].Count;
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

constexpr size_t denseCellLimit = size_t{1} << 20;   // 4 MiB of transitions at most
constexpr size_t scanAhead = 4096;                    // bytes matched ahead of the conversion

}  // namespace

// The automaton (Aho–Corasick) over the lowered Latin forms. A state is a trie node; its
// failure link is the longest proper suffix that is a node too. Walking it over the
// lowered text reports every entry that ends at each byte, through the chain of states
// that end an entry.
struct reverseTable {
    std::vector<pair> Entries;
    std::vector<targetText> Targets;   // one per entry, then й, ы and и
    size_t TargetShortI = 0, TargetY = 0, TargetI = 0;
    bool YRule = false, IRule = false;
    size_t LongestLatin = 1;

    std::array<uint8_t, 256> ByteClass{};   // 0 for a byte that no Latin form holds
    size_t Classes = 1;
    std::vector<std::vector<std::pair<uint8_t, uint32_t>>> Children;   // by class
    std::vector<uint32_t> Fail;
    std::vector<uint32_t> Dense;     // state * Classes + class, when small enough; else empty
    std::vector<int32_t> EntryAt;    // the entry that ends exactly at the state, or -1
    std::vector<int32_t> FirstOut;   // the first state on the suffix chain (itself included) that ends an entry
    std::vector<int32_t> NextOut;    // for a state that ends an entry: the next one on its chain

    std::array<int32_t, 128> OneLetterEntry;   // by lowered byte: the entry of that one letter
    std::vector<int32_t> PairEntry;             // by two lowered ASCII bytes: their entry

    uint32_t child(uint32_t state, uint8_t cls) const {
        for (const auto& [c, to] : Children[state])
            if (c == cls) return to;
        return 0;
    }
    uint32_t step(uint32_t state, uint8_t cls) const {
        if (!Dense.empty()) return Dense[state * Classes + cls];
        if (cls == 0) return 0;
        for (;;) {
            if (const uint32_t to = child(state, cls)) return to;
            if (state == 0) return 0;
            state = Fail[state];
        }
    }
};

void reverseTableDeleter::operator()(reverseTable* t) const { delete t; }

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
    case caseForm::Title: return upperFirst(source);
    default: return lowerText(source);
    }
}

std::string reverseYTarget(std::string_view str, size_t pos) { return yTarget(str, pos); }

std::string reverseITarget(std::string_view str, size_t pos) { return iTarget(str, pos); }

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
        return countCodePoints(a.Latin) > countCodePoints(b.Latin);
    });
    return entries;
}

reverseTablePtr buildReverseTable(const scheme& mp, std::string_view mode) {
    reverseTablePtr owned(new reverseTable);
    reverseTable& t = *owned;
    t.Entries = buildReverseEntries(mp, mode);
    t.YRule = mode == "seo" || mode == "custom";
    t.IRule = shouldHandleI(mode);
    t.Targets.reserve(t.Entries.size() + 3);
    for (const pair& e : t.Entries) t.Targets.emplace_back(e.Source);
    t.TargetShortI = t.Targets.size();
    t.Targets.emplace_back("й");
    t.TargetY = t.Targets.size();
    t.Targets.emplace_back("ы");
    t.TargetI = t.Targets.size();
    t.Targets.emplace_back("и");

    // Byte classes: one per byte that some Latin form holds, so the rows stay short.
    for (const pair& e : t.Entries)
        for (const char ch : e.Latin) {
            uint8_t& cls = t.ByteClass[static_cast<unsigned char>(ch)];
            if (cls == 0) cls = uint8_t(t.Classes++);
        }

    // The trie. Entries are distinct, so each ends at its own node.
    t.Children.emplace_back();
    t.EntryAt.push_back(-1);
    for (size_t e = 0; e < t.Entries.size(); ++e) {
        const std::string& latin = t.Entries[e].Latin;
        t.LongestLatin = std::max(t.LongestLatin, latin.size());
        uint32_t node = 0;
        for (const char ch : latin) {
            const uint8_t cls = t.ByteClass[static_cast<unsigned char>(ch)];
            uint32_t to = t.child(node, cls);
            if (!to) {
                to = uint32_t(t.Children.size());
                t.Children[node].push_back({cls, to});
                t.Children.emplace_back();
                t.EntryAt.push_back(-1);
            }
            node = to;
        }
        t.EntryAt[node] = int32_t(e);
    }

    // Failure and output links in breadth-first order, so a suffix is always done first.
    const size_t states = t.Children.size();
    t.Fail.assign(states, 0);
    t.FirstOut.assign(states, -1);
    t.NextOut.assign(states, -1);
    std::vector<uint32_t> order{0};
    order.reserve(states);
    for (size_t k = 0; k < order.size(); ++k) {
        const uint32_t u = order[k];
        for (const auto& [cls, v] : t.Children[u]) {
            uint32_t f = 0;
            if (u != 0) {
                f = t.Fail[u];
                while (f != 0 && !t.child(f, cls)) f = t.Fail[f];
                f = t.child(f, cls);
            }
            t.Fail[v] = f;
            t.NextOut[v] = t.FirstOut[f];
            t.FirstOut[v] = t.EntryAt[v] >= 0 ? int32_t(v) : t.FirstOut[f];
            order.push_back(v);
        }
    }
    if (states * t.Classes <= denseCellLimit) {
        t.Dense.assign(states * t.Classes, 0);
        for (const uint32_t u : order) {
            uint32_t* row = &t.Dense[u * t.Classes];
            if (u != 0) std::memcpy(row, &t.Dense[t.Fail[u] * t.Classes], t.Classes * sizeof *row);
            for (const auto& [cls, v] : t.Children[u]) row[cls] = v;
        }
    }

    t.OneLetterEntry.fill(-1);
    t.PairEntry.assign(128 * 128, -1);
    for (size_t e = 0; e < t.Entries.size(); ++e) {
        const std::string& latin = t.Entries[e].Latin;
        const auto b0 = static_cast<unsigned char>(latin[0]);
        if (latin.size() == 1 && b0 < 0x80) t.OneLetterEntry[b0] = int32_t(e);
        if (latin.size() == 2 && b0 < 0x80 && static_cast<unsigned char>(latin[1]) < 0x80)
            t.PairEntry[b0 << 7 | static_cast<unsigned char>(latin[1])] = int32_t(e);
    }
    return owned;
}

void reverseInto(textBuffer& out, std::string_view str, const reverseTable& t, reverseDetails& totals) {
    const size_t n = str.size();
    const char* text = str.data();
    // Cyrillic letters take two bytes where Latin ones take one or two.
    out.reserveTotal(out.Used + 2 * n + textBuffer::slack);

    // Counts by the bytes as written, turned into keys once at the end: one ASCII byte
    // under its one-letter entry or under a target of the y and i rules and their
    // fall-backs, two ASCII bytes under their entry, any other segment per entry.
    std::array<int64_t, 128> letterCounts{};
    std::array<std::array<int64_t, 128>, 3> ruleCounts{};
    std::vector<int64_t> pairCounts(128 * 128, 0);
    std::vector<segmentCounts> otherCounts(t.Entries.size());
    int64_t replaced = 0, omitted = 0;

    // The longest entry that starts at each position, known once the automaton has read
    // LongestLatin bytes past it; kept in a ring just longer than the distance between
    // the automaton and the conversion.
    const size_t ringSize = std::bit_ceil(t.LongestLatin + scanAhead + 8);
    const size_t ringMask = ringSize - 1;
    std::vector<int32_t> longestAt(ringSize, -1);
    uint32_t state = 0;
    size_t scanned = 0;
    const auto feed = [&](unsigned char lowered, size_t at) __attribute__((always_inline)) {
        longestAt[at & ringMask] = -1;
        state = t.step(state, t.ByteClass[lowered]);
        for (int32_t s = t.FirstOut[state]; s >= 0; s = t.NextOut[s]) {
            const int32_t e = t.EntryAt[size_t(s)];
            longestAt[(at + 1 - t.Entries[size_t(e)].Latin.size()) & ringMask] = e;
        }
    };
    const auto scanTo = [&](size_t limit) {
        while (scanned < limit) {
            const auto b = static_cast<unsigned char>(text[scanned]);
            if (b < 0x80) {
                feed(asciiLower(b), scanned);
                ++scanned;
                continue;
            }
            char lowered[4];
            const size_t length = lowerCharKeepingLength(str, scanned, lowered);
            for (size_t k = 0; k < length; ++k) feed(static_cast<unsigned char>(lowered[k]), scanned + k);
            scanned += length;
        }
    };

    const auto writeRule = [&](size_t target, unsigned char b) {
        t.Targets[target].write(out, oneByteCase(b));
        ++ruleCounts[target - t.TargetShortI][b];
        ++replaced;
    };

    size_t pos = 0;
    while (pos < n) {
        if (scanned < n && scanned < pos + t.LongestLatin) scanTo(std::min(n, pos + t.LongestLatin + scanAhead));
        // Positions before `ready` have seen every entry that starts there.
        const size_t ready = scanned == n ? n : scanned + 1 - t.LongestLatin;
        while (pos < ready) {
            const auto b = static_cast<unsigned char>(text[pos]);
            if (b < 0x80) {
                const unsigned char lb = asciiLower(b);
                if (t.YRule && lb == 'y') {
                    writeRule(std::string_view(yTarget(str, pos)) == "й" ? t.TargetShortI : t.TargetY, b);
                    ++pos;
                    continue;
                }
                if (t.IRule && lb == 'i') {
                    writeRule(std::string_view(iTarget(str, pos)) == "й" ? t.TargetShortI : t.TargetI, b);
                    ++pos;
                    continue;
                }
            }
            const int32_t e = longestAt[pos & ringMask];
            if (e >= 0) {
                const size_t length = t.Entries[size_t(e)].Latin.size();
                const targetText& target = t.Targets[size_t(e)];
                if (length == 1) {
                    target.write(out, oneByteCase(b));
                    ++letterCounts[b];
                } else if (length == 2 && b < 0x80 && static_cast<unsigned char>(text[pos + 1]) < 0x80) {
                    const auto b1 = static_cast<unsigned char>(text[pos + 1]);
                    const char segment[2] = {char(b), char(b1)};
                    target.write(out, segmentCase(std::string_view(segment, 2)));
                    ++pairCounts[b << 7 | b1];
                } else {
                    target.write(out, segmentCase(std::string_view(text + pos, length)));
                    otherCounts[size_t(e)].count(text + pos, length);
                }
                ++replaced;
                pos += length;
                continue;
            }
            if (b < 0x80) {
                const unsigned char lb = asciiLower(b);
                if (lb == 'y' || lb == 'i') {
                    writeRule(lb == 'y' ? t.TargetY : t.TargetI, b);
                } else {
                    out.putByte(char(b));
                    ++omitted;
                }
                ++pos;
                continue;
            }
            // Nothing converts here: copy one character. A byte that begins no valid
            // sequence is one U+FFFD and only that byte is taken, so the bytes after it
            // are not lost; an edit box's lone surrogate (three bytes) is one U+FFFD too.
            ++omitted;
            if (isSurrogateForm(str, pos)) {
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
    }

    totals.Replaced += replaced;
    totals.Omitted += omitted;
    const auto addKey = [&](const std::string& segment, const targetText& target, int64_t count) {
        totals.Replacements[segment + "→" + target.written(segmentCase(segment))] += count;
    };
    for (size_t e = 0; e < otherCounts.size(); ++e)
        otherCounts[e].eachSegment([&](const std::string& segment, int64_t count) { addKey(segment, t.Targets[e], count); });
    for (unsigned b = 0; b < 0x80; ++b) {
        const std::string segment(1, char(b));
        if (letterCounts[b]) addKey(segment, t.Targets[size_t(t.OneLetterEntry[asciiLower(b)])], letterCounts[b]);
        for (size_t r = 0; r < ruleCounts.size(); ++r)
            if (ruleCounts[r][b]) addKey(segment, t.Targets[t.TargetShortI + r], ruleCounts[r][b]);
    }
    for (size_t k = 0; k < pairCounts.size(); ++k) {
        if (!pairCounts[k]) continue;
        const std::string segment{char(k >> 7), char(k & 0x7F)};
        const int32_t e = t.PairEntry[asciiLower(static_cast<unsigned char>(segment[0])) << 7 |
                                      asciiLower(static_cast<unsigned char>(segment[1]))];
        addKey(segment, t.Targets[size_t(e)], pairCounts[k]);
    }
}

reverseDetails reverseTranslitDetailed(std::string_view str, const scheme& mp, std::string_view mode) {
    const reverseTablePtr t = buildReverseTable(mp, mode);
    reverseDetails d;
    textBuffer out(2 * str.size());
    reverseInto(out, str, *t, d);
    d.Result = out.finish();
    return d;
}
