// The generated Unicode 15.0 tables against ICU 72 (also Unicode 15.0) as an independent
// oracle, for every code point; and the UTF-8 decoding of valid and invalid forms.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/unicode.h"

namespace {

// Runs check over all code points and returns the count of differences plus the first few.
template <typename Check>
std::string differences(Check check) {
    int count = 0;
    std::string first;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (check(cp)) continue;
        // Every difference is counted but only eight are listed, so a badly broken table still
        // gives a short message.
        if (++count <= 8) {
            char buf[16];
            std::snprintf(buf, sizeof buf, " U+%04X", unsigned(cp));
            first += buf;
        }
    }
    // An empty result means full agreement: the tests compare with "", and a failure then prints
    // the count and the first code points.
    return count ? std::to_string(count) + " differ:" + first : "";
}

// A letter here is one of the five general categories Lu, Ll, Lt, Lm and Lo; combining marks and
// letter-like numbers such as Ⅷ fall to the default.
bool icuLetter(char32_t cp) {
    switch (u_charType(UChar32(cp))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The comparisons below need ICU to carry the same Unicode version as the tables: a newer one
// would know letters the tables lack and report them as differences.
TEST(unicode, OracleVersionIs15) {
    UVersionInfo v;
    u_getUnicodeVersion(v);
    EXPECT_EQ(v[0], 15);
    EXPECT_EQ(v[1], 0);
}

TEST(unicode, IsLetterMatchesIcu) {
    EXPECT_EQ(differences([](char32_t cp) { return isLetter(cp) == icuLetter(cp); }), "");
}

TEST(unicode, IsUpperLetterMatchesIcu) {
    EXPECT_EQ(differences([](char32_t cp) {
                  return isUpperLetter(cp) == (u_charType(UChar32(cp)) == U_UPPERCASE_LETTER);
              }),
              "");
}

TEST(unicode, ToUpperMatchesIcu) {
    // u_toupper maps one code point to one, so ß, whose full uppercase is SS, has to map to
    // itself.
    EXPECT_EQ(differences([](char32_t cp) { return toUpperCp(cp) == char32_t(u_toupper(UChar32(cp))); }), "");
}

TEST(unicode, ToLowerMatchesIcu) {
    EXPECT_EQ(differences([](char32_t cp) { return toLowerCp(cp) == char32_t(u_tolower(UChar32(cp))); }), "");
}

TEST(unicode, WhiteSpaceMatchesIcu) {
    EXPECT_EQ(differences([](char32_t cp) {
                  return isWhiteSpace(cp) == bool(u_hasBinaryProperty(UChar32(cp), UCHAR_WHITE_SPACE));
              }),
              "");
}

// The loop in differences stops at U+10FFFF, so values above it are tried here; the case functions
// have to hand them back unchanged.
TEST(unicode, PastMaxCodePointHasNoProperties) {
    EXPECT_FALSE(isLetter(0x110000));
    EXPECT_EQ(toUpperCp(0x110041), char32_t(0x110041));
    EXPECT_EQ(toLowerCp(0xFFFFFFFF), char32_t(0xFFFFFFFF));
}

TEST(unicode, DecodesUtf8) {
    constexpr char32_t R = replacementChar;
    struct decodeCase {
        std::string Bytes;
        std::u32string Cps;
    };
    // Each byte that begins no valid sequence gives one U+FFFD, and decoding starts again at the
    // very next byte: E2 82 41 gives R, R, A. Literals are split before an A because \x82A would
    // be read as a single escape.
    const std::vector<decodeCase> cases = {
        {"A", U"A"},
        {"\xD0\x96", U"\u0416"},                       // Ж
        {"\xE2\x82\xAC", U"\u20AC"},                   // €
        {"\xF0\x9F\x98\x80", U"\U0001F600"},           // 😀
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},           // the last code point
        {"\x80" "A", {R, U'A'}},                       // stray continuation byte
        {"\xD0", {R}},                                 // cut sequences
        {"\xE2\x82" "A", {R, R, U'A'}},
        {"\xF0\x9F\x98", {R, R, R}},
        {"\xC0\xAF", {R, R}},                          // overlong forms
        {"\xC1\xBF", {R, R}},
        {"\xE0\x80\xAF", {R, R, R}},
        {"\xF0\x80\x80\xAF", {R, R, R, R}},
        {"\xED\xA0\x80", {R, R, R}},                   // encoded surrogate U+D800
        {"\xED\x9F\xBF", U"\uD7FF"},                   // just below the surrogates
        {"\xF4\x90\x80\x80", {R, R, R, R}},            // past U+10FFFF
        {"\xF5\x80\x80\x80", {R, R, R, R}},
        {"\xFF", {R}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeUtf8(c.Bytes), c.Cps) << testing::PrintToString(c.Bytes);
        EXPECT_EQ(countCodePoints(c.Bytes), c.Cps.size()) << testing::PrintToString(c.Bytes);
        size_t total = 0;
        // Length has to be at least 1 even for a bad byte, or this loop would not end.
        for (size_t i = 0; i < c.Bytes.size(); i += decodeUtf8At(c.Bytes, i).Length) ++total;
        EXPECT_EQ(total, c.Cps.size());
        // Rows with U+FFFD cannot go back to their bytes: FF decodes to U+FFFD, which encodes as
        // EF BF BD.
        if (c.Cps.find(R) == std::u32string::npos) {
            EXPECT_EQ(encodeUtf8(c.Cps), c.Bytes);
        }
    }
}

// Case is mapped one code point to one, so ß stays and İ becomes a plain i with no combining dot;
// a bad byte comes out as U+FFFD.
TEST(unicode, MapsTextCase) {
    EXPECT_EQ(upperText("abc Жёлтый ǆ ß \xFF z"), "ABC ЖЁЛТЫЙ Ǆ ß \xEF\xBF\xBD Z");
    EXPECT_EQ(lowerText("ABC ЖЁЛТЫЙ Ǆ İ \x80"), "abc жёлтый ǆ i \xEF\xBF\xBD");
}
