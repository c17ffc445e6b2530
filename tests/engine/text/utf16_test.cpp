// UTF-8 text to UTF-16 units and back: valid text, invalid bytes, lone surrogates, NUL.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/text/unicode.h"
#include "engine/text/utf16.h"

namespace {

std::string hexUnits(const std::u16string& u) {
    std::string out;
    for (char16_t c : u) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X ", unsigned(c));
        out += buf;
    }
    return out;
}

std::string hexBytes(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X ", unsigned(c));
        out += buf;
    }
    return out;
}

struct toUtf16Case {
    const char* Name;
    std::string Text;
    std::u16string Want;   // terminating zero unit included
};

const toUtf16Case toUtf16Cases[] = {
//   name                     text                                 want
    {"empty",                 "",                                  {0}},
    {"ascii",                 "ab",                                {'a', 'b', 0}},
    {"cyrillic",              "Привет",                            {0x041F, 0x0440, 0x0438, 0x0432, 0x0435, 0x0442, 0}},
    {"crlf kept",             "a\r\nb",                            {'a', '\r', '\n', 'b', 0}},
    {"two-byte edge",         "\xC2\x80\xDF\xBF",                  {0x0080, 0x07FF, 0}},
    {"three-byte edges",      "\xE0\xA0\x80\xEF\xBF\xBF",          {0x0800, 0xFFFF, 0}},
    {"last before surrogates","\xED\x9F\xBF",                      {0xD7FF, 0}},
    {"symbols of the window", "⧉ ↔ ＋",                           {0x29C9, ' ', 0x2194, ' ', 0xFF0B, 0}},
    {"emoji as a pair",       "a😀",                               {'a', 0xD83D, 0xDE00, 0}},
    {"highest code point",    "\xF4\x8F\xBF\xBF",                  {0xDBFF, 0xDFFF, 0}},
    {"lowest four-byte",      "\xF0\x90\x80\x80",                  {0xD800, 0xDC00, 0}},
    // The three-byte form of a surrogate comes back as that unit.
    {"lone high surrogate",   "x\xED\xA0\x80y",                    {'x', 0xD800, 'y', 0}},
    {"lone low surrogate",    "\xED\xBF\xBF",                      {0xDFFF, 0}},
    {"two encoded halves",    "\xED\xA0\xBD\xED\xB8\x80",          {0xD83D, 0xDE00, 0}},
    // Every byte that begins no valid sequence is one U+FFFD.
    {"stray continuation",    "a\x80" "b",                         {'a', 0xFFFD, 'b', 0}},
    {"lead byte C0",          "\xC0\xAF",                          {0xFFFD, 0xFFFD, 0}},
    {"overlong three-byte",   "\xE0\x80\xAF",                      {0xFFFD, 0xFFFD, 0xFFFD, 0}},
    {"overlong four-byte",    "\xF0\x8F\xBF\xBF",                  {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0}},
    {"above U+10FFFF",        "\xF4\x90\x80\x80",                  {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0}},
    {"lead byte F5",          "\xF5\x80\x80\x80",                  {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0}},
    {"lead byte FF",          "\xFF",                              {0xFFFD, 0}},
    {"cut two-byte at end",   "a\xD0",                             {'a', 0xFFFD, 0}},
    {"cut three-byte",        "\xE2\x82" "b",                      {0xFFFD, 0xFFFD, 'b', 0}},
    {"cut four-byte at end",  "\xF0\x9F\x98",                      {0xFFFD, 0xFFFD, 0xFFFD, 0}},
    {"cut surrogate form",    "\xED\xA0",                          {0xFFFD, 0xFFFD, 0}},
    {"surrogate form, bad 3rd","\xED\xA0" "a",                     {0xFFFD, 0xFFFD, 'a', 0}},
};

TEST(utf16, textToUtf16) {
    for (const toUtf16Case& c : toUtf16Cases) {
        SCOPED_TRACE(c.Name);
        const std::u16string got = textToUtf16(c.Text);
        EXPECT_EQ(hexUnits(got), hexUnits(c.Want));
    }
}

