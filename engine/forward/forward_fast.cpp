// Forward transliteration, quickly: a slot per code point of one or two bytes, read eight
// bytes at a time, and the context tables laid out as rows by the class of the letter
// before. It gives what the plain rules of forward.cpp give, and uses their ц and capital
// rules where it decides them.
#include "engine/forward/forward.h"

#include "engine/forward/joinedletters.h"
#include "engine/schemes/otherletters.h"
#include "engine/schemes/permodecache.h"
#include "engine/text/unicode.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace {

// The key's one code point, or -1 when the key is not exactly one well-formed code point
// (such keys can never match a single source character).
long long singleCodePoint(std::string_view key) {
    if (key.empty()) return -1;
    const decodedChar c = decodeUtf8At(key, 0);
    if (c.Length != key.size()) return -1;
    std::string again;
    appendUtf8(again, c.Cp);
    return again == key ? static_cast<long long>(c.Cp) : -1;
}

// The bytes of a short text into a slot's 16; false when it does not fit.
bool putShort(char (&bytes)[16], uint8_t& size, std::string_view text) {
    if (text.size() > sizeof bytes) return false;
    std::memcpy(bytes, text.data(), text.size());
    size = uint8_t(text.size());
    return true;
}

// The fast slots of the letter table: a code point's value, its own bytes when the scheme
// leaves it alone, or the general path where a value is too long for the copy.
void buildFastSlots(forwardTable& t) {
    t.Fast.assign(forwardTable::fastSlots, fastSlot{});
    t.FastRatio = 1;
    for (char32_t cp = 0; cp < forwardTable::fastLimit; ++cp) {
        // An ASCII byte has its slot past the others; below 0x80 lie the overlong two-byte
        // sequences, which the general path turns into U+FFFD.
        fastSlot& f = t.Fast[cp < 0x80 ? forwardTable::fastAscii + cp : cp];
        if (cp < 0x80) t.Fast[cp].Special = fastGeneral;
        f.IsUpper = isUpperLetter(cp);
        const int32_t e = findEntry(t, cp);
        bool fits = true;
        if (e < 0) {
            std::string own;
            appendUtf8(own, cp);
            fits = putShort(f.Forms[0], f.Sizes[0], own);
        } else {
            const forwardEntry& entry = t.Entries[size_t(e)];
            if (!entry.KeyIsUpper || entry.Value.empty()) {
                fits = putShort(f.Forms[0], f.Sizes[0], entry.Value);
            } else {
                f.Special |= fastCapital;
                fits = putShort(f.Forms[0], f.Sizes[0], entry.TitleValue) && putShort(f.Forms[1], f.Sizes[1], entry.UpperValue);
            }
        }
        if (!fits) f.Special |= fastGeneral;
        if (isGostC(cp) || isGostI(cp)) f.Special |= fastGostC;
        const size_t keyBytes = cp < 0x80 ? 1 : 2;
        if (fits) t.FastRatio = uint8_t(std::max<size_t>(t.FastRatio, (std::max(f.Sizes[0], f.Sizes[1]) + keyBytes - 1) / keyBytes));
    }
}

forwardTable makeTable(const scheme& mp) {
    forwardTable t;
    t.Slots.assign(forwardTable::directLimit, forwardSlot{});
    t.Entries.reserve(mp.size());
    for (const auto& [key, value] : mp) {
        const long long cp = singleCodePoint(key);
        if (cp < 0) continue;
        const auto index = static_cast<int32_t>(t.Entries.size());
        forwardEntry e{key, value, upperText(value), upperFirst(value), isUpperLetter(char32_t(cp)), {}, {}, {}};
        e.ShortValue = shortText(e.Value);
        e.ShortUpper = shortText(e.UpperValue);
        e.ShortTitle = shortText(e.TitleValue);
        t.Entries.push_back(std::move(e));
        if (cp < forwardTable::directLimit)
            t.Slots[cp].Entry = index;
        else
            t.Others.emplace(char32_t(cp), index);
    }
    buildFastSlots(t);
    return t;
}

// Adds a scheme's context tables to the table of its letters.
void addContextTables(forwardTable& t, const modeRecord& s);

// A mode's whole forward table: the scheme's letters, the other Slavic letters that the mode
// gives values to, and its context tables.
forwardTable modeForwardTable(const scheme& letters, const modeRecord& m) {
    scheme mp = letters;
    addOtherLetters(mp, m.OtherLetters);
    forwardTable t = makeTable(mp);
    if (m.ContextTables) addContextTables(t, m);
    return t;
}

