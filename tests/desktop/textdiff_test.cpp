// The changed span between two UTF-16 texts, or two UTF-8 texts shown as UTF-16: minimal,
// and never inside a pair or a CR LF.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "desktop/textdiff.h"
#include "engine/text/utf16.h"

namespace {

// The old text with the span replaced by the new text's middle.
std::u16string applySpan(std::u16string_view before, std::u16string_view after, const changedSpan& s) {
    std::u16string out(before.substr(0, s.Start));
    out += after.substr(s.Start, s.NewLength);
    out += before.substr(s.Start + s.OldLength);
    return out;
}

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

// Neither edge of the span parts a surrogate pair or a CR LF of either text.
void expectWholeEdges(std::u16string_view text, size_t start, size_t end) {
    for (size_t edge : {start, end}) {
        if (edge == 0 || edge >= text.size()) continue;
        const char16_t left = text[edge - 1], right = text[edge];
        EXPECT_FALSE(isHigh(left) && right >= 0xDC00 && right <= 0xDFFF) << "a pair parted at " << edge;
        EXPECT_FALSE(left == u'\r' && right == u'\n') << "a CR LF parted at " << edge;
    }
}

void checkSpan(std::u16string_view before, std::u16string_view after, const changedSpan& s) {
    EXPECT_EQ(applySpan(before, after, s), after);
    expectWholeEdges(before, s.Start, s.Start + s.OldLength);
    expectWholeEdges(after, s.Start, s.Start + s.NewLength);
}

struct spanCase {
    const char* Name;
    std::u16string Before, After;
    size_t Start, OldLength, NewLength;
};

const spanCase spanCases[] = {
//   name                         before            after              start old new
    {"equal",                     u"abc",           u"abc",            3,    0,  0},
    {"both empty",                u"",              u"",               0,    0,  0},
    {"from empty",                u"",              u"ab",             0,    0,  2},
    {"to empty",                  u"ab",            u"",               0,    2,  0},
    {"typed at the end",          u"Privet",        u"Privet!",        6,    0,  1},
    {"typed at the start",        u"rivet",         u"Privet",         0,    0,  1},
    {"changed in the middle",     u"abXcd",         u"abYYcd",         2,    1,  2},
    {"deleted in the middle",     u"abXYcd",        u"abcd",           2,    2,  0},
    // A repeated letter: the prefix takes what it can, the suffix the rest.
    {"doubled letter",            u"aa",            u"aaa",            2,    0,  1},
    {"all different",             u"abc",           u"xyz",            0,    3,  3},
    // The CR stays with its LF: Enter typed after "a" replaces from the CR.
    {"LF added to a CR",          u"a\r",           u"a\r\n",          1,    1,  2},
    {"line break typed",          u"a\r\nb",        u"a\r\n\r\nb",     3,    0,  2},
    {"text put inside a CR LF",   u"a\r\nb",        u"a\rx\nb",        1,    2,  3},
    // Emoji: one of two pairs changes in its low half only.
    {"low half differs",          u"x\xD83D\xDE00", u"x\xD83D\xDE01",  1,    2,  2},
    {"high half differs",         u"\xD83D\xDE00y", u"\xD83E\xDE00y",  0,    2,  2},
    {"pair typed before a pair",  u"\xD83D\xDE00",  u"\xD83D\xDE01\xD83D\xDE00", 0, 0, 2},
};

}  // namespace

TEST(textDiff, spans) {
    for (const spanCase& c : spanCases) {
        SCOPED_TRACE(c.Name);
        const changedSpan s = changedSpanOf(c.Before, c.After);
        EXPECT_EQ(s.Start, c.Start);
        EXPECT_EQ(s.OldLength, c.OldLength);
        EXPECT_EQ(s.NewLength, c.NewLength);
        checkSpan(c.Before, c.After, s);
        EXPECT_EQ(s.unchanged(), c.Before == c.After);
    }
}

