// The changed span between two UTF-16 texts: minimal, and never inside a pair or a CR LF.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/textdiff.h"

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
