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

}  // namespace

forwardTable buildForwardTable(const scheme& mp) { return makeTable(mp); }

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
                if (c.Cp == replacementChar && c.Length == 1)
                    out.put("\xEF\xBF\xBD");   // a byte that begins no valid sequence
                else
                    out.put(s + i, c.Length);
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
    return translitWithTable(source, makeTable(mp), mode);
}
