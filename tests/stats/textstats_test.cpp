// The three statistics texts: figures, breakdown order and limit, both languages.
#include "stats/textstats.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/forward/forward.h"
#include "engine/schemes/otherletters.h"
#include "engine/pipeline.h"
#include "engine/text/unicode.h"

namespace {

struct labelCase {
    const char* Lang;
    const char* Mode;
    const char* CustomMap;
    allTimeStats Totals;
    const char* Source;
    const char* Current;        // nullptr: not checked
    const char* AllTime;        // nullptr: not checked
    const char* Replacements;   // nullptr: not checked
};

// "1 line", "2 lines".
std::string englishCount(int64_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

const labelCase labelCases[] = {
    {"en", "seo", "", {3, 40}, "Привет, мир!",
     "Current text: 12 characters · 9 letters · 1 line",
     "Replacements: 9 · skipped: 3 · total: 3 transliterations / 40 characters",
     "Details: и→i (2); р→r (2); П→P (1); в→v (1); е→e (1); м→m (1); т→t (1)"},
    {"ru", "seo", "", {3, 40}, "Привет, мир!",
     "Текущий текст: 12 символов · 9 букв · 1 строка",
     "Замены: 9 · пропущено: 3 · всего: 3 транслитерации / 40 символов",
     "Детализация: и→i (2); р→r (2); П→P (1); в→v (1); е→e (1); м→m (1); т→t (1)"},
    // ъ has an empty value: replaced, shown as ∅, nothing skipped.
    {"ru", "seo", "", {0, 0}, "подъезд", nullptr,
     "Замены: 7 · пропущено: 0 · всего: 0 транслитераций / 0 символов",
     "Детализация: д→d (2); е→e (1); з→z (1); о→o (1); п→p (1); ъ→∅ (1)"},
    // 15 distinct letters: twelve pieces and "..."; ё sorts after я, so it is cut.
    {"en", "seo", "", {0, 0}, "абвгдеёжзийклмн", nullptr, nullptr,
     "Details: а→a (1); б→b (1); в→v (1); г→g (1); д→d (1); е→e (1); ж→zh (1); з→z (1); и→i (1); "
     "й→y (1); к→k (1); л→l (1); ..."},
    // The stored value, not GOST's context form: Ц counts as Cz although the result has C.
    {"en", "gost", "", {0, 0}, "Цирк", nullptr, nullptr, "Details: Ц→Cz (1); и→i (1); к→k (1); р→r (1)"},
    // Capitals first, Ё before А; ё after я.
    {"en", "seo", "", {0, 0}, "Ёж и ёлка", nullptr, nullptr,
     "Details: Ё→Yo (1); а→a (1); ж→zh (1); и→i (1); к→k (1); л→l (1); ё→yo (1)"},
    // Equal counts by key bytes, higher counts first whatever the key.
    {"en", "seo", "", {0, 0}, "яяяаАбб", nullptr, nullptr, "Details: я→ya (3); б→b (2); А→A (1); а→a (1)"},
    {"en", "seo", "", {0, 0}, "Hello, world", nullptr,
     "Replacements: 0 · skipped: 12 · total: 0 transliterations / 0 characters", "Details: no replacements yet"},
    {"ru", "seo", "", {0, 0}, "Hello", nullptr, nullptr, "Детализация: замен пока нет"},
    // White space only is a text: figures, not the zero state.
    {"en", "seo", "", {0, 0}, "   ", "Current text: 3 characters · 0 letters · 1 line",
     "Replacements: 0 · skipped: 3 · total: 0 transliterations / 0 characters", "Details: no replacements yet"},
    // A decomposed й, и and a combining breve, reads as й: one character, replaced as й.
    {"en", "seo", "", {0, 0}, "и\u0306", "Current text: 1 character · 1 letter · 1 line",
     "Replacements: 1 · skipped: 0 · total: 0 transliterations / 0 characters", "Details: й→y (1)"},
    {"en", "seo", "", {0, 0}, "Е\u0308ле\u0308", nullptr, nullptr, "Details: Ё→Yo (1); л→l (1); ё→yo (1)"},
    // Outside the BMP: one character; a lone surrogate from an edit box: one character.
    {"en", "seo", "", {0, 0}, "😀𝔸", "Current text: 2 characters · 1 letter · 1 line", nullptr, nullptr},
    {"en", "seo", "", {0, 0}, "а\xED\xA0\x80", "Current text: 2 characters · 1 letter · 1 line",
     "Replacements: 1 · skipped: 1 · total: 0 transliterations / 0 characters", nullptr},
    // Negative totals from the counter file keep their sign.
    {"en", "seo", "", {-5, -9223372036854775807 - 1}, "а", nullptr,
     "Replacements: 1 · skipped: 0 · total: -5 transliterations / -9223372036854775808 characters", nullptr},
    // A custom scheme: its values, a capital derived from a small key, an empty value,
    // a key that is not a letter; a key of two code points never applies forward.
    {"en", "custom", "ж=zz; б=; 1=one; ая=X", {0, 0}, "Жжб1ая", nullptr,
     "Replacements: 6 · skipped: 0 · total: 0 transliterations / 0 characters",
     "Details: 1→one (1); Ж→Zz (1); а→a (1); б→∅ (1); ж→zz (1); я→ya (1)"},
    // A mode key no list gives falls back to SEO, as the conversion does.
    {"en", "SEO", "", {0, 0}, "щ", nullptr, nullptr, "Details: щ→shch (1)"},
};

TEST(textstats, labelTexts) {
    for (const labelCase& c : labelCases) {
        SCOPED_TRACE(std::string(c.Lang) + " " + c.Mode + " " + c.Source);
        const statsTexts t = buildStatsTexts(c.Lang, c.Totals, c.Source, c.Mode, c.CustomMap);
        if (c.Current) EXPECT_EQ(t.Current, c.Current);
        if (c.AllTime) EXPECT_EQ(t.AllTime, c.AllTime);
        if (c.Replacements) EXPECT_EQ(t.Replacements, c.Replacements);
    }
}

TEST(textstats, lineAndCharacterCounts) {
    struct row {
        const char* Source;
        int64_t Chars, Letters, Lines;
    };
    const row rows[] = {
        {"a", 1, 1, 1},       {"a\r\n", 3, 1, 2}, {"\r\n\r\n", 4, 0, 3}, {"a\rb", 3, 2, 2},
        {"a\r\nb", 4, 2, 2},  {"a\nb", 3, 2, 2},  {"a\n\rb", 4, 2, 3},   {"\r", 1, 0, 2},
        {"", 0, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::string(r.Source)));
        const std::string want = "Current text: " + englishCount(r.Chars, "character") + " · " +
                                 englishCount(r.Letters, "letter") + " · " + englishCount(r.Lines, "line");
        EXPECT_EQ(buildStatsTexts("en", {}, r.Source, "seo", "").Current, want);
    }
}

TEST(textstats, anyLanguageButEnIsRussian) {
    for (const char* lang : {"ru", "EN", "", "en "}) {
        SCOPED_TRACE(lang);
        EXPECT_EQ(buildStatsTexts(lang, {}, "а", "seo", "").Current, "Текущий текст: 1 символ · 1 буква · 1 строка");
        EXPECT_EQ(zeroStatsTexts(lang, {}).Replacements, "Замены: начните вводить текст");
    }
}

TEST(textstats, zeroState) {
    const statsTexts en = zeroStatsTexts("en", {7, -2});
    EXPECT_EQ(en.Current, "Current text: 0 characters · 0 letters · 0 lines");
    EXPECT_EQ(en.AllTime, "All time: 7 transliterations · -2 characters");
    EXPECT_EQ(en.Replacements, "Replacements: start typing");
    const statsTexts ru = zeroStatsTexts("ru", {7, -2});
    EXPECT_EQ(ru.Current, "Текущий текст: 0 символов · 0 букв · 0 строк");
    EXPECT_EQ(ru.AllTime, "За всё время: 7 транслитераций · -2 символа");
    EXPECT_EQ(ru.Replacements, "Замены: начните вводить текст");
}

// With reverse details the figures are the reverse conversion's; the character,
// letter and line figures still describe the Latin source.
TEST(textstats, reverseDetailsAreShownAsGiven) {
    reverseDetails d;
    d.Replaced = 4;
    d.Omitted = 9;
    d.Replacements = {{"sh→ш", 2}, {"Pr→Пр", 1}, {"a→а", 2}};
    const statsTexts t = buildStatsTexts("en", {1, 2}, "Prashsh\r\n", std::optional<reverseDetails>(d), "seo", "");
    EXPECT_EQ(t.Current, "Current text: 9 characters · 7 letters · 2 lines");
    EXPECT_EQ(t.AllTime, "Replacements: 4 · skipped: 9 · total: 1 transliteration / 2 characters");
    EXPECT_EQ(t.Replacements, "Details: a→а (2); sh→ш (2); Pr→Пр (1)");

    d.Replacements.clear();
    EXPECT_EQ(buildStatsTexts("ru", {}, "x", d).Replacements, "Детализация: замен пока нет");
}

TEST(textstats, breakdownLimitOfTwelve) {
    replacementMap m;
    const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"};
    std::string twelve;
    for (int i = 0; i < 12; ++i) {
        m[std::string(letters[i]) + "→x"] = 100 - i;
        twelve += (i ? "; " : "") + std::string(letters[i]) + "→x (" + std::to_string(100 - i) + ")";
    }
    EXPECT_EQ(breakdownText(m, "en"), twelve);
    m["m→x"] = 1;   // the thirteenth, and the smallest
    EXPECT_EQ(breakdownText(m, "en"), twelve + "; ...");
    m["m→x"] = 1000;   // now the first: the last of the twelve drops out
    const std::string want = "m→x (1000); " + twelve.substr(0, twelve.rfind("; ")) + "; ...";
    EXPECT_EQ(breakdownText(m, "en"), want);
}

TEST(textstats, forwardCountAgreesWithCountReplaced) {
    const char* sources[] = {"Съешь же ещё этих мягких французских булок", "abc 123", "", "\r\n"};
    for (const char* mode : {"seo", "gost", "iso9", "telegram", "custom"}) {
        for (const char* s : sources) {
            SCOPED_TRACE(std::string(mode) + " " + s);
            const forwardCount c = countForward(s, mode, "ё=jo");
            int64_t sum = 0;
            for (const auto& kv : c.Replacements) sum += kv.second;
            EXPECT_EQ(sum, c.Replaced);
            EXPECT_EQ(countReplaced(s, mode, "ё=jo"), c.Replaced);
        }
    }
}

// The figures one character at a time, as the statistics are defined, against the pass
// that counts long texts in blocks: random texts of prose-like pieces with now and then
// a character or byte that breaks a block, in built-in and custom schemes.
struct oneByOne {
    int64_t Chars = 0, Letters = 0, Lines = 1;
    replacementMap Replacements;
    int64_t Replaced = 0;
};

oneByOne countOneByOne(std::string_view text, const forwardTable& table) {
    oneByOne r;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t length;
        if (isSurrogateForm(text, i)) {
            cp = char32_t((text[i] & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F));
            length = 3;
        } else {
            const decodedChar c = decodeUtf8At(text, i);
            cp = c.Cp;
            length = c.Length;
        }
        ++r.Chars;
        if (isLetter(cp)) ++r.Letters;
        if (cp == '\n' || (cp == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++r.Lines;
        if (const int32_t e = findEntry(table, cp); e >= 0) {
            const forwardEntry& entry = table.Entries[size_t(e)];
            ++r.Replacements[entry.Key + "→" + (entry.Value.empty() ? std::string("∅") : entry.Value)];
            ++r.Replaced;
        }
        i += length;
    }
    return r;
}

TEST(textstats, randomTextsCountAsOneCharacterAtATime) {
    // Russian prose, or Latin text (the source of a reverse conversion).
    const std::vector<std::string> commons[] = {
        {"a", "Z", " ", "\r\n", "\n", "\r", ".", "ж", "Я", "ё", "щ", "é", "ω", "\xDF\xBF"},
        {"a", "Z", "z", " ", "\r\n", "\n", "\r", ".", "1", "@", "`", "{"}};
    const std::vector<std::string> rare = {"—", "€", "😀", "𝔸", "\xED\xA0\x80", "\x80", "\xC0\xAF", "\xC1",
                                           "\xD0", "\xE2\x82", "\xF0\x9F\x98", "\xFF", "\xED\xA0", "\x7F", "1"};
    const struct {
        const char* Mode;
        const char* CustomMap;
    } schemes[] = {{"seo", ""}, {"iso9", ""}, {"custom", "ж=zz; б=; 1=one; —=--; €=E; 😀=:); ω=o; ая=X"}};
    std::mt19937 random(5);
    for (const auto& scheme : schemes) {
        auto letters = activeMap(scheme.Mode, scheme.CustomMap);
        addOtherLetters(letters, otherLettersOf(scheme.Mode));
        const forwardTable table = buildForwardTable(letters);
        for (int round = 0; round < 600; ++round) {
            std::string text;
            const size_t pieces = 1 + random() % 200;
            const unsigned rareOneIn = 1 + random() % 40;
            const std::vector<std::string>& common = commons[random() % 2];
            for (size_t k = 0; k < pieces; ++k) {
                const std::vector<std::string>& from = random() % rareOneIn == 0 ? rare : common;
                text += from[random() % from.size()];
            }
            SCOPED_TRACE(std::string(scheme.Mode) + ": " + text);
            const oneByOne want = countOneByOne(text, table);
            const statsTexts t = buildStatsTexts("en", allTimeStats{}, text, scheme.Mode, scheme.CustomMap);
            ASSERT_EQ(t.Current, "Current text: " + englishCount(want.Chars, "character") + " · " +
                                     englishCount(want.Letters, "letter") + " · " + englishCount(want.Lines, "line"));
            const forwardCount got = countForward(text, scheme.Mode, scheme.CustomMap);
            ASSERT_EQ(got.Replaced, want.Replaced);
            ASSERT_EQ(got.Replacements, want.Replacements);
        }
    }
}

}  // namespace