// A NUL byte anywhere makes the conversion fail: an empty result, not even the zero unit.
TEST(utf16, textWithNulFails) {
    const std::string texts[] = {std::string("\0", 1), std::string("a\0b", 3), std::string("Я\0", 3),
                                 std::string("\xFF\0", 2)};
    for (const std::string& t : texts) {
        SCOPED_TRACE(hexBytes(t));
        EXPECT_TRUE(textToUtf16(t).empty());
    }
}

struct toTextCase {
    const char* Name;
    std::u16string Units;
    std::string Want;
};

const toTextCase toTextCases[] = {
//   name                       units                                   want
    {"empty",                   {},                                     ""},
    {"only a zero unit",        {0},                                    ""},
    {"stops at the first zero", {'a', 0, 'b'},                          "a"},
    {"no zero at the end",      {'a', 'b'},                             "ab"},
    {"cyrillic",                {0x041F, 0x0440, 0x0438, 0x0432, 0},    "Прив"},
    {"edit box line break",     {'a', '\r', '\n', 'b'},                 "a\r\nb"},
    {"bmp edges",               {0x007F, 0x0080, 0x07FF, 0x0800, 0xFFFF}, "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
    {"below the surrogates",    {0xD7FF},                               "\xED\x9F\xBF"},
    {"above the surrogates",    {0xE000},                               "\xEE\x80\x80"},
    {"pair",                    {0xD83D, 0xDE00},                       "😀"},
    {"highest pair",            {0xDBFF, 0xDFFF},                       "\xF4\x8F\xBF\xBF"},
    {"lone high",               {'x', 0xD800, 'y'},                     "x\xED\xA0\x80y"},
    {"lone high at the end",    {0xDBFF},                               "\xED\xAF\xBF"},
    {"lone low",                {0xDC00},                               "\xED\xB0\x80"},
    {"low before high",         {0xDE00, 0xD83D},                       "\xED\xB8\x80\xED\xA0\xBD"},
    {"high, high, low",         {0xD800, 0xD83D, 0xDE00},               "\xED\xA0\x80😀"},
    {"high cut by the zero",    {0xD83D, 0, 0xDE00},                    "\xED\xA0\xBD"},
    // Runs of ASCII are taken four units at a time.
    {"zero inside a run",       {'a', 'b', 'c', 'd', 'e', 0, 'f', 'g', 'h', 'i'}, "abcde"},
    {"run ending in a letter",  {'a', 'b', 'c', 0x0416, 'd', 'e', 'f', 'g', 'h'}, "abcЖdefgh"},
};

TEST(utf16, utf16ToText) {
    for (const toTextCase& c : toTextCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(hexBytes(utf16ToText(c.Units)), hexBytes(c.Want));
        EXPECT_EQ(hexBytes(utf16ToText(c.Units.data(), c.Units.size())), hexBytes(c.Want));
    }
}

// The pointer form reads no further than the count it is given.
TEST(utf16, utf16ToTextHonoursTheCount) {
    const char16_t units[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(utf16ToText(units, 2), "ab");
    EXPECT_EQ(utf16ToText(units, 0), "");
    EXPECT_EQ(utf16ToText(nullptr, 5), "");
}

// What an edit box holds comes back unchanged after a read and a write: every unit
// sequence without a zero unit, lone surrogates included.
TEST(utf16, editBoxTextSurvivesReadAndWrite) {
    const std::u16string texts[] = {
        u"Привет, мир!\r\nвторая строка",
        {0xD800},
        {0xDFFF, 'a'},
        {'a', 0xDBFF, 0xDBFF, 0xDC00, 0xDC00},
        {0xFFFD, 0xFFFE, 0xFFFF, 0x0001},
        u"😀👍🏽 — «ёлка»",
    };
    for (const std::u16string& units : texts) {
        SCOPED_TRACE(hexUnits(units));
        std::u16string want = units;
        want += char16_t(0);
        EXPECT_EQ(hexUnits(textToUtf16(utf16ToText(units))), hexUnits(want));
    }
}

// Valid UTF-8 goes to units and back byte for byte, over every scalar value.
TEST(utf16, everyScalarValueRoundTrips) {
    std::string all;
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::u16string one;
        if (cp >= 0x10000) {
            one = {char16_t(0xD800 + ((cp - 0x10000) >> 10)), char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))};
        } else {
            one = {char16_t(cp)};
        }
        all += utf16ToText(one);
    }
    const std::u16string units = textToUtf16(all);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.size(), (0xFFFFu - 0x800u) + 2u * 0x100000u + 1u);   // U+0001..U+FFFF less surrogates, pairs, the zero
    EXPECT_EQ(utf16ToText(units), all);
}

