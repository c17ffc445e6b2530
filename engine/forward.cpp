// Forward transliteration: each code point of the source is looked up in the scheme, with
// the GOST rule for ц and the rule that writes a capital's whole value in capitals among capitals.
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

letterContext& contextFor(forwardTable& t, char32_t letter) {
    int16_t& index = t.ContextOf[letter];
    if (index < 0) {
        index = static_cast<int16_t>(t.Contexts.size());
        t.Contexts.emplace_back();
        t.Contexts.back().After.fill(-1);
        // Both cases share the tables, and neither may take the fast path past them.
        const char32_t upper = toUpperCp(letter);
        if (upper < forwardTable::directLimit) t.ContextOf[upper] = index;
        for (char32_t cp : {letter, upper}) {
            if (cp >= forwardTable::directLimit || t.Slots[cp].Entry < 0) continue;
            forwardSlot& slot = t.Slots[cp];
            slot.Kind = slot.Kind == forwardSlot::Plain && !t.Entries[size_t(slot.Entry)].KeyIsUpper ? forwardSlot::Context
                                                                                                     : forwardSlot::Other;
        }
    }
    return t.Contexts[static_cast<size_t>(index)];
}

const contextValue* findContext(const std::vector<std::pair<char32_t, contextValue>>& rules, char32_t key) {
    for (const auto& [k, v] : rules)
        if (k == key) return &v;
    return nullptr;
}

constexpr char32_t afterBase = 0x0430;

// The slot of a previous letter in letterContext::After, or -1 for one outside it.
int afterSlot(char32_t prevLetter) {
    if (prevLetter == 0) return 0;
    return prevLetter >= afterBase && prevLetter < afterBase + 0x40 ? int(prevLetter - afterBase) + 1 : -1;
}

// The lower-case form of a letter, or 0 for anything that is not a letter; Cyrillic and ASCII
// without a table look-up, as this runs for every letter that has context tables.
inline char32_t lowerLetterOrZero(char32_t cp) {
    if (cp >= 0x0430 && cp < 0x0460) return cp;
    if (cp >= 0x0410 && cp < 0x0430) return cp + 0x20;
    if (cp >= 0x0400 && cp < 0x0410) return cp + 0x50;
    if (cp < 0x80) return (cp | 0x20) >= 'a' && (cp | 0x20) <= 'z' ? cp | 0x20 : 0;
    return isLetter(cp) ? toLowerCp(cp) : 0;
}

char32_t lowerLetterAt(std::string_view src, size_t offset) {
    return offset < src.size() ? lowerLetterOrZero(decodeUtf8At(src, offset).Cp) : 0;
}

// What a context table gives for the letter at [i, next), or null. `end` becomes the offset
// after the letters that the value stands for (two for a two-letter ending).
const contextValue* contextValueAt(const letterContext& lc, std::string_view src, size_t next, char32_t prev, size_t& end) {
    const char32_t prevLetter = lowerLetterOrZero(prev);
    // An ending needs a letter before it, so that the word is longer than the ending.
    if (prevLetter != 0 && (!lc.Ending.empty() || !lc.Ending1.empty())) {
        const decodedChar follower = next < src.size() ? decodeUtf8At(src, next) : decodedChar{0, 0};
        const char32_t followerLetter = next < src.size() ? lowerLetterOrZero(follower.Cp) : 0;
        if (followerLetter == 0 && !lc.Ending1.empty()) return &lc.Ending1.front();
        if (followerLetter != 0)
            if (const contextValue* v = findContext(lc.Ending, followerLetter)) {
                const size_t after = next + follower.Length;
                if (lowerLetterAt(src, after) == 0) {
                    end = after;
                    return v;
                }
            }
    }
    const int slot = afterSlot(prevLetter);
    if (slot >= 0 && lc.After[size_t(slot)] >= 0) return &lc.AfterValues[size_t(lc.After[size_t(slot)])];
    if (lc.Before.empty()) return nullptr;
    const char32_t followerLetter = lowerLetterAt(src, next);
    return followerLetter == 0 ? nullptr : findContext(lc.Before, followerLetter);
}

}  // namespace