// The code point after byte offset `end`, or 0 at the end of the text.
char32_t codePointAt(std::string_view text, size_t offset) {
    return offset < text.size() ? decodeUtf8At(text, offset).Cp : 0;
}


contextValue makeContextValue(std::string_view value) {
    return {std::string(value), upperText(value), upperFirst(value), shortText(value)};
}

constexpr char32_t classBase = 0x0430;   // а: class 1
constexpr char32_t classLetters = contextLetters;   // а to U+045F, every one a small letter

// The class of a code point before a letter (prevClasses).
inline uint8_t classOf(char32_t cp) {
    if (cp - classBase < classLetters) return uint8_t(cp - classBase + 1);   // without a table
    if (!isLetter(cp)) return 0;
    const char32_t lower = toLowerCp(cp);
    return lower - classBase < classLetters ? uint8_t(lower - classBase + 1) : uint8_t(prevClasses - 1);
}

// The small form of a letter whose class is 1 to classLetters.
inline char32_t classLetter(uint8_t cls) { return classBase + cls - 1; }

bool inClassRange(char32_t letter) { return letter - classBase < classLetters; }

const contextValue* findContext(const std::vector<std::pair<char32_t, contextValue>>& rules, char32_t key) {
    for (const auto& [k, v] : rules)
        if (k == key) return &v;
    return nullptr;
}

// The small form of the letter at offset, or 0 for no letter or the end of the text.
char32_t lowerLetterAt(std::string_view src, size_t offset) {
    if (offset >= src.size()) return 0;
    const uint8_t cls = classOf(decodeUtf8At(src, offset).Cp);
    return cls == 0 ? 0 : cls == prevClasses - 1 ? char32_t(-1) : classLetter(cls);
}

// What the context tables give for the letter at [i, next) after a code point of class
// prevClass, or null when none of them applies. `end` becomes the offset after the letters
// that the value stands for (two for a two-letter ending).
const contextValue* contextValueAt(const letterContext& lc, std::string_view src, size_t next, uint8_t prevClass, size_t& end) {
    const char32_t follower = lowerLetterAt(src, next);   // -1: a letter outside the tables
    // An ending needs a letter before it, so that the word is longer than the ending.
    if (prevClass != 0) {
        if (follower == 0 && !lc.Ending1.empty()) return &lc.Ending1.front();
        if (follower != 0)
            if (const contextValue* v = findContext(lc.Ending, follower)) {
                const size_t after = next + decodeUtf8At(src, next).Length;
                if (lowerLetterAt(src, after) == 0) {
                    end = after;
                    return v;
                }
            }
    }
    if (lc.ByPrev[prevClass] != 0) return &lc.Values[size_t(lc.ByPrev[prevClass])];
    return follower == 0 ? nullptr : findContext(lc.Before, follower);
}

letterContext& contextFor(forwardTable& t, char32_t letter) {
    int16_t& index = t.ContextOf[letter];
    if (index < 0) {
        index = static_cast<int16_t>(t.Contexts.size());
        t.Contexts.emplace_back();
        const int32_t e = t.Slots[letter].Entry;
        t.Contexts.back().Values.push_back(makeContextValue(e >= 0 ? t.Entries[size_t(e)].Value : std::string()));
        const char32_t upper = toUpperCp(letter);
        if (upper < forwardTable::directLimit) t.ContextOf[upper] = index;
    }
    return t.Contexts[static_cast<size_t>(index)];
}

// A character the scheme leaves alone is copied; a byte that begins no valid sequence
// becomes U+FFFD.
void putUnmapped(textBuffer& out, const char* at, decodedChar c) {
    if (c.Cp == replacementChar && c.Length == 1)
        out.put("\xEF\xBF\xBD");
    else
        out.put(at, c.Length);
}

// The code point that ends just before offset i, or 0 at the start of the text. Every byte
// that is no continuation byte begins a character (a broken one is U+FFFD of one byte), so
// the nearest such byte within four back tells where the last one began.
char32_t codePointBefore(std::string_view src, size_t i) {
    if (i == 0) return 0;
    size_t q = i - 1;
    for (int k = 0; k < 3 && q > 0 && (static_cast<unsigned char>(src[q]) & 0xC0) == 0x80; ++k) --q;
    const decodedChar c = decodeUtf8At(src, q);
    return q + c.Length == i ? c.Cp : replacementChar;
}

