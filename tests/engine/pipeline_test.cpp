// The whole conversion: one request in, the finished text out.
#include <gtest/gtest.h>

#include "engine/schemes/custom.h"
#include "engine/pipeline.h"
#include "engine/text/unicode.h"

#include <random>

namespace {

// The members run in the order of the table's columns, with Custom before Register, while the
// request built from a row takes them the other way round. Both are filled by position and are all
// strings, so a swapped pair would still compile.
struct pipelineCase {
    const char* Direction; const char* Mode; const char* Delimiter; const char* Custom;
    const char* Register; const char* Source; const char* Want;
};

// An empty custom delimiter works differently by direction: forward it deletes the space ("а б"
// gives "ab"), in reverse it leaves the hyphen of "a-b" alone. A line break counts as white space,
// and \r\n gives one hyphen, not two. A text of nothing but spaces keeps them.
const pipelineCase pipelineCases[] = {
//   direction  mode        delimiter custom register    source                   want
    {"forward", "seo",      "probel", "",  "format",   "Привет, мир!",          "Privet, mir!"},
    {"forward", "seo",      "defis",  "",  "format",   "Съешь же ещё",          "Sesh-zhe-eshchyo"},
    {"forward", "seo",      "nignee", "",  "format",   "Съешь же ещё",          "Sesh_zhe_eshchyo"},
    {"forward", "seo",      "custom", "",  "format",   "а б",                   "ab"},
    {"forward", "seo",      "custom", "x", "verh",     "а б",                   "AXB"},
    {"forward", "telegram", "probel", "",  "niz",      "Чай",                   "CHAI"},
    {"forward", "seo",      "probel", "",  "sentence", "ПРИВЕТ МИР. ЭТО Я",     "Privet mir. Eto ya"},
    {"forward", "seo",      "defis",  "",  "format",   "   ",                   "   "},
    {"forward", "seo",      "defis",  "",  "format",   "да\r\nнет",             "da-net"},
    {"forward", "gost",     "probel", "",  "format",   "Цирк",                  "Cirk"},
    {"forward", "SEO",      "probel", "",  "format",   "щ",                     "shch"},   // unknown mode: SEO
    {"forward", "",         "probel", "",  "format",   "щ",                     "shch"},
    {"forward", "seo",      "other",  "",  "other",    "а б",                   "a b"},    // unknown keys change nothing
    {"sideways","telegram", "probel", "",  "format",   "чай",                   "chai"},   // forward, but no capitals
    {"reverse", "seo",      "defis",  "",  "format",   "Tolstoy-i-Krym",        "Толстой и Крым"},
    {"reverse", "seo",      "custom", "",  "format",   "a-b",                   "а-б"},
    {"reverse", "seo",      "custom", "--","format",   "a--b",                  "а б"},
    {"reverse", "telegram", "probel", "",  "format",   "Shkola",                "Школа"},  // no forced capitals
    {"reverse", "telegram", "probel", "",  "verh",     "Shkola",                "ШКОЛА"},
    {"reverse", "seo",      "probel", "",  "sentence", "privet. kak dela",      "Привет. Как дела"},
};

TEST(pipeline, convertText) {
    for (const pipelineCase& c : pipelineCases) {
        SCOPED_TRACE(std::string(c.Direction) + " " + c.Mode + " " + c.Delimiter + " " + c.Register + " " + c.Source);
        const conversionResult r = convertText({c.Source, c.Direction, c.Mode, c.Delimiter, c.Register, c.Custom, ""});
        EXPECT_EQ(r.Text, c.Want);
        // Details come only with the exact key "reverse" among these rows; the unknown "sideways"
        // runs forward and has none. A "reverse-words" row would fail here, since that direction
        // fills Details too.
        EXPECT_EQ(r.Details.has_value(), std::string(c.Direction) == "reverse");
    }
}

// Details are taken before the letter case is applied: "verh" turns Text into "МОСКВА" while
// Details keep "Москва". Replaced is 6 because each of the six Latin letters is read as one
// Cyrillic letter.
TEST(pipeline, reverseDetailsAreTheRawReverseOutput) {
    const conversionResult r = convertText({"Moskva", "reverse", "seo", "probel", "verh", "", ""});
    EXPECT_EQ(r.Text, "МОСКВА");
    ASSERT_TRUE(r.Details);
    EXPECT_EQ(r.Details->Result, "Москва");
    EXPECT_EQ(r.Details->Replaced, 6);
}

// The default custom text has to spell out the same scheme as seoMap(), so a change to one needs
// the same change in the other. Each text runs in both directions, so letters foreign to the
// direction are covered as well.
TEST(pipeline, customModeWithDefaultTextMatchesSeo) {
    const char* texts[] = {"Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖ, ЪЕЛ!", "Jack Novyy Yaroslavl"};
    for (const char* direction : {"forward", "reverse"}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(direction) + " " + text);
            const conversionResult seo = convertText({text, direction, "seo", "probel", "format", "", ""});
            const conversionResult custom = convertText({text, direction, "custom", "probel", "format", "", defaultCustomMapText()});
            EXPECT_EQ(custom.Text, seo.Text);
        }
    }
}