// Long texts go through the block comparisons; the change sits on and beside block edges.
TEST(textDiff, longTextsAroundBlockEdges) {
    std::u16string base;
    for (int i = 0; i < 2000; ++i) base += u"щука\r\n"[i % 6];
    for (size_t at : {size_t(0), size_t(255), size_t(256), size_t(257), size_t(1024), base.size() - 256, base.size() - 1,
                      base.size()}) {
        SCOPED_TRACE(at);
        std::u16string after = base;
        after.insert(at, u"Z");
        const changedSpan s = changedSpanOf(base, after);
        checkSpan(base, after, s);
        // At most the CR LF around the new letter comes with it.
        EXPECT_LE(s.OldLength, 2u);
        EXPECT_LE(s.NewLength, 3u);
    }
}

// Random edits over a small alphabet rich in CR, LF and surrogate halves.
TEST(textDiff, randomEditsKeepEdgesWhole) {
    const char16_t alphabet[] = {u'a', u'b', u'\r', u'\n', 0xD83D, 0xDE00, 0xDE01};
    std::mt19937 rng(7);
    auto pick = [&] { return alphabet[rng() % std::size(alphabet)]; };
    for (int round = 0; round < 3000; ++round) {
        std::u16string before;
        for (size_t n = rng() % 12; n > 0; --n) before += pick();
        std::u16string after = before;
        const size_t at = before.empty() ? 0 : rng() % (before.size() + 1);
        after.erase(at, std::min<size_t>(rng() % 3, after.size() - at));
        for (size_t n = rng() % 3; n > 0; --n) after.insert(after.begin() + ptrdiff_t(at), pick());
        SCOPED_TRACE(round);
        checkSpan(before, after, changedSpanOf(before, after));
        if (HasFailure()) break;
    }
}

namespace {

std::u16string unitsOf(std::string_view text) {
    std::u16string u = textToUtf16(text);
    if (!u.empty()) u.pop_back();   // the terminating zero
    return u;
}

// The UTF-8 span, in bytes and in the units the box shows, rebuilds the new text from the
// old both ways, and its edges part no pair or CR LF of the box's units.
void checkText(std::string_view before, std::string_view after, const changedText& c) {
    std::string bytes(before.substr(0, c.Bytes.Start));
    bytes += after.substr(c.Bytes.Start, c.Bytes.NewLength);
    bytes += before.substr(c.Bytes.Start + c.Bytes.OldLength);
    EXPECT_EQ(bytes, after);
    const std::u16string before16 = unitsOf(before), after16 = unitsOf(after);
    const std::u16string middle = unitsOf(after.substr(c.Bytes.Start, c.Bytes.NewLength));
    EXPECT_EQ(middle.size(), c.Units.NewLength);
    ASSERT_LE(c.Units.Start + c.Units.OldLength, before16.size());
    std::u16string units = before16.substr(0, c.Units.Start) + middle + before16.substr(c.Units.Start + c.Units.OldLength);
    EXPECT_EQ(units, after16);
    expectWholeEdges(before16, c.Units.Start, c.Units.Start + c.Units.OldLength);
    expectWholeEdges(after16, c.Units.Start, c.Units.Start + c.Units.NewLength);
}

}  // namespace

// Valid text gives the span that its UTF-16 units give.
TEST(textDiff, utf8SpansAreTheUnitSpans) {
    for (const spanCase& c : spanCases) {
        SCOPED_TRACE(c.Name);
        const std::string before = utf16ToText(c.Before), after = utf16ToText(c.After);
        const changedText t = changedTextOf(before, after, utf16Length(before));
        EXPECT_EQ(t.Units.Start, c.Start);
        EXPECT_EQ(t.Units.OldLength, c.OldLength);
        EXPECT_EQ(t.Units.NewLength, c.NewLength);
        EXPECT_EQ(t.Bytes.unchanged(), c.Before == c.After);
        checkText(before, after, t);
    }
}

struct utf8SpanCase {
    const char* Name;
    std::string Before, After;
    size_t Start, OldLength, NewLength;   // in units
};

