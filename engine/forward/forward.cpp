// Forward transliteration, the plain rules: each code point of the source looked up in the
// scheme, GOST's rules for ц and і, the context tables of the schemes that have them, and the rule
// that writes a capital's whole value in capitals among capitals. forward_fast.cpp does the
// same quickly; this is what it is held to.
#include "engine/forward/forward.h"

#include <optional>

#include "engine/forward/joinedletters.h"
#include "engine/schemes/otherletters.h"
#include "engine/text/unicode.h"

bool isGostC(char32_t cp) { return cp == U'ц' || cp == U'Ц'; }

// The letters whose GOST value begins with e, i, j or y: the Russian five, and the other
// Slavic letters і ї є ј ѣ ѵ ѐ ѝ.
bool softensGostC(char32_t next) {
    if (next == 0) return false;
    switch (toLowerCp(next)) {   // a switch, not a search: the fast loop asks at every ц
    case U'е': case U'и': case U'й': case U'ы': case U'э':
    case U'і': case U'ї': case U'є': case U'ј': case U'ѣ': case U'ѵ': case U'ѐ': case U'ѝ': return true;
    default: return false;
    }
}

bool amongCapitals(char32_t prev, char32_t next) { return isUpperLetter(prev) || isUpperLetter(next); }

std::string gostCValue(const std::u32string& cps, size_t i) {
    return i + 1 < cps.size() && softensGostC(cps[i + 1]) ? "c" : "cz";
}

bool isGostI(char32_t cp) { return cp == U'і' || cp == U'І'; }

// The vowel letters: the Russian ten, and the other Slavic ones that the tables know.
bool isVowelLetter(char32_t cp) {
    static constexpr std::u32string_view vowels = U"аеёиоуыэюяіїєѣѵѐѝ";
    return cp != 0 && vowels.find(toLowerCp(cp)) != std::u32string_view::npos;
}

std::string_view gostValueBefore(char32_t letter, char32_t next) {
    if (isGostI(letter)) return isVowelLetter(next) ? "i`" : "i";
    return softensGostC(next) ? "c" : "cz";
}

std::string applyUppercaseContext(char32_t c, const std::string& value, const std::u32string& cps, size_t i) {
    if (value.empty() || !isUpperLetter(c)) return value;
    const char32_t prev = i > 0 ? cps[i - 1] : 0;
    const char32_t next = i + 1 < cps.size() ? cps[i + 1] : 0;
    return amongCapitals(prev, next) ? upperText(value) : upperFirst(value);
}

namespace {

// The small form of the letter at k, or 0 for no letter or past the end.
char32_t letterAt(const std::u32string& cps, size_t k) {
    return k < cps.size() && isLetter(cps[k]) ? toLowerCp(cps[k]) : 0;
}

std::optional<std::string> ruleValue(std::span<const contextRule> rules, std::u32string_view key) {
    for (const contextRule& r : rules)
        if (decodeUtf8(r.Key) == key) return std::string(r.Value);
    return std::nullopt;
}

// What the context tables give for the letter at i, first of: an ending (the word's last
// letter, or its last two, which `last` then takes in), the letter after the one before it
// (or at the start of a word), the letter before the next one. None: the letter table.
std::optional<std::string> contextRuleValue(const modeRecord& m, const std::u32string& cps, size_t i, size_t& last) {
    const char32_t letter = toLowerCp(cps[i]);
    const char32_t prev = i > 0 ? letterAt(cps, i - 1) : 0;
    const char32_t next = letterAt(cps, i + 1);
    // An ending applies to a word longer than it is.
    if (prev != 0) {
        if (next == 0)
            if (auto v = ruleValue(m.Ending, std::u32string{letter})) return v;
        if (next != 0 && letterAt(cps, i + 2) == 0)
            if (auto v = ruleValue(m.Ending, std::u32string{letter, next})) {
                last = i + 1;
                return v;
            }
    }
    if (auto v = ruleValue(m.After, prev != 0 ? std::u32string{prev, letter} : std::u32string{letter})) return v;
    if (next != 0) return ruleValue(m.Before, std::u32string{letter, next});
    return std::nullopt;
}

}  // namespace

std::string translit(std::string_view source, const scheme& letters, std::string_view mode) {
    const modeRecord& m = modeFor(mode);
    // The mode's other Slavic letters join the scheme's; a letter it holds keeps its value.
    scheme mp = letters;
    addOtherLetters(mp, m.OtherLetters);
    std::u32string cps = decodeUtf8(source);
    joinLetters(cps);
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        std::string key;
        appendUtf8(key, c);
        std::string value;
        size_t last = i;
        if (m.GostNextLetter && (isGostC(c) || isGostI(c))) {
            value = gostValueBefore(c, i + 1 < cps.size() ? cps[i + 1] : 0);
        } else {
            const auto found = mp.find(key);
            if (found == mp.end()) {
                out += key;
                continue;
            }
            value = found->second;
            if (m.ContextTables)
                if (std::optional<std::string> v = contextRuleValue(m, cps, i, last)) value = *v;
        }
        out += applyUppercaseContext(c, value, cps, i);
        i = last;
    }
    return out;
}
