// Forward transliteration: each code point of the source is looked up in the scheme, with
// the GOST rule for ц, the context tables of the schemes that have them, and the rule that
// writes a capital's whole value in capitals among capitals.
#include "forward.h"

#include "unicode.h"

namespace {

bool isGostC(char32_t cp) { return cp == U'ц' || cp == U'Ц'; }

bool isGostSoftFollower(char32_t cp) {
    const char32_t lower = toLowerCp(cp);
    return lower == U'е' || lower == U'и' || lower == U'й' || lower == U'ы' || lower == U'э';
}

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
        if (cp < forwardTable::directLimit) {
            const forwardEntry& added = t.Entries.back();
            const bool plain = (!added.KeyIsUpper || added.Value.empty()) && added.ShortValue.Fits;
            t.Slots[cp] = {added.ShortValue, plain ? forwardSlot::Plain : forwardSlot::Other, index};
        } else
            t.Others.emplace(char32_t(cp), index);
    }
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

// Whether the two bytes at next may be a letter that Before or Ending names: read without
// branches, since it runs for every small letter; a false yes only costs the full look-up.
[[gnu::always_inline]] inline bool mayBeFollower(uint64_t followers, const char* s, size_t next, size_t n) {
    if (next + 1 >= n) return false;
    const unsigned b0 = static_cast<unsigned char>(s[next]), b1 = static_cast<unsigned char>(s[next + 1]);
    const char32_t cp = char32_t((b0 & 0x1F) << 6 | (b1 & 0x3F));
    // Cyrillic capitals U+0400 to U+042F to their small forms
    const char32_t lower = cp < 0x0410 ? cp + 0x50 : cp < 0x0430 ? cp + 0x20 : cp;
    const char32_t bit = lower - classBase;
    return (b0 == 0xD0 || b0 == 0xD1) & (bit < classLetters) & bool(followers >> (bit & 63) & 1);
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

// Forward transliteration under a scheme with context tables: every small letter looks up
// its value by the class of the code point before it, which the loop keeps as it goes.
void translitWithContextInto(textBuffer& out, std::string_view src, const forwardTable& t) {
    const size_t n = src.size();
    const char* s = src.data();
    char32_t prev = 0;        // the previous code point; 0 before the first
    uint8_t prevClass = 0;    // its class
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80 && t.Slots[b].Entry < 0) {
            out.putByte(char(b));
            prev = b;
            prevClass = char32_t((b | 0x20) - 'a') < 26 ? uint8_t(prevClasses - 1) : 0;
            ++i;
            continue;
        }
        decodedChar c;
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            c = {char32_t((b & 0x1F) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3F)), 2};
            const char32_t k = c.Cp - classBase;
            const uint8_t index = k < classLetters ? t.FastIndex[k * prevClasses + prevClass] : uint8_t(255);
            if (index != 255) {
                // A small letter: After by the class before it; Before and Ending only when
                // the next letter may be one that they name.
                size_t end = i + 2;
                if (t.FastEnding1[k] || mayBeFollower(t.FastFollowers[k], s, i + 2, n)) [[unlikely]] {
                    const letterContext& lc = t.Contexts[size_t(t.ContextOf[c.Cp])];
                    const contextValue* w = contextValueAt(lc, src, i + 2, prevClass, end);
                    if (!w) w = &lc.Values[0];
                    out.put(w->ShortValue, w->Value);
                } else {
                    out.put(t.FastShorts[index], t.FastValues[index]);
                }
                prev = end == i + 2 ? c.Cp : decodeUtf8At(src, i + 2).Cp;
                prevClass = end == i + 2 ? uint8_t(k + 1) : classOf(prev);
                i = end;
                continue;
            }
        } else {
            c = decodeUtf8At(src, i);
        }
        const size_t next = i + c.Length;
        size_t end = next;
        const int32_t e = findEntry(t, c.Cp);
        if (e < 0) {
            putUnmapped(out, s + i, c);
        } else {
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
                const bool neighborUpper = isUpperLetter(prev) || (next < n && isUpperLetter(codePointAt(src, next)));
                out.put(neighborUpper ? (v ? v->Upper : entry.UpperValue) : (v ? v->Title : entry.TitleValue));
            }
        }
        prev = end == next ? c.Cp : decodeUtf8At(src, next).Cp;
        prevClass = classOf(prev);
        i = end;
    }
}

}  // namespace

forwardTable buildForwardTable(const scheme& mp) { return makeTable(mp); }

void addContextTables(forwardTable& t, const contextScheme& s) {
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
    // Every small letter of the range, with or without tables of its own, gets its row: the
    // loop then never branches on whether a letter has context tables.
    t.FastIndex.assign(classLetters * prevClasses, 255);
    for (char32_t k = 0; k < classLetters; ++k) {
        const forwardSlot& slot = t.Slots[classBase + k];
        if (slot.Kind != forwardSlot::Plain || slot.Entry < 0 || t.Entries[size_t(slot.Entry)].KeyIsUpper) continue;
        const letterContext& lc = contextFor(t, classBase + k);
        if (t.FastShorts.size() + lc.Values.size() > 255) break;   // the rest take the general path
        const size_t first = t.FastShorts.size();
        for (const contextValue& v : lc.Values) {
            t.FastShorts.push_back(v.ShortValue);
            t.FastValues.push_back(v.Value);
        }
        for (size_t cls = 0; cls < prevClasses; ++cls) t.FastIndex[k * prevClasses + cls] = uint8_t(first + size_t(lc.ByPrev[cls]));
        t.FastFollowers[k] = lc.Followers;
        t.FastEnding1[k] = !lc.Ending1.empty();
    }
}