// By a character's first byte, where its slot lies: an ASCII byte's own, or the first of the
// 64 slots of a two-byte lead, of which the second byte's low six bits pick one. A table
// read costs less than the arithmetic, and takes no branch.
struct leadSlots {
    uint16_t Base = 0, Mask = 0;
};
constexpr std::array<leadSlots, 256> leadTable = [] {
    std::array<leadSlots, 256> t{};
    for (unsigned b = 0; b < 0x80; ++b) t[b] = {uint16_t(forwardTable::fastAscii + b), 0};
    for (unsigned b = 0xC0; b < 0xE0; ++b) t[b] = {uint16_t((b & 0x1F) << 6), 0x3F};
    return t;
}();

// The slot of a character that begins with the bytes b0 and b1, ASCII or a well-formed
// two-byte sequence.
[[gnu::always_inline]] inline const fastSlot& slotOf(const fastSlot* fast, unsigned b0, unsigned b1) {
    const leadSlots lead = leadTable[b0];
    return fast[lead.Base + (b1 & lead.Mask)];
}

// Calls each(at, b0, b1) for the characters from offset i on, four at a time from one
// eight-byte read, so that finding the next character costs a shift, not a read; b0 and b1
// are its first two bytes. Only ASCII and well-formed two-byte sequences (or C0 and C1
// leads, whose slots send them on) are handed over: the eight bytes are checked at once,
// and one character at a time only where they hold something else. Stops at a character
// that it cannot hand over, at one for which each returns false, or before `end`, which
// leaves room for the read; returns the offset where it stopped.
template <class perChar>
[[gnu::always_inline]] inline size_t forEachShortChar(const unsigned char* s, size_t i, size_t end, perChar&& each) {
    static_assert(std::endian::native == std::endian::little, "the word is read in memory order");
    constexpr uint64_t high = 0x8080808080808080;
    while (i + 8 <= end) {
        uint64_t w;
        std::memcpy(&w, s + i, 8);
        const uint64_t top = w & high, bit6 = (w << 1) & high, bit5 = (w << 2) & high;
        // A continuation byte exactly after each two-byte lead and nowhere else, and no longer
        // lead; a lead in the last byte has its continuation past the word, but the four
        // characters end before it.
        const uint64_t cont = top & ~bit6, lead2 = top & bit6 & ~bit5, longer = top & bit6 & bit5;
        const bool clean = ((cont ^ (lead2 << 8)) | longer) == 0;
        size_t at = i;
        if (clean) {
#pragma GCC unroll 4
            for (int k = 0; k < 4; ++k) {   // four characters of at most two bytes fill at most eight
                const unsigned b0 = unsigned(w & 0xFF), b1 = unsigned(w >> 8 & 0xFF);
                if (!each(at, b0, b1)) return at;
                const unsigned length = 1 + (b0 >> 7);
                w >>= 8 * length;
                at += length;
            }
        } else {
            for (int k = 0; k < 4; ++k) {
                const unsigned b0 = unsigned(w & 0xFF), b1 = unsigned(w >> 8 & 0xFF);
                if (b0 >= 0x80 && (b0 - 0xC0 >= 0x20 || (b1 & 0xC0) != 0x80)) return at;
                if (!each(at, b0, b1)) return at;
                const unsigned length = 1 + (b0 >> 7);
                w >>= 8 * length;
                at += length;
            }
        }
        i = at;
    }
    return i;
}

// Room in out for the fast loop from i up to limit: the end of the run it may take in one go,
// each of its bytes writing at most ratio bytes plus the 16 of the last copy.
size_t fastStop(textBuffer& out, size_t i, size_t limit, size_t ratio) {
    out.ensure(std::min<size_t>(limit - i, 4096) * ratio);
    return std::min(limit, i + (out.Capacity - out.Used - textBuffer::slack) / ratio);
}