TEST(pipeline, activeMapSelection) {
    EXPECT_EQ(activeMap("airline", ""), activeMap("mvd", ""));
    EXPECT_EQ(activeMap("fio", ""), activeMap("mvd", ""));
    EXPECT_EQ(activeMap("SEO", ""), seoMap());
    EXPECT_EQ(activeMap("", ""), seoMap());
    EXPECT_EQ(activeMap("custom", ""), seoMap());
    // One line with a small key sets the capital as well: "я=ja" also gives "Я" the value "Ja".
    EXPECT_EQ(activeMap("custom", "я=ja").at("Я"), "Ja");
    EXPECT_EQ(activeMap("seo", "я=ja").at("Я"), "Ya");   // the text counts only in the custom mode
}

// An index below zero or past the end falls back to the first entry of the list. The numbers pin
// the order of modeValues: a mode inserted in the middle shifts them, and one added at the end
// takes index 32 from the fallback.
TEST(pipeline, selectionIndexToKey) {
    struct indexCase { long long Index; const char* Want; };
    const indexCase cases[] = {{-1, "seo"}, {0, "seo"}, {1, "gost"}, {8, "custom"}, {9, "wikipedia"}, {30, "yandex-money"}, {31, "informal"}, {32, "seo"}, {1LL << 40, "seo"}};
    for (const indexCase& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(valueAtIndex(modeValues, c.Index), c.Want);
    }
    EXPECT_EQ(valueAtIndex(directionValues, -1), "forward");
    EXPECT_EQ(valueAtIndex(registerValues, 3), "sentence");
}

}  // namespace

// convertText is the streamed conversion's steps over one block: held here to the plain
// steps one after another, the rules, the delimiter, the letter case and the capitals.
TEST(pipeline, convertTextIsThePlainStepsInOrder) {
    const std::vector<std::string> pieces = {"Съешь", " же ", "ещё", "ЦИРК", "ий", "\r\n", "  ", "\t", ". ", "x", "-",
                                             "_", "Shchuka", "yy", "Nikolai", "ia", "j", "c", "\x80", "\u00A0", "Ё"};
    const std::vector<std::string> customDelimiters = {"", "x", " + ", "\n"};
    // The seed is fixed, so a failing round comes back on the next run. Adding a piece or another
    // rng() call changes the cases that follow.
    std::mt19937 rng(1713);
    for (int round = 0; round < 400; ++round) {
        conversionRequest r;
        r.Direction = directionValues[rng() % directionValues.size()];
        r.Mode = modeValues[rng() % modeValues.size()];
        r.Delimiter = delimiterValues[rng() % delimiterValues.size()];
        r.Register = registerValues[rng() % registerValues.size()];
        // Set whatever the delimiter key is, so the rounds also show that it counts only where the
        // plain steps use it.
        r.CustomDelimiter = customDelimiters[rng() % customDelimiters.size()];
        // The second map has a Latin key and a value with a space inside. The delimiter step comes
        // after the letters, so in custom mode with "defis" a "щ" becomes "sh ch" and then
        // "sh-ch".
        r.CustomMapText = round % 2 ? defaultCustomMapText() : "я=ja\nщ=sh ch\nx=ks";
        // The count runs from 0 to 29, so empty texts occur too. Pieces meet at random, which lets
        // runs of white space form across their borders.
        for (size_t k = rng() % 30; k > 0; --k) r.SourceText += pieces[rng() % pieces.size()];
        SCOPED_TRACE(r.Direction + " " + r.Mode + " " + r.Delimiter + " [" + r.CustomDelimiter + "] " + r.Register +
                     ": " + r.SourceText);
        const scheme mp = activeMap(r.Mode, r.CustomMapText);
        const conversionResult got = convertText(r);
        if (r.Direction == "reverse") {
            // In reverse the delimiter is turned back into spaces before the letters are read, the
            // opposite of the forward order.
            const reverseDetails want =
                reverseTranslitPlain(prepareReverseSource(r.SourceText, delimiterOf(r.Delimiter), r.CustomDelimiter), mp, r.Mode);
            // ASSERT leaves the test at once, so the lines below never dereference an empty
            // optional.
            ASSERT_TRUE(got.Details);
            EXPECT_EQ(got.Details->Result, want.Result);
            EXPECT_EQ(got.Details->Replacements, want.Replacements);
            EXPECT_EQ(got.Text, applyRegister(want.Result, letterCaseOf(r.Register)));
        } else if (r.Direction == "reverse-words") {
            // Its own tests hold the reading; here only the steps around it.
            ASSERT_TRUE(got.Details);
            // The expected text is built from the result's own Details, so a wrong reading passes
            // here; only a wrong letter case step fails.
            EXPECT_EQ(got.Text, applyRegister(got.Details->Result, letterCaseOf(r.Register)));
        } else {
            // Read from the inside out: letters, delimiter, letter case. With the delimiter "x"
            // and "verh", "а б" goes through "a b" and "axb" to "AXB"; with the case applied
            // first, the x would stay small.
            std::string want = applyRegister(applyDelimiter(translit(r.SourceText, mp, r.Mode), delimiterOf(r.Delimiter), r.CustomDelimiter),
                                             letterCaseOf(r.Register));
            // Capitals come last and override the register: "Чай" with "niz" is lowered to "chai"
            // and still ends as "CHAI". Letters of a custom delimiter are raised too.
            if (r.Mode == "telegram") want = upperText(want);
            EXPECT_FALSE(got.Details);
            EXPECT_EQ(got.Text, want);
        }
    }
}
