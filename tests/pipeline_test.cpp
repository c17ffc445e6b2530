// The whole conversion: one request in, the finished text out.
#include <gtest/gtest.h>

#include "engine/custom.h"
#include "engine/pipeline.h"

namespace {

// Drives convertText with string keys for direction, mode, delimiter and register, and compares
// the finished text, with a table for the combinations and separate tests for what the table
// cannot show. Those cover the details kept from a reverse conversion, the custom map against the
// built-in one, and the choice of map. The last test covers the step before a conversion, turning
// a selection index into such a key. Unknown keys and indexes out of range are expected to fall
// back, not to fail.
struct pipelineCase {
    const char* Direction; const char* Mode; const char* Delimiter; const char* Custom;
    const char* Register; const char* Source; const char* Want;
};

// The rows also fix the order of steps. "а б" with delimiter "x" and register "verh" gives "AXB",
// so the register is applied after the delimiter is put in. In reverse the delimiter turns back
// into a space: "a--b" with custom "--" gives "а б", while an empty custom delimiter leaves the
// hyphen of "a-b" alone.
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
        // The request takes Register before Custom, the other way round from the table's columns.
        // All are strings, so a swap would still compile. The last field is the custom map's text,
        // unused by these modes.
        const conversionResult r = convertText({c.Source, c.Direction, c.Mode, c.Delimiter, c.Register, c.Custom, ""});
        EXPECT_EQ(r.Text, c.Want);
        // Only the exact key "reverse" brings details; "sideways" is converted forward and has
        // none.
        EXPECT_EQ(r.Details.has_value(), std::string(c.Direction) == "reverse");
    }
}

TEST(pipeline, reverseDetailsAreTheRawReverseOutput) {
    // The register "verh" makes the raw and the finished text differ, so the test can tell which
    // of them Details holds.
    const conversionResult r = convertText({"Moskva", "reverse", "seo", "probel", "verh", "", ""});
    EXPECT_EQ(r.Text, "МОСКВА");
    ASSERT_TRUE(r.Details);
    EXPECT_EQ(r.Details->Result, "Москва");
    // Each of the six Latin letters of "Moskva" is replaced on its own, hence 6.
    EXPECT_EQ(r.Details->Replaced, 6);
}

TEST(pipeline, customModeWithDefaultTextMatchesSeo) {
    const char* texts[] = {"Съешь же ещё этих мягких французских булок, да выпей чаю. ЁЖ, ЪЕЛ!", "Jack Novyy Yaroslavl"};
    for (const char* direction : {"forward", "reverse"}) {
        // Both texts go through both directions, so each direction also meets letters of the
        // alphabet it does not convert from.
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
    // With no map text the custom mode falls back to the SEO map instead of an empty one.
    EXPECT_EQ(activeMap("custom", ""), seoMap());
    // The text defines only the small letter; the entry for "Я" is derived from it, with just the
    // first Latin letter raised: "Ja", not "JA".
    EXPECT_EQ(activeMap("custom", "я=ja").at("Я"), "Ja");
    EXPECT_EQ(activeMap("seo", "я=ja").at("Я"), "Ya");   // the text counts only in the custom mode
}

TEST(pipeline, selectionIndexToKey) {
    struct indexCase { long long Index; const char* Want; };
    // Index 30 is the last key and 31 is one past the end. Both sides of the range give the first
    // key, "seo", as does a number too large for 32 bits.
    const indexCase cases[] = {{-1, "seo"}, {0, "seo"}, {1, "gost"}, {8, "custom"}, {9, "wikipedia"}, {30, "yandex-money"}, {31, "seo"}, {1LL << 40, "seo"}};
    for (const indexCase& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(valueAtIndex(modeValues, c.Index), c.Want);
    }
    EXPECT_EQ(valueAtIndex(directionValues, -1), "forward");
    // Keys are found by position, so inserting one before "sentence" would shift what index 3
    // means.
    EXPECT_EQ(valueAtIndex(registerValues, 3), "sentence");
}

}  // namespace