// One code point (or a two-letter ending) at i under a scheme with context tables, by the
// tables themselves; returns the offset after it.
size_t contextStep(textBuffer& out, std::string_view src, size_t i, const forwardTable& t) {
    const char32_t prev = codePointBefore(src, i);
    const uint8_t prevClass = classOf(prev);
    const decodedChar c = decodeUtf8At(src, i);
    const size_t next = i + c.Length;
    size_t end = next;
    const int32_t e = findEntry(t, c.Cp);
    if (e < 0) {
        putUnmapped(out, src.data() + i, c);
        return next;
    }
    const forwardEntry& entry = t.Entries[size_t(e)];
    const contextValue* v = c.Cp < forwardTable::directLimit && t.ContextOf[c.Cp] >= 0
                                ? contextValueAt(t.Contexts[size_t(t.ContextOf[c.Cp])], src, next, prevClass, end)
                                : nullptr;
    const std::string& value = v ? v->Value : entry.Value;
    if (!entry.KeyIsUpper) {
        out.put(value);
    } else if (!value.empty()) {
        // The upper-case rule reads the neighbours of the first letter; for a
        // two-letter ending the second letter is one of them.
        out.put(amongCapitals(prev, codePointAt(src, next)) ? (v ? v->Upper : entry.UpperValue) : (v ? v->Title : entry.TitleValue));
    }
    return end;
}

// Forward transliteration under a scheme with context tables. The fast loop keeps the class
// of the code point before as it goes, and a letter's value is read by it (After); a letter
// followed by one that Before or an ending may name, a long value, a small letter with more
// than two values, a longer or a broken sequence and the last bytes go to contextStep.
// Not inlined, nor is translitPlainInto: each loop then has the registers to itself, and
// keeps its tables in them rather than on the stack.
[[gnu::noinline]] size_t translitWithContextInto(textBuffer& out, std::string_view src, size_t begin, size_t end, const forwardTable& t) {
    const size_t n = src.size();
    const auto* s = reinterpret_cast<const unsigned char*>(src.data());
    const fastSlot* fast = t.Fast.data();
    const uint8_t* rows = t.FastIndex.data();
    const fastValue* values = t.FastValues.data();
    size_t i = begin;
    while (i < end) {
        const char32_t before = codePointBefore(src, i);
        uint8_t prevClass = classOf(before);
        bool prevUpper = isUpperLetter(before);
        // Whether a Before rule or an ending applies is known only at the next character:
        // the letter before it is written by its row meanwhile, and taken back for
        // contextStep when the next one is among its followers. Only letters а to U+045F
        // and their capitals have followers, so the letter taken back is the two bytes
        // before the next one.
        uint64_t pending = fastRare;   // the followers of the last character written, and fastRare
        size_t pendingOut = 0;         // where its value begins in out
        for (;;) {
            const size_t stop = fastStop(out, i, end, t.FastRatio);
            char* o = out.Data + out.Used;
            char* pendingO = out.Data + pendingOut;
            bool general = false;
            const size_t reached = forEachShortChar(s, i, stop, [&](size_t at, unsigned b0, unsigned b1) {
                const fastSlot& f = slotOf(fast, b0, b1);
                if ((pending & f.Stops) != 0) [[unlikely]] {
                    if ((f.Special & fastGeneral) != 0 || (pending & f.Stops & ~fastRare) != 0) {
                        general = true;
                        return false;
                    }
                    // A capital: its row's value (or its own), wholly in capitals next to another.
                    pending = f.Pending;
                    pendingO = o;
                    const size_t next = at + 1 + (b0 >> 7);
                    const bool upper = prevUpper || (next < n && isUpperLetter(decodeUtf8At(src, next).Cp));
                    if (f.Row) {
                        const fastValue& v = values[rows[f.Row * prevClasses + prevClass]];
                        const shortText& w = upper ? v.Upper : v.Title;
                        std::memcpy(o, w.Bytes, 16);
                        o += w.Size;
                    } else {
                        std::memcpy(o, f.Forms[upper], 16);
                        o += f.Sizes[upper];
                    }
                } else {
                    pending = f.Pending;
                    pendingO = o;
                    // A small letter's value by the class before it: an index, not a branch.
                    const unsigned alt = unsigned(f.AltAfter >> prevClass) & 1;
                    std::memcpy(o, f.Forms[alt], 16);
                    o += f.Sizes[alt];
                }
                prevClass = f.Class;
                prevUpper = f.IsUpper;
                return true;
            });
            out.Used = size_t(o - out.Data);
            pendingOut = size_t(pendingO - out.Data);
            const bool moved = reached != i;
            i = reached;
            if (general || !moved || i + 8 > stop) break;
        }
        if ((pending & ~fastRare) != 0) {   // the character at i may be a follower: the letter before decides
            i -= 2;
            out.Used = pendingOut;
        }
        if (i < end) i = contextStep(out, src, i, t);
    }
    return i;
}