// Long texts go through blocks of one- and two-byte characters; what breaks a block (a
// longer character, a bad byte, a lone surrogate, the end) may fall anywhere in it. Random
// texts of such pieces must convert as one character at a time does.
std::u16string unitsOneByOne(std::string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        if (isSurrogateForm(text, i)) {
            out += char16_t(0xD000 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F));
            i += 3;
            continue;
        }
        const decodedChar c = decodeUtf8At(text, i);
        if (c.Cp >= 0x10000) {
            out += char16_t(0xD800 + ((c.Cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c.Cp - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c.Cp);
        }
        i += c.Length;
    }
    out += char16_t(0);
    return out;
}

std::string textOneByOne(std::u16string_view units) {
    std::string out;
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        char32_t cp = units[i];
        const bool pair = cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                          units[i + 1] <= 0xDFFF;
        if (pair) cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            appendUtf8(out, cp);
        }
    }
    return out;
}

TEST(utf16, randomTextsConvertAsOneCharacterAtATime) {
    // Mostly runs of ASCII and Cyrillic, as prose is, with now and then anything else.
    const std::vector<std::string> common = {"a", "Z", " ", "\r\n", "\n", ".", "ж", "Я", "ё", "é", "\xDF\xBF", "\xC2\x80"};
    const std::vector<std::string> rare = {
        "—", "€", "\xEF\xBF\xBF", "😀", "\xED\xA0\x80", "\xED\xBF\xBF", "\x80", "\xBF", "\xC0\xAF", "\xC1",
        "\xD0", "\xE2\x82", "\xF0\x9F\x98", "\xF5", "\xFF", "\xE0\x80\xAF", "\xED\xA0", "\x7F"};
    std::mt19937 random(7);
    for (int round = 0; round < 1000; ++round) {
        std::string text;
        const size_t pieces = random() % 200;
        const unsigned rareOneIn = 1 + random() % 40;
        for (size_t k = 0; k < pieces; ++k) {
            const std::vector<std::string>& from = random() % rareOneIn == 0 ? rare : common;
            text += from[random() % from.size()];
        }
        SCOPED_TRACE(hexBytes(text));
        const std::u16string units = textToUtf16(text);
        ASSERT_EQ(hexUnits(units), hexUnits(unitsOneByOne(text)));
        ASSERT_EQ(hexBytes(utf16ToText(units)), hexBytes(textOneByOne(units)));
    }
}

// The same the other way, from any units: lone and paired surrogates, and a zero unit
// where the text stops.
TEST(utf16, randomUnitsConvertAsOneUnitAtATime) {
    const std::vector<char16_t> common = {'a', ' ', '\r', '\n', 0x7F, 0x80, 0x0416, 0x044F, 0x07FF};
    const std::vector<char16_t> rare = {0x0800, 0x2014, 0xFFFF, 0xD83D, 0xDE00, 0xDBFF, 0xDC00, 0xFFFD, 0};
    std::mt19937 random(11);
    for (int round = 0; round < 1000; ++round) {
        std::u16string units;
        const size_t count = random() % 300;
        const unsigned rareOneIn = 1 + random() % 200;
        for (size_t k = 0; k < count; ++k) {
            const std::vector<char16_t>& from = random() % rareOneIn == 0 ? rare : common;
            units += from[random() % from.size()];
        }
        SCOPED_TRACE(hexUnits(units));
        ASSERT_EQ(hexBytes(utf16ToText(units)), hexBytes(textOneByOne(units)));
    }
}

}  // namespace
