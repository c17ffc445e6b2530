// The fast reverse conversion (the automaton, the trie and the pair table) against the plain
// rules, on random schemes and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/pipeline.h"
#include "engine/reverse/reverse.h"
#include "engine/text/unicode.h"

namespace {

// Pieces that values and texts are made of: letters the rules look at, accented and
// length-changing letters, Cyrillic, white space, line breaks and bytes that are not UTF-8.
const std::vector<std::string> latinPieces = {
    "a", "b", "c", "e", "h", "i", "j", "o", "s", "u", "x", "y", "z", "'", "`", "A", "S", "H", "Y", "I", "J",
    "é", "É", "ž", "Ž", "č", "ʺ", "\u212A", "\u0130", " ", "-",
};
const std::vector<std::string> textOnlyPieces = {
    " ", "\r\n", "\n", "\t", "д", "Я", "1", ".", "\x80", "\xFF", "\xC3", "\xED\xA0\x80", "\xEF\xBF\xBD",
};

std::string randomLatin(std::mt19937& rng, size_t length) {
    std::string s;
    for (size_t k = 0; k < length; ++k) s += latinPieces[rng() % latinPieces.size()];
    return s;
}

scheme randomScheme(std::mt19937& rng) {
    scheme mp = rng() % 2 ? seoMap() : scheme();
    const std::vector<std::string> keys = {"а", "б", "ж", "Ж", "щ", "я", "Я", "ий", "ё", "q", "7"};
    for (int k = 0; k < 12; ++k) {
        size_t length = rng() % 5;
        if (rng() % 10 == 0) length = 20 + rng() % 200;    // a long value
        if (rng() % 40 == 0) length = 2000 + rng() % 2000;  // too many states for the dense table
        mp[keys[rng() % keys.size()] + (rng() % 3 == 0 ? std::to_string(k) : "")] = randomLatin(rng, length);
    }
    return mp;
}

// A text of pieces of the values themselves (whole, cut short or in another case) and other pieces.
std::string randomText(std::mt19937& rng, const scheme& mp, size_t pieces) {
    std::vector<std::string> values;
    for (const auto& [key, value] : mp) values.push_back(value);
    std::string s;
    for (size_t k = 0; k < pieces; ++k) {
        const unsigned pick = rng() % 4;
        if (pick == 0 && !values.empty()) {
            std::string v = values[rng() % values.size()];
            if (rng() % 3 == 0 || v.size() > 300) v = v.substr(0, rng() % (std::min<size_t>(v.size(), 300) + 1));
            if (rng() % 3 == 0) v = upperText(v);
            s += v;
        } else if (pick == 1) {
            s += textOnlyPieces[rng() % textOnlyPieces.size()];
        } else {
            s += randomLatin(rng, 1 + rng() % 3);
        }
    }
    return s;
}

void expectSameDetails(const reverseDetails& got, const reverseDetails& want) {
    EXPECT_EQ(got.Result, want.Result);
    EXPECT_EQ(got.Replaced, want.Replaced);
    EXPECT_EQ(got.Omitted, want.Omitted);
    EXPECT_EQ(got.Replacements, want.Replacements);
}

const char* const allModes[] = {"seo", "gost", "iso9", "scientific", "airline", "mvd", "telegram", "fio", "custom"};

TEST(reverseAutomaton, matchesThePlainRulesOnRandomSchemesAndTexts) {
    std::mt19937 rng(20261216);
    for (int round = 0; round < 300; ++round) {
        const char* mode = allModes[round % std::size(allModes)];
        const scheme mp = round % 4 == 0 ? activeMap(mode, "") : randomScheme(rng);
        size_t longestValue = 0;
        for (const auto& [key, value] : mp) longestValue = std::max(longestValue, value.size());
        for (int k = 0; k < 4; ++k) {
            // Short texts take the general path alone; longer ones the pair table too (not
            // with the longest values, on which the plain rules are slow).
            const bool longer = k == 3 && round % 2 == 0 && longestValue < 300;
            const std::string text = randomText(rng, mp, longer ? 700 + rng() % 300 : 1 + rng() % 120);
            SCOPED_TRACE(std::string(mode) + " round " + std::to_string(round) + ": " + text);
            expectSameDetails(reverseTranslitDetailed(text, mp, mode), reverseTranslitPlain(text, mp, mode));
        }
    }
}

// The built-in schemes on texts long enough for the pair table: their own Latin forms
// with each letter's case picked at random (so "zH", "Zh" and "ZH" all occur), the y and i
// rules at word ends and before vowels, and text that is not Latin at all.
TEST(reverseAutomaton, builtInSchemesOnLongMixedCaseTexts) {
    std::mt19937 rng(1612);
    for (const char* mode : allModes) {
        const scheme mp = activeMap(mode, "");
        std::vector<std::string> values;
        for (const auto& [key, value] : mp)
            if (!value.empty()) values.push_back(value);
        std::sort(values.begin(), values.end());   // the map's order is not fixed
        for (int round = 0; round < 3; ++round) {
            std::string text;
            while (text.size() < 4000) {
                const unsigned pick = rng() % 8;
                if (pick < 5) {
                    std::string v = values[rng() % values.size()];
                    for (char& ch : v)
                        if (rng() % 3 == 0 && isAsciiLetter(static_cast<unsigned char>(ch))) ch ^= 0x20;
                    text += v;
                } else if (pick == 5) {
                    text += textOnlyPieces[rng() % textOnlyPieces.size()];
                } else {
                    text += randomLatin(rng, 1 + rng() % 3);
                }
            }
            SCOPED_TRACE(std::string(mode) + " round " + std::to_string(round));
            expectSameDetails(reverseTranslitDetailed(text, mp, mode), reverseTranslitPlain(text, mp, mode));
        }
    }
}

// Every mode of the list, the schemes with context tables too, through the pipeline: short
// texts take the general path alone, longer ones the pair table.
TEST(reverseAutomaton, everyModeAgreesWithThePlainRules) {
    std::mt19937 rng(1712);
    for (const std::string_view mode : modeValues) {
        const scheme mp = activeMap(mode, "");
        for (const size_t pieces : {size_t{40}, size_t{1500}}) {
            const std::string text = randomText(rng, mp, pieces);
            SCOPED_TRACE(std::string(mode) + ": " + text.substr(0, 200));
            const conversionResult got = convertText({text, "reverse", std::string(mode), "probel", "format", "", ""});
            ASSERT_TRUE(got.Details);
            expectSameDetails(*got.Details, reverseTranslitPlain(text, mp, mode));
        }
    }
}

// convertText hands the result over in pieces to both of its texts: across many pieces,
// each is the whole result.
TEST(reverseAutomaton, convertTextKeepsTheWholeResult) {
    std::mt19937 rng(2026);
    for (const char* mode : {"seo", "mvd", "custom"}) {
        const scheme mp = activeMap(mode, "");
        const std::string text = randomText(rng, mp, 100000);
        SCOPED_TRACE(mode);
        const reverseDetails want = reverseTranslitPlain(text, mp, mode);
        ASSERT_GT(want.Result.size(), size_t{256} << 10);
        const conversionResult got = convertText({text, "reverse", mode, "probel", "format", "", ""});
        ASSERT_TRUE(got.Details);
        expectSameDetails(*got.Details, want);
        EXPECT_EQ(got.Text, want.Result);
    }
}

// A value far longer than the trie walk goes before the automaton takes over, with
// near-matches that fail only at their last letter, full matches and shorter prefixes.
TEST(reverseAutomaton, longValuesAndNearMatches) {
    for (const size_t length : {size_t{100}, size_t{5000}, size_t{9000}}) {
        SCOPED_TRACE(length);
        scheme mp = seoMap();
        mp["а"] = std::string(length, 'x');
        mp["б"] = "xx";
        mp["ж"] = std::string(length - 1, 'x') + "z";
        std::string text;
        for (size_t cut : {length - 1, length, length + 1, size_t{3}, length - 1, 2 * length + 1}) {
            text += std::string(cut, 'x') + (cut % 2 ? "Z\n" : "\n");
            text += std::string(cut, 'X') + "z";
        }
        reverseDetails got = reverseTranslitDetailed(text, mp, "custom");
        expectSameDetails(got, reverseTranslitPlain(text, mp, "custom"));
        EXPECT_GT(got.Replacements[std::string(length, 'x') + "→а"], 0);
    }
}

}  // namespace