// One code point at i under a scheme without context tables, by the entries themselves;
// returns the offset after it.
size_t letterStep(textBuffer& out, std::string_view src, size_t i, const forwardTable& t, bool gost) {
    const char32_t prev = codePointBefore(src, i);
    const decodedChar c = decodeUtf8At(src, i);
    const size_t next = i + c.Length;
    if (gost && (isGostC(c.Cp) || isGostI(c.Cp))) {
        const char32_t follower = codePointAt(src, next);
        const std::string value(gostValueBefore(c.Cp, follower));
        out.put(!isUpperLetter(c.Cp) ? value : amongCapitals(prev, follower) ? upperText(value) : upperFirst(value));
        return next;
    }
    const int32_t e = findEntry(t, c.Cp);
    if (e < 0) {
        putUnmapped(out, src.data() + i, c);
        return next;
    }
    const forwardEntry& entry = t.Entries[size_t(e)];
    if (!entry.KeyIsUpper) {
        out.put(entry.ShortValue, entry.Value);
    } else if (!entry.Value.empty()) {
        if (amongCapitals(prev, codePointAt(src, next)))
            out.put(entry.ShortUpper, entry.UpperValue);
        else
            out.put(entry.ShortTitle, entry.TitleValue);
    }
    return next;
}

// Forward transliteration under a scheme without context tables: a code point of one or
// two bytes is one slot and one copy; a capital and GOST's ц look at their neighbours on
// the way; a long value, a longer or a broken sequence and the last bytes go to letterStep.
template <bool gost>
[[gnu::noinline]] size_t translitPlainInto(textBuffer& out, std::string_view src, size_t begin, size_t end, const forwardTable& t) {
    const size_t n = src.size();
    const auto* s = reinterpret_cast<const unsigned char*>(src.data());
    const fastSlot* fast = t.Fast.data();
    constexpr unsigned rareMask = gost ? fastGeneral | fastCapital | fastGostC : fastGeneral | fastCapital;
    size_t i = begin;
    while (i < end) {
        bool prevUpper = isUpperLetter(codePointBefore(src, i));
        for (;;) {
            const size_t stop = fastStop(out, i, end, t.FastRatio);
            char* o = out.Data + out.Used;
            bool general = false;
            const size_t reached = forEachShortChar(s, i, stop, [&](size_t at, unsigned b0, unsigned b1) {
                const fastSlot& f = slotOf(fast, b0, b1);
                if ((f.Special & rareMask) != 0) [[unlikely]] {
                    if ((f.Special & fastGeneral) != 0) {
                        general = true;
                        return false;
                    }
                    const size_t next = at + 1 + (b0 >> 7);
                    const char32_t follower = next < n ? decodeUtf8At(src, next).Cp : 0;
                    const bool upper = prevUpper || isUpperLetter(follower);
                    if ((f.Special & rareMask & fastGostC) != 0) {
                        // GOST's ц: c before е, и, й, ы, э, else cz; і: i` before a vowel,
                        // else i; the capitals Ц and І as capitals of either.
                        static constexpr char forms[2][5][16] = {{"c", "cz", "C", "Cz", "CZ"}, {"i`", "i", "I`", "I", "I"}};
                        static constexpr uint8_t sizes[2][5] = {{1, 2, 1, 2, 2}, {2, 1, 2, 1, 1}};
                        const bool small = b0 == 0xD1;   // ц D1 86, і D1 96; Ц D0 A6, І D0 86
                        const size_t letter = b1 == (small ? 0x96u : 0x86u) ? 1 : 0;
                        const bool first = next < n && (letter ? isVowelLetter(follower) : softensGostC(follower));
                        const size_t k = small ? (first ? 0 : 1) : first ? 2 : upper ? 4 : 3;
                        std::memcpy(o, forms[letter][k], 16);
                        o += sizes[letter][k];
                    } else {
                        // A capital: wholly in capitals next to another.
                        std::memcpy(o, f.Forms[upper], 16);
                        o += f.Sizes[upper];
                    }
                } else {
                    std::memcpy(o, f.Forms[0], 16);
                    o += f.Sizes[0];
                }
                prevUpper = f.IsUpper;
                return true;
            });
            out.Used = size_t(o - out.Data);
            const bool moved = reached != i;
            i = reached;
            if (general || !moved || i + 8 > stop) break;
        }
        if (i < end) i = letterStep(out, src, i, t, gost);
    }
    return i;
}

