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

std::string titleCase(std::string_view value) {
    std::string out;
    if (value.empty()) return out;
    const decodedChar first = decodeUtf8At(value, 0);
    appendUtf8(out, toUpperCp(first.Cp));
    out.append(value.substr(first.Length));
    return out;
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
    t.Direct.assign(forwardTable::directLimit, -1);
    t.Entries.reserve(mp.size());
    for (const auto& [key, value] : mp) {
        const long long cp = singleCodePoint(key);
        if (cp < 0) continue;
        const auto index = static_cast<int32_t>(t.Entries.size());
        t.Entries.push_back({key, value, upperText(value), titleCase(value), isUpperLetter(char32_t(cp))});
        if (cp < forwardTable::directLimit)
            t.Direct[cp] = index;
        else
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
    return neighborUpper ? upperText(value) : titleCase(value);
}

std::string translitWithTable(std::string_view src, const forwardTable& t, std::string_view mode) {
    const bool gost = mode == "gost";
    bool asciiKeys = false;
    for (char32_t b = 0; b < 0x80; ++b) asciiKeys = asciiKeys || t.Direct[b] >= 0;

    std::string out;
    out.reserve(src.size() + src.size() / 8 + 16);
    const size_t n = src.size();
    char32_t prev = 0;   // the previous code point; 0 before the first
    size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(src[i]);
        if (b < 0x80 && (!asciiKeys || t.Direct[b] < 0)) {
            // A run of plain ASCII that the scheme does not know is copied as it stands.
            size_t j = i + 1;
            while (j < n) {
                const auto bj = static_cast<unsigned char>(src[j]);
                if (bj >= 0x80 || (asciiKeys && t.Direct[bj] >= 0)) break;
                ++j;
            }
            out.append(src.data() + i, j - i);
            prev = static_cast<unsigned char>(src[j - 1]);
            i = j;
            continue;
        }
        const decodedChar c = decodeUtf8At(src, i);
        const size_t next = i + c.Length;

        if (gost && isGostC(c.Cp)) {
            const char32_t follower = codePointAt(src, next);
            const bool soft = next < n && isGostSoftFollower(follower);
            if (c.Cp == U'ц') {
                out += soft ? "c" : "cz";
            } else {
                const bool neighborUpper = isUpperLetter(prev) || (next < n && isUpperLetter(follower));
                out += soft ? "C" : (neighborUpper ? "CZ" : "Cz");
            }
        } else {
            const int32_t e = findEntry(t, c.Cp);
            if (e < 0) {
                if (c.Cp == replacementChar && c.Length == 1)
                    out += "\xEF\xBF\xBD";   // a byte that begins no valid sequence
                else
                    out.append(src.data() + i, c.Length);
            } else {
                const forwardEntry& entry = t.Entries[e];
                if (!entry.KeyIsUpper || entry.Value.empty()) {
                    out += entry.Value;
                } else {
                    const bool neighborUpper =
                        isUpperLetter(prev) || (next < n && isUpperLetter(codePointAt(src, next)));
                    out += neighborUpper ? entry.UpperValue : entry.TitleValue;
                }
            }
        }
        prev = c.Cp;
        i = next;
    }
    return out;
}

std::string translit(std::string_view source, const scheme& mp, std::string_view mode) {
    return translitWithTable(source, makeTable(mp), mode);
}
