// Reverse transliteration: entries, the y and i rules, the case rule and the details.
#include <gtest/gtest.h>

#include "engine/pipeline.h"
#include "engine/reverse/reverse.h"

namespace {

struct reverseCase { const char* Mode; const char* Text; const char* Want; int64_t Replaced; int64_t Omitted; };

const reverseCase reverseCases[] = {
//   mode          text               want             replaced omitted
    {"seo",        "Tolstoy i Krym",  "Толстой и Крым",   12,     2},
    {"seo",        "Novyy",           "Новый",             5,     0},
    {"seo",        "Yaroslavl",       "Йарославл",         9,     0},   // the y rule comes first
    {"seo",        "YASHCHIK",        "ЙАЩИК",             5,     0},
    {"seo",        "Jack",            "Йаcк",              3,     1},   // c has no entry
    {"seo",        "Moskva",          "Москва",            6,     0},
    {"seo",        "eda",             "еда",               3,     0},   // e is е, never э
    {"gost",       "Cirk",            "Цирк",              4,     0},
    {"gost",       "Shhuka",          "Щука",              4,     0},
    {"gost",       "Majskij",         "Маjскиj",           5,     2},   // j is copied
    {"gost",       "s``ezd",          "съезд",             5,     0},
    {"gost",       "y`e`l'",          "ыэл'",              3,     1},
    {"gost",       "ty",              "ты",                2,     0},   // a lone y falls back to ы
    {"gost",       "czar`",           "царь",              4,     0},
    {"iso9",       "Žurnal",          "журнал",            6,     0},   // an accented capital gives a small letter
    {"scientific", "Jablonja",        "Яблоня",            6,     0},
    {"scientific", "Ščuka",           "щука",              4,     0},
    {"mvd",        "Nikolai",         "Николай",           7,     0},
    {"fio",        "Nikolai",         "Николай",           7,     0},
    {"mvd",        "Iurii",           "Иурий",             5,     0},
    {"airline",    "Mariia",          "Марииа",            6,     0},
    {"telegram",   "SHKOLY",          "ШКОЛЫ",             5,     0},
    {"telegram",   "a u e",           "а у е",             3,     2},   // shared forms take the first letter
    {"seo",        "Привет\r\n",      "Привет\r\n",        0,     8},   // Cyrillic and CR LF are copied
    {"seo",        "",                "",                  0,     0},
};

TEST(reverse, workedExamples) {
    for (const reverseCase& c : reverseCases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Text);
        const reverseDetails d = reverseTranslitDetailed(c.Text, activeMap(c.Mode, ""), c.Mode);
        EXPECT_EQ(d.Result, c.Want);
        EXPECT_EQ(d.Replaced, c.Replaced);
        EXPECT_EQ(d.Omitted, c.Omitted);
        int64_t counted = 0;
        for (const auto& [key, count] : d.Replacements) counted += count;
        EXPECT_EQ(counted, d.Replaced);
    }
}

TEST(reverse, replacementKeysKeepTheSegmentCase) {
    const reverseDetails d = reverseTranslitDetailed("Tolstoy i Krym", seoMap(), "seo");
    const std::map<std::string, int64_t> want = {
        {"T→Т", 1}, {"o→о", 2}, {"l→л", 1}, {"s→с", 1}, {"t→т", 1}, {"y→й", 1},
        {"i→и", 1}, {"K→К", 1}, {"r→р", 1}, {"y→ы", 1}, {"m→м", 1}};
    EXPECT_EQ(d.Replacements, want);

    const reverseDetails sh = reverseTranslitDetailed("Sh sh SHCH ShCH sHCH", seoMap(), "seo");
    EXPECT_EQ(sh.Result, "Ш ш Щ Щ щ");
    EXPECT_EQ(sh.Replacements.at("Sh→Ш"), 1);
    EXPECT_EQ(sh.Replacements.at("sh→ш"), 1);
    EXPECT_EQ(sh.Replacements.at("SHCH→Щ"), 1);
    EXPECT_EQ(sh.Replacements.at("sHCH→щ"), 1);
}

TEST(reverse, caseRule) {
    struct caseRow { const char* Source; const char* Segment; const char* Want; };
    const caseRow rows[] = {
        {"щ", "SHCH", "Щ"}, {"щ", "Shch", "Щ"}, {"щ", "ShCH", "Щ"}, {"щ", "sHCH", "щ"},
        {"й", "Y", "Й"},    {"я", "Ja", "Я"},   {"ж", "Ž", "ж"},    {"щ", "Šč", "щ"},
        {"ъ", "``", "ъ"},   {"", "A", ""},
    };
    for (const caseRow& r : rows) {
        SCOPED_TRACE(r.Segment);
        EXPECT_EQ(applyReverseCase(r.Source, r.Segment), r.Want);
    }
}

TEST(reverse, yAndIRules) {
    struct ruleRow { const char* Text; size_t Pos; const char* WantY; const char* WantI; };
    const ruleRow rows[] = {
        {"yy", 0, "ы", "и"},     // yy: the first y sees another y
        {"ya", 0, "й", "и"},
        {"yk", 0, "ы", "и"},
        {"ay", 1, "й", "й"},     // end of the text
        {"ay.", 1, "й", "й"},
        {"ayя", 1, "й", "й"},    // a Cyrillic byte is no letter
        {"aYB", 1, "ы", "и"},    // case does not matter
        {"i", 0, "й", "и"},      // no letter before: и
    };
    for (const ruleRow& r : rows) {
        SCOPED_TRACE(r.Text);
        EXPECT_EQ(reverseYTarget(r.Text, r.Pos), r.WantY);
        EXPECT_EQ(reverseITarget(r.Text, r.Pos), r.WantI);
    }
}