forwardTable buildForwardTable(const scheme& mp) { return makeTable(mp); }

void addContextTables(forwardTable& t, const contextScheme& s) {
    if (t.ContextOf.empty()) t.ContextOf.assign(forwardTable::directLimit, -1);
    // Every key is one or two Cyrillic letters; anything else could never match.
    auto letters = [](std::string_view key) {
        std::u32string cps = decodeUtf8(key);
        for (char32_t cp : cps)
            if (cp >= forwardTable::directLimit) return std::u32string();
        return cps;
    };
    for (const contextRule& r : s.After) {
        const std::u32string k = letters(r.Key);
        if (k.empty() || k.size() > 2) continue;
        const int slot = afterSlot(k.size() == 1 ? 0 : k[0]);
        if (slot < 0) continue;
        letterContext& lc = contextFor(t, k.back());
        lc.After[size_t(slot)] = static_cast<int8_t>(lc.AfterValues.size());
        lc.AfterValues.push_back(makeContextValue(r.Value));
    }
    for (const contextRule& r : s.Before) {
        const std::u32string k = letters(r.Key);
        if (k.size() == 2) contextFor(t, k[0]).Before.emplace_back(k[1], makeContextValue(r.Value));
    }
    for (const contextRule& r : s.Ending) {
        const std::u32string k = letters(r.Key);
        if (k.size() == 1) contextFor(t, k[0]).Ending1 = {makeContextValue(r.Value)};
        if (k.size() == 2) contextFor(t, k[0]).Ending.emplace_back(k[1], makeContextValue(r.Value));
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
            if (c.Cp < forwardTable::directLimit && t.Slots[c.Cp].Kind == forwardSlot::Context) {
                // A small letter with context tables: its value, or what the context gives.
                size_t end = i + 2;
                const contextValue* v = contextValueAt(t.Contexts[size_t(t.ContextOf[c.Cp])], src, i + 2, prev, end);
                if (v)
                    out.put(v->ShortValue, v->Value);
                else
                    out.put(t.Slots[c.Cp].Value);
                prev = end == i + 2 ? c.Cp : decodeUtf8At(src, i + 2).Cp;
                i = end;
                continue;
            }
        } else {
            c = decodeUtf8At(src, i);
        }
        const size_t next = i + c.Length;
        size_t end = next;   // past a two-letter ending, when one applies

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
                if (c.Cp == replacementChar && c.Length == 1)
                    out.put("\xEF\xBF\xBD");   // a byte that begins no valid sequence
                else
                    out.put(s + i, c.Length);
            } else if (const contextValue* v = t.ContextOf.empty() || c.Cp >= forwardTable::directLimit || t.ContextOf[c.Cp] < 0
                                                   ? nullptr
                                                   : contextValueAt(t.Contexts[size_t(t.ContextOf[c.Cp])], src, next, prev, end)) {
                // The capital of a context value: the upper-case rule reads the neighbours of
                // the first letter, the second letter of a two-letter ending among them.
                if (!t.Entries[e].KeyIsUpper) {
                    out.put(v->Value);
                } else if (!v->Value.empty()) {
                    const bool neighborUpper =
                        isUpperLetter(prev) || (next < n && isUpperLetter(codePointAt(src, next)));
                    out.put(neighborUpper ? v->Upper : v->Title);
                }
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
        prev = end == next ? c.Cp : decodeUtf8At(src, next).Cp;
        i = end;
    }
}

std::string translit(std::string_view source, const scheme& mp, std::string_view mode) {
    forwardTable t = makeTable(mp);
    if (const contextScheme* s = findContextScheme(mode)) addContextTables(t, *s);
    return translitWithTable(source, t, mode);
}