void addContextTables(forwardTable& t, const modeRecord& s) {
    t.ContextOf.assign(forwardTable::directLimit, -1);
    t.Contexts.clear();
    // Every key is one or two small letters from а to U+045F; anything else is left out.
    auto letters = [](std::string_view key) {
        std::u32string cps = decodeUtf8(key);
        for (char32_t cp : cps)
            if (!inClassRange(cp)) return std::u32string();
        return cps;
    };
    for (const contextRule& r : s.After) {
        const std::u32string k = letters(r.Key);
        if (k.empty() || k.size() > 2) continue;
        letterContext& lc = contextFor(t, k.back());
        lc.ByPrev[k.size() == 1 ? 0 : classOf(k[0])] = static_cast<int8_t>(lc.Values.size());
        lc.Values.push_back(makeContextValue(r.Value));
    }
    for (const contextRule& r : s.Before) {
        const std::u32string k = letters(r.Key);
        if (k.size() != 2) continue;
        letterContext& lc = contextFor(t, k[0]);
        lc.Before.emplace_back(k[1], makeContextValue(r.Value));
        lc.Followers |= uint64_t(1) << (k[1] - classBase);
    }
    for (const contextRule& r : s.Ending) {
        const std::u32string k = letters(r.Key);
        if (k.size() == 1) contextFor(t, k[0]).Ending1 = {makeContextValue(r.Value)};
        if (k.size() == 2) {
            letterContext& lc = contextFor(t, k[0]);
            lc.Ending.emplace_back(k[1], makeContextValue(r.Value));
            lc.Followers |= uint64_t(1) << (k[1] - classBase);
        }
    }
    // The fast slots: each code point gives its class to the next; a letter with tables gets
    // a row of values by the class before it, which begins with its own value (for a small
    // letter, Values[0] is that); what the rows cannot say (a letter that is an ending by
    // itself, a long value) takes contextStep.
    t.FastIndex.assign((2 * classLetters + 1) * prevClasses, 0);
    t.FastValues.assign(1, fastValue{});   // row 0's empty value
    size_t rowsUsed = 0;
    for (char32_t cp = 0; cp < forwardTable::fastLimit; ++cp) {
        fastSlot& f = t.Fast[cp < 0x80 ? forwardTable::fastAscii + cp : cp];
        f.Class = classOf(cp);
        const char32_t lower = toLowerCp(cp);
        if (isLetter(cp) && inClassRange(lower)) f.Stops = uint64_t(1) << (lower - classBase);
        f.Pending = fastRare;
        f.Special &= uint8_t(~fastGostC);   // GOST's ц and і have no place among these schemes
        if (cp >= forwardTable::directLimit || t.ContextOf[cp] < 0 || (f.Special & fastGeneral)) continue;
        const int32_t e = t.Slots[cp].Entry;
        if (e < 0) continue;   // left alone, tables or not
        const forwardEntry& entry = t.Entries[size_t(e)];
        const letterContext& lc = t.Contexts[size_t(t.ContextOf[cp])];
        std::vector<fastValue> row;
        bool fits = true;
        for (size_t k = 0; k < lc.Values.size(); ++k) {
            const contextValue v = k == 0 && entry.KeyIsUpper ? makeContextValue(entry.Value) : lc.Values[k];
            row.push_back({v.ShortValue, shortText(v.Title), shortText(v.Upper)});
            fits = fits && row.back().Value.Fits && row.back().Title.Fits && row.back().Upper.Fits;
        }
        if (!lc.Ending1.empty() || !fits || t.FastValues.size() + row.size() > 256 || rowsUsed == 2 * classLetters) {
            f.Special |= fastGeneral;
            continue;
        }
        const size_t first = t.FastValues.size();
        for (const fastValue& v : row) {
            t.FastValues.push_back(v);
            t.FastRatio = uint8_t(std::max<size_t>({t.FastRatio, (v.Value.Size + 1u) / 2, (v.Title.Size + 1u) / 2, (v.Upper.Size + 1u) / 2}));
        }
        f.Row = uint8_t(++rowsUsed);
        for (size_t cls = 0; cls < prevClasses; ++cls) t.FastIndex[f.Row * prevClasses + cls] = uint8_t(first + size_t(lc.ByPrev[cls]));
        f.Pending = lc.Followers | fastRare;
        if (entry.KeyIsUpper) {
            f.Special |= fastCapital;   // its row decides, even where its own value is empty
            continue;
        }
        // A small letter: its own value, and at most one other after some classes.
        putShort(f.Forms[0], f.Sizes[0], lc.Values[0].Value);
        for (size_t cls = 0; cls < prevClasses; ++cls) {
            const std::string& v = lc.Values[size_t(lc.ByPrev[cls])].Value;
            if (v == lc.Values[0].Value) continue;
            if (f.AltAfter != 0 && v != std::string_view(f.Forms[1], f.Sizes[1])) {
                f.Special |= fastGeneral;   // a third value: contextStep
                break;
            }
            putShort(f.Forms[1], f.Sizes[1], v);
            f.AltAfter |= uint64_t(1) << cls;
        }
    }
    for (fastSlot& f : t.Fast)
        if (f.Special & (fastGeneral | fastCapital)) f.Stops |= fastRare;
}

}  // namespace