TEST(reverse, entriesAreDeterministicAndLongestFirst) {
    const std::vector<reverseEntry> seo = buildReverseEntries(seoMap(), modeFor("seo"));
    for (size_t k = 1; k < seo.size(); ++k) EXPECT_GE(seo[k - 1].Latin.size(), seo[k].Latin.size());
    EXPECT_EQ(seo.front().Latin, "shch");
    // The same scheme built twice, in whatever hash order, gives the same entries.
    const std::vector<reverseEntry> again = buildReverseEntries(seoMap(), modeFor("seo"));
    ASSERT_EQ(seo.size(), again.size());
    for (size_t k = 0; k < seo.size(); ++k) EXPECT_EQ(seo[k].Latin + seo[k].Source, again[k].Latin + again[k].Source);

    const auto sourceOf = [](const std::vector<reverseEntry>& entries, const std::string& latin) {
        for (const reverseEntry& p : entries)
            if (p.Latin == latin) return p.Source;
        return std::string("none");
    };
    EXPECT_EQ(sourceOf(seo, "e"), "е");
    EXPECT_EQ(sourceOf(seo, "j"), "й");
    EXPECT_EQ(sourceOf(seo, "y"), "none");
    const std::vector<reverseEntry> gost = buildReverseEntries(gostMap(), modeFor("gost"));
    EXPECT_EQ(sourceOf(gost, "c"), "ц");
    EXPECT_EQ(sourceOf(gost, "j"), "none");
    const std::vector<reverseEntry> telegram = buildReverseEntries(telegramMap(), modeFor("telegram"));
    EXPECT_EQ(sourceOf(telegram, "a"), "а");
    EXPECT_EQ(sourceOf(telegram, "u"), "у");
    EXPECT_EQ(sourceOf(buildReverseEntries(mvdMap(), modeFor("mvd")), "e"), "е");
}

TEST(reverse, strayInvalidByteLosesNothing) {
    // A byte that begins no valid sequence is one U+FFFD and takes only itself.
    const reverseDetails d = reverseTranslitDetailed("\x80xyzab", seoMap(), "seo");
    EXPECT_EQ(d.Result, "\xEF\xBF\xBDxызаб");
    EXPECT_EQ(d.Omitted, 2);   // the stray byte and x (no entry in SEO)
    EXPECT_EQ(d.Replaced, 4);
    // An edit box's lone surrogate stays one U+FFFD over its three bytes.
    const reverseDetails s = reverseTranslitDetailed("a\xED\xA0\x80" "b", seoMap(), "seo");
    EXPECT_EQ(s.Result, "а\xEF\xBF\xBD" "б");
    EXPECT_EQ(s.Omitted, 1);
    // The y rule sees the true neighbour after an invalid byte.
    EXPECT_EQ(reverseTranslitDetailed("y\x80", seoMap(), "seo").Result, "й\xEF\xBF\xBD");
}

TEST(reverse, lengthChangingLowerCaseStaysInBounds) {
    // Characters whose small form has another length: no read outside the text, every byte kept.
    const char* texts[] = {"\u212Ay", "\u0130i", "\u023A\u023Eshch", "y\u212A", "i\u0130", "shc\u0130"};
    for (const char* mode : {"seo", "mvd", "gost", "custom"}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(mode) + " " + text);
            const reverseDetails d = reverseTranslitDetailed(text, activeMap(mode, ""), mode);
            EXPECT_FALSE(d.Result.empty());
            EXPECT_GT(d.Replaced + d.Omitted, 0);
        }
    }
    EXPECT_EQ(reverseTranslitDetailed("\u212Ay", seoMap(), "seo").Result, "\u212Aй");
}

}  // namespace

namespace {

TEST(reverse, longTextsGiveWhatShortOnesGive) {
    // Long texts take a table-driven path; every piece must come out as it does alone.
    const std::string piece = " Shchuka, YASHCHIK i Novyy Yaroslavl: s``ezd y`e` czar' Iurii Mariia Ščuka ZhUK j? ";
    for (const char* mode : {"seo", "gost", "iso9", "scientific", "mvd", "telegram", "custom"}) {
        SCOPED_TRACE(mode);
        const scheme mp = activeMap(mode, "ий=iy; q=ку; sh=щщ");
        const reverseDetails one = reverseTranslitDetailed(piece, mp, mode);
        std::string text, want;
        const int copies = 1000;   // more output than one piece of the conversion's buffer
        for (int k = 0; k < copies; ++k) {
            text += piece + "\n";
            want += one.Result + "\n";
        }
        const reverseDetails many = reverseTranslitDetailed(text, mp, mode);
        EXPECT_EQ(many.Result, want);
        EXPECT_EQ(many.Replaced, copies * one.Replaced);
        EXPECT_EQ(many.Omitted, copies * (one.Omitted + 1));
        std::map<std::string, int64_t> wantKeys;
        for (const auto& [key, count] : one.Replacements) wantKeys[key] = copies * count;
        EXPECT_EQ(many.Replacements, wantKeys);
    }
}

}  // namespace