const forwardTable* builtInForwardTable(std::string_view mode) {
    static const forwardTable seo = makeTable(seoMap());
    static const forwardTable gost = makeTable(gostMap());
    static const forwardTable iso9 = makeTable(iso9Map());
    static const forwardTable scientific = makeTable(scientificMap());
    static const forwardTable airline = makeTable(airlineMap());
    static const forwardTable telegram = makeTable(telegramMap());
    if (mode == "seo") return &seo;
    if (mode == "gost") return &gost;
    if (mode == "iso9") return &iso9;
    if (mode == "scientific") return &scientific;
    if (mode == "airline" || mode == "mvd" || mode == "fio") return &airline;
    if (mode == "telegram") return &telegram;
    static const std::vector<forwardTable> withContext = [] {
        std::vector<forwardTable> tables;
        for (const contextScheme& s : contextSchemes()) {
            tables.push_back(makeTable(letterTableMap(s)));
            addContextTables(tables.back(), s);
        }
        return tables;
    }();
    const std::span<const contextScheme> all = contextSchemes();
    for (size_t k = 0; k < all.size(); ++k)
        if (all[k].Mode == mode) return &withContext[k];
    return nullptr;
}

std::string gostCValue(const std::u32string& cps, size_t i) {
    if (i + 1 >= cps.size()) return "cz";
    return isGostSoftFollower(cps[i + 1]) ? "c" : "cz";
}

std::string applyUppercaseContext(char32_t c, const std::string& value, const std::u32string& cps, size_t i) {
    if (value.empty() || !isUpperLetter(c)) return value;
    const bool neighborUpper = (i > 0 && isUpperLetter(cps[i - 1])) ||
                               (i + 1 < cps.size() && isUpperLetter(cps[i + 1]));
    return neighborUpper ? upperText(value) : upperFirst(value);
}

std::string translitWithTable(std::string_view src, const forwardTable& t, std::string_view mode) {
    textBuffer out(src.size() + src.size() / 8);
    translitInto(out, src, t, mode);
    return out.finish();
}

void translitInto(textBuffer& out, std::string_view src, const forwardTable& t, std::string_view mode) {
    if (!t.Contexts.empty()) {
        translitWithContextInto(out, src, t);
        return;
    }
    const bool gost = mode == "gost";
    bool asciiKeys = false;
    for (char32_t b = 0; b < 0x80; ++b) asciiKeys = asciiKeys || t.Slots[b].Entry >= 0;

    const size_t n = src.size();
    const char* s = src.data();
    out.reserveTotal(out.Used + n + n / 8 + textBuffer::slack);
    char32_t prev = 0;   // the previous code point; 0 before the first
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80 && (!asciiKeys || t.Slots[b].Entry < 0)) {
            // Plain ASCII that the scheme does not know is copied as it stands.
            out.putByte(char(b));
            prev = b;
            ++i;
            continue;
        }
        decodedChar c;
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            // Two-byte characters (Cyrillic among them): a small letter is one slot read and one copy.
            c = {char32_t((b & 0x1F) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3F)), 2};
            if (c.Cp < forwardTable::directLimit && t.Slots[c.Cp].Kind == forwardSlot::Plain && !(gost && isGostC(c.Cp))) {
                out.put(t.Slots[c.Cp].Value);
                prev = c.Cp;
                i += 2;
                continue;
            }
        } else {
            c = decodeUtf8At(src, i);
        }
        const size_t next = i + c.Length;

        if (gost && isGostC(c.Cp)) {
            const char32_t follower = codePointAt(src, next);
            const bool soft = next < n && isGostSoftFollower(follower);
            if (c.Cp == U'ц') {
                out.put(soft ? "c" : "cz");
            } else {
                const bool neighborUpper = isUpperLetter(prev) || (next < n && isUpperLetter(follower));
                out.put(soft ? "C" : (neighborUpper ? "CZ" : "Cz"));
            }
        } else {
            const int32_t e = findEntry(t, c.Cp);
            if (e < 0) {
                putUnmapped(out, s + i, c);
            } else {
                const forwardEntry& entry = t.Entries[e];
                if (!entry.KeyIsUpper) {
                    out.put(entry.ShortValue, entry.Value);
                } else if (!entry.Value.empty()) {
                    const bool neighborUpper =
                        isUpperLetter(prev) || (next < n && isUpperLetter(codePointAt(src, next)));
                    if (neighborUpper)
                        out.put(entry.ShortUpper, entry.UpperValue);
                    else
                        out.put(entry.ShortTitle, entry.TitleValue);
                }
            }
        }
        prev = c.Cp;
        i = next;
    }
}

std::string translit(std::string_view source, const scheme& mp, std::string_view mode) {
    forwardTable t = makeTable(mp);
    if (const contextScheme* s = findContextScheme(mode)) addContextTables(t, *s);
    return translitWithTable(source, t, mode);
}