forwardTable buildForwardTable(const scheme& mp) { return makeTable(mp); }

const forwardTable& builtInForwardTable(const modeRecord& m) {
    // Each table is built the first time its mode is asked for: a run of the tool needs one.
    static perModeCache<std::unique_ptr<forwardTable>> tables;
    return *cachedForMode(tables, m, [&] { return std::make_unique<forwardTable>(modeForwardTable(letterTableMap(m), m)); });
}

const forwardTable* builtInForwardTable(std::string_view mode) {
    const modeRecord* m = findMode(mode);
    return m && !m->CustomText ? &builtInForwardTable(*m) : nullptr;
}

std::string translitWithTable(std::string_view src, const forwardTable& t, std::string_view mode) {
    textBuffer out(src.size() + src.size() / 8);
    translitInto(out, src, t, modeFor(mode));
    return out.finish();
}

void translitInto(textBuffer& out, std::string_view src, const forwardTable& t, const modeRecord& m) {
    translitRangeInto(out, src, 0, src.size(), t, m);
}

namespace {

// The range under the loop of the table and the mode, over a text whose letters are each
// one code point.
size_t translitJoinedRangeInto(textBuffer& out, std::string_view src, size_t begin, size_t end, const forwardTable& t,
                               bool gostNextLetter) {
    if (!t.Contexts.empty()) return translitWithContextInto(out, src, begin, end, t);
    if (gostNextLetter) return translitPlainInto<true>(out, src, begin, end, t);
    return translitPlainInto<false>(out, src, begin, end, t);
}

}  // namespace

size_t translitRangeInto(textBuffer& out, std::string_view src, size_t begin, size_t end, const forwardTable& t,
                         const modeRecord& m) {
    const bool gostNextLetter = m.GostNextLetter;
    const size_t size = end - begin;
    out.reserveTotal(out.Used + size + size / 8 + textBuffer::slack);
    // The loops read letters of one code point, and most texts write none as a letter and its
    // mark: each stretch is searched for such a pair just before it is converted, while it is
    // in the nearest caches, with the bytes around it that the rules read (the character
    // before it, and the three after it that an ending reads). From the first stretch near a
    // pair on, the text is converted with its pairs made one, the offsets told back in the
    // source's terms.
    constexpr size_t stretch = size_t{64} << 10;
    constexpr size_t before = 4, after = 32;
    size_t at = begin;
    while (at < end) {
        const size_t stop = std::min(end, at + stretch);
        const size_t from = at > before ? at - before : 0;
        if (holdsJoinedLetter(src.substr(from, std::min(src.size(), stop + after) - from))) break;
        at = translitJoinedRangeInto(out, src, at, stop, t, gostNextLetter);
    }
    if (at >= end) return at;
    const std::optional<joinedText> joined = joinLetters(src);
    if (!joined) return translitJoinedRangeInto(out, src, at, end, t, gostNextLetter);   // (a pair in a stretch is one in src)
    return joined->toSource(
        translitJoinedRangeInto(out, joined->Text, joined->toJoined(at), joined->toJoined(end), t, gostNextLetter));
}