const utf8SpanCase utf8SpanCases[] = {
//   name                                 before                after                          start old new
    {"letter changed",                    "ёж",                 "ёз",                          1,    1,  1},
    {"letter typed after Cyrillic",       "ёж",                 "ёжа",                         2,    0,  1},
    // A lead byte whose continuation comes later: the character it begins is replaced whole.
    {"lead completed",                    "a\xD0",              "a\xD0\x96",                    1,    1,  1},
    {"cut three-byte completed",          "a\xE2\x82",          "a\xE2\x82\xAC",                 1,    2,  1},
    {"continuation byte changed",         "\xD0\x96" "b",       "\xD0\x97" "b",                 0,    1,  1},
    // Two lone halves written side by side: the box joins them, the span keeps them whole.
    {"low half after a lone high",        "a\xED\xA0\xBD",      "a\xED\xA0\xBD\xED\xB8\x80",     1,    1,  2},
    {"high half before a lone low",       "\xED\xB8\x80z",      "\xED\xA0\xBD\xED\xB8\x80z",     0,    1,  2},
    {"invalid bytes that look alike",     "a\xFF",              "a\xFE",                        1,    1,  1},
};

TEST(textDiff, utf8Spans) {
    for (const utf8SpanCase& c : utf8SpanCases) {
        SCOPED_TRACE(c.Name);
        const changedText t = changedTextOf(c.Before, c.After, utf16Length(c.Before));
        EXPECT_EQ(t.Units.Start, c.Start);
        EXPECT_EQ(t.Units.OldLength, c.OldLength);
        EXPECT_EQ(t.Units.NewLength, c.NewLength);
        checkText(c.Before, c.After, t);
    }
}

// Random edits of random texts, at any byte: the edit may cut a character, join two, or
// bring lone halves together. On valid texts the span is about the unit span.
TEST(textDiff, randomUtf8EditsRebuildTheText) {
    const std::vector<std::string> pieces = {"a", "ж", "\r", "\n", "\r\n", "😀", "😁", "—", "\xED\xA0\xBD",
                                             "\xED\xB8\x80", "\x80", "\xD0", "\xFF", "\xE2\x82"};
    std::mt19937 rng(3);
    const auto text = [&](size_t most, bool valid) {
        std::string t;
        for (size_t n = rng() % most; n > 0; --n) t += pieces[rng() % (valid ? 7 : pieces.size())];
        return t;
    };
    for (int round = 0; round < 3000; ++round) {
        const bool valid = round % 2 == 0;
        std::string before = text(80, valid);
        std::string after = before;
        // Valid texts are edited a piece at a time, the others at any byte.
        size_t at = before.empty() ? 0 : rng() % (before.size() + 1);
        while (valid && at < before.size() && (static_cast<unsigned char>(before[at]) & 0xC0) == 0x80) ++at;
        size_t erase = std::min<size_t>(rng() % 6, after.size() - at);
        while (valid && at + erase < before.size() && (static_cast<unsigned char>(before[at + erase]) & 0xC0) == 0x80)
            ++erase;
        after.erase(at, erase);
        after.insert(at, text(4, valid));
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const changedText t = changedTextOf(before, after, utf16Length(before));
        checkText(before, after, t);
        if (valid) {
            // A CR before a changed pair, or an LF after it, may come with it.
            const changedSpan u = changedSpanOf(unitsOf(before), unitsOf(after));
            EXPECT_LE(t.Units.Start, u.Start);
            EXPECT_LE(u.Start, t.Units.Start + 1);
            EXPECT_LE(t.Units.OldLength, u.OldLength + 2);
            EXPECT_LE(t.Units.NewLength, u.NewLength + 2);
        }
        if (HasFailure()) break;
    }
}

// The units of a text counted without making them, against making them.
TEST(textDiff, utf16LengthCountsWhatTextToUtf16Makes) {
    const std::vector<std::string> pieces = {"a", " ", "ж", "é", "\r\n", "😀", "—", "\xED\xA0\xBD", "\x80", "\xD0", "\xFF",
                                             "\xE2\x82", "\xF0\x9F\x98", "\xC0\xAF"};
    std::mt19937 rng(9);
    for (int round = 0; round < 1000; ++round) {
        std::string t;
        const unsigned rareOneIn = 1 + rng() % 60;
        for (size_t n = rng() % 150; n > 0; --n) t += pieces[rng() % rareOneIn == 0 ? rng() % pieces.size() : rng() % 5];
        SCOPED_TRACE(::testing::Message() << "round " << round);
        ASSERT_EQ(utf16Length(t), unitsOf(t).size());
    }
}
