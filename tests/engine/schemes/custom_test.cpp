// The custom scheme text and what it sets over the SEO scheme.
#include <gtest/gtest.h>

#include "engine/schemes/custom.h"
#include "engine/pipeline.h"

namespace {

// The expected map is the whole SEO scheme with Set written over it, so an empty Set means the
// text must change nothing.
struct customCase {
    const char* Text;
    std::vector<std::pair<std::string, std::string>> Set;   // pairs that differ from SEO or are new
};

// A small one-letter key also sets its capital, with the value's first letter raised: я=ja gives Я
// the value Ja. A capital key sets only itself, and a later pair wins, so "Я=JA; я=ja" ends with
// Ja but the other order keeps JA. The first separator splits the pair and later ones stay in the
// value, as in z:h. A comment mark covers only its own piece, up to the next comma.
const customCase customCases[] = {
//   text                    pairs set over the SEO scheme
    {"",                     {}},
    {"я=ja",                 {{"я", "ja"}, {"Я", "Ja"}}},
    {"я = ja",               {{"я", "ja"}, {"Я", "Ja"}}},
    {"я:ja",                 {{"я", "ja"}, {"Я", "Ja"}}},
    {"я ja",                 {{"я", "ja"}, {"Я", "Ja"}}},
    {"щ sh ch",              {{"щ", "sh ch"}, {"Щ", "Sh ch"}}},
    {"ы=",                   {{"ы", ""}, {"Ы", ""}}},
    {"Я=JA",                 {{"Я", "JA"}}},
    {"Я=JA; я=ja",           {{"я", "ja"}, {"Я", "Ja"}}},
    {"я=ja; Я=JA",           {{"я", "ja"}, {"Я", "JA"}}},
    {"ж=zh, ж=j",            {{"ж", "j"}, {"Ж", "J"}}},
    {"ж=z:h",                {{"ж", "z:h"}, {"Ж", "Z:h"}}},
    {"=ja",                  {}},
    {"я",                    {}},
    {"#я=ja",                {}},
    {"// я=ja",              {}},
    {"# note, я=ja",         {{"я", "ja"}, {"Я", "Ja"}}},
    {"a=b",                  {{"a", "b"}, {"A", "B"}}},
    {"ий=iy",                {{"ий", "iy"}}},
    {"ж=j",                  {{"ж", "j"}, {"Ж", "J"}}},
    {"\r\nя=ja\rю=ju\n\t",   {{"я", "ja"}, {"Я", "Ja"}, {"ю", "ju"}, {"Ю", "Ju"}}},
    {"\u00A0я\u3000=\u2003ja", {{"я", "ja"}, {"Я", "Ja"}}},   // Unicode white space is trimmed
    {"я==:", {{"я", "=:"}, {"Я", "=:"}}},
    {"\xEF\xBB\xBFя=JA",         {{"я", "JA"}, {"Я", "JA"}}},     // a byte-order mark before the first pair
};

TEST(custom, piecesOverTheSeoScheme) {
    for (const customCase& c : customCases) {
        SCOPED_TRACE(c.Text);
        scheme want = seoMap();
        for (const auto& [key, value] : c.Set) want[key] = value;
        // Whole maps are compared, so a stray extra key fails as well as a wrong value.
        EXPECT_EQ(parseCustomMap(seoMap(), c.Text), want);
    }
}

struct fileCase { const char* Name; std::string Bytes; std::string Want; };

// The UTF-16 rows give their length because the bytes contain zeros, at which a plain literal
// would be cut short. In the first, 4F 04 is read low byte first as U+044F, which is я.
const fileCase fileCases[] = {
    {"UTF-8",                 "я=ja",                                  "я=ja"},
    {"UTF-8 with its mark",   "\xEF\xBB\xBFя=ja",                      "я=ja"},
    {"UTF-16 little-endian",  std::string("\xFF\xFE\x4F\x04=\0j\0", 8),  "я=j"},
    {"UTF-16 big-endian",     std::string("\xFE\xFF\x04\x4F\0=\0j", 8),  "я=j"},
    {"a surrogate pair",      std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "😀"},
    {"a lone surrogate",      std::string("\xFF\xFE\x3D\xD8=\0", 6),     "\uFFFD="},
    {"an odd last byte",      std::string("\xFF\xFE" "a\0b", 5),        "a\uFFFD"},
    {"a mark alone",          "\xFF\xFE",                               ""},
};

TEST(custom, fileTextInUtf8OrUtf16) {
    for (const fileCase& c : fileCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(customMapFileText(c.Bytes), c.Want);
    }
}

TEST(custom, defaultTextIsTheSeoScheme) {
    const std::string text = defaultCustomMapText();
    EXPECT_TRUE(text.starts_with("а=a\r\nб=b\r\n"));
    EXPECT_TRUE(text.ends_with("\r\nя=ya"));
    // 33 letters joined by line breaks give 32 of them, with none after the last.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 32);
    EXPECT_NE(text.find("\r\nъ=\r\nы=y\r\nь=\r\n"), std::string::npos);
    // The text lists small letters only, so the capitals derived from them must also match the SEO
    // values.
    EXPECT_EQ(parseCustomMap(seoMap(), text), seoMap());
}

TEST(custom, baseIsNotChanged) {
    const scheme base = seoMap();
    const scheme result = parseCustomMap(base, "я=ja; ш=");
    EXPECT_EQ(base, seoMap());
    // An empty value is stored under its key rather than removing it, so at() finds it.
    EXPECT_EQ(result.at("ш"), "");
}

TEST(custom, pairsInBothDirections) {
    // A multi-letter key works only in reverse; a j value comes back as й.
    const auto convert = [](const char* direction, const char* text, const char* map) {
        // The request is filled by position, so the field order matters; the last field carries
        // the scheme text.
        return convertText({text, direction, "custom", "probel", "format", "", map}).Text;
    };
    // Forward goes letter by letter, so the pair is passed over and SEO gives и as i and й as y.
    EXPECT_EQ(convert("forward", "ий", "ий=qq"), "iy");
    EXPECT_EQ(convert("reverse", "qq", "ий=qq"), "ий");
    EXPECT_EQ(convert("reverse", "iy", "ий=iy"), "ий");
    EXPECT_EQ(convert("reverse", "j", "ж=j"), "й");
    // The b made from a is not converted again, and b and c, which have no key, are copied.
    EXPECT_EQ(convert("forward", "abc", "a=b"), "bbc");
    EXPECT_EQ(convert("forward", "Щука", "щ sh ch"), "Sh chuka");
}

}  // namespace
