// Conversion in blocks against the conversion of the whole text: byte for byte the same
// result, the same reverse details and the same statistics, however the text is cut.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/schemes/custom.h"
#include "engine/pipeline.h"
#include "engine/text/unicode.h"
#include "stats/textstats.h"

namespace {

struct streamed {
    std::string Text;
    std::optional<reverseDetails> Details;
    statsTally Tally;
    size_t Blocks = 0;
};

// The source handed over in pieces of pieceSize bytes and converted in blocks of about
// blockSize, up to `threads` at once.
streamed convertInBlocks(const conversionRequest& r, size_t blockSize, size_t pieceSize, size_t threads = 1) {
    streamed s;
    size_t at = 0;
    const bool forward = !readsLatin(r.Direction);
    s.Details = convertStream(
        r, blockSize,
        [&] {
            const std::string_view piece = std::string_view(r.SourceText).substr(at, pieceSize);
            at += piece.size();
            return piece;
        },
        [&](std::string_view block, std::string_view result) {
            s.Text += result;
            addToTally(s.Tally, block, forward, r.Mode, r.CustomMapText);
            ++s.Blocks;
            return true;
        },
        threads);
    return s;
}

void expectSameAsWhole(const conversionRequest& r, size_t blockSize, size_t pieceSize, size_t threads) {
    SCOPED_TRACE("block " + std::to_string(blockSize) + ", piece " + std::to_string(pieceSize) + ", threads " +
                 std::to_string(threads));
    const conversionResult whole = convertText(r);
    const streamed s = convertInBlocks(r, blockSize, pieceSize, threads);
    EXPECT_EQ(s.Text, whole.Text);
    ASSERT_EQ(s.Details.has_value(), whole.Details.has_value());
    if (whole.Details) {
        EXPECT_EQ(s.Details->Replaced, whole.Details->Replaced);
        EXPECT_EQ(s.Details->Omitted, whole.Details->Omitted);
        EXPECT_EQ(s.Details->Replacements, whole.Details->Replacements);
    }
    for (const char* lang : {"en", "ru"}) {
        const allTimeStats none;
        const statsTexts want = r.SourceText.empty()
                                    ? zeroStatsTexts(lang, none)
                                    : buildStatsTexts(lang, none, r.SourceText, whole.Details, r.Mode, r.CustomMapText);
        const statsTexts got = tallyStatsTexts(lang, none, s.Tally, s.Details);
        EXPECT_EQ(got.Current, want.Current);
        EXPECT_EQ(got.AllTime, want.AllTime);
        EXPECT_EQ(got.Replacements, want.Replacements);
    }
}

// Texts of Cyrillic and Latin letters in both cases (with the pieces that the context
// rules look at), white space of several kinds, line breaks of every form, sentence ends,
// the delimiters, digits, and bytes that are not UTF-8.
const std::vector<std::string> textPieces = {
    "а", "Я", "Ц", "ц", "е", "Е", "Ы", "Щ", "ъ", "Ъ", "ё", "привет", "МИР", "ий",
    "a", "y", "i", "Y", "I", "sh", "SH", "shch", "ya", "j", "c", "cz", "``", "`", "e`", "Kh", "x", "X",
    " ", "  ", "\t", "\n", "\r\n", "\r", "\n\n", "\u00A0", "\u3000",
    ".", "!", "?", ",", "-", "_", "--", "+", "1",
    "\x80", "\xFF", "\xED\xA0\x80", "😀",
};

std::string randomText(std::mt19937& rng, size_t pieces) {
    std::string s;
    for (size_t k = 0; k < pieces; ++k) s += textPieces[rng() % textPieces.size()];
    return s;
}

// Custom schemes: the default, values with inner spaces and separators, keys that are
// not letters (so those bytes can no longer end a block), a long value, a Latin key.
const std::vector<std::string> customMaps = {
    defaultCustomMapText(),
    "я=ja\nщ=sh ch\nж=z:h\n.=dot\n1=one\nий=iy\nx=ks",
    "а=" + std::string(100, 'x') + "\nб=xx\n-=minus\n!=\xFF",
};

const std::vector<std::string> customDelimiters = {"", "x", " + ", "--", "\n", "\r\n", "-\n-", "\u00B7", "\u2192"};

TEST(stream, sameAsWholeTextForEverySetting) {
    std::mt19937 rng(816);
    std::vector<std::string> texts = {"", "   ", "\n\n", " Привет, мир!\r\n", "\r\n\r\n  \t"};
    for (int k = 0; k < 3; ++k) texts.push_back(randomText(rng, 20 + rng() % 60));
    size_t round = 0;
    for (const std::string_view direction : directionValues)
        for (const std::string_view mode : modeValues)
            for (const std::string_view delimiter : delimiterValues)
                for (const std::string_view registerKey : registerValues) {
                    conversionRequest r;
                    r.Direction = direction;
                    r.Mode = mode;
                    r.Delimiter = delimiter;
                    r.Register = registerKey;
                    r.CustomDelimiter = customDelimiters[round % customDelimiters.size()];
                    r.CustomMapText = customMaps[round % customMaps.size()];
                    r.SourceText = texts[round % texts.size()];
                    ++round;
                    SCOPED_TRACE(r.Direction + " " + r.Mode + " " + r.Delimiter + " [" + r.CustomDelimiter + "] " +
                                 r.Register + ": " + r.SourceText);
                    expectSameAsWhole(r, 1, 3, 1);
                    expectSameAsWhole(r, 7, 5, 3);
                    expectSameAsWhole(r, 1 << 20, 1 << 20, 0);
                }
}

// A stray byte of the custom delimiter or of a custom scheme is U+FFFD before any step
// sees it, as one of the source text is: the result is valid UTF-8, and no case step can
// join the byte with what a block puts beside it.
TEST(stream, strayBytesInTheUserTextsBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* Direction; const char* Delimiter; std::string CustomDelimiter; std::string CustomMap;
        std::string Source; std::string Want;   // with the register "format"
    } cases[] = {
        {"forward", "custom", "\xD1",     "",                 "а б",         "a" + fffd + "b"},
        {"forward", "custom", "\x8F \xD1 ", "",              "щи\nщи да",   "shchi" + fffd + " " + fffd + " shchi" + fffd + " " + fffd + " da"},
        {"forward", "probel", "",         "я=j\xFF\nщ=\xD0",  "Яща",         "J" + fffd + fffd + "a"},
        {"forward", "probel", "",         "\xD1=ja",          "я\xD1",       "yaja"},   // the stray byte of the source is U+FFFD too
        {"reverse", "custom", "\xD1",     "",                 "a\xD1" "b",    "а" + fffd + "б"},
        {"reverse", "probel", "",         "я=j\xFF",          "j\xEF\xBF\xBD" "a", "яа"},
    };
    for (const auto& c : cases)
        for (const std::string_view registerKey : registerValues) {
            conversionRequest r;
            r.Direction = c.Direction;
            r.Mode = c.CustomMap.empty() ? "seo" : "custom";
            r.Delimiter = c.Delimiter;
            r.Register = registerKey;
            r.CustomDelimiter = c.CustomDelimiter;
            r.CustomMapText = c.CustomMap;
            r.SourceText = c.Source;
            SCOPED_TRACE(r.Direction + " [" + r.CustomDelimiter + "] [" + r.CustomMapText + "] " + r.Register + ": " +
                         r.SourceText);
            const conversionResult whole = convertText(r);
            EXPECT_TRUE(isValidUtf8(whole.Text)) << whole.Text;
            if (registerKey == "format") EXPECT_EQ(whole.Text, c.Want);
            expectSameAsWhole(r, 1, 1, 1);
        }
}

// Random texts and settings with the smallest blocks (one cut each) and pieces of one
// byte, so that every place where a block may end is an end somewhere.
TEST(stream, sameAsWholeTextOnRandomTexts) {
    std::mt19937 rng(1216);
    for (int round = 0; round < 600; ++round) {
        conversionRequest r;
        r.Direction = directionValues[rng() % directionValues.size()];
        r.Mode = modeValues[rng() % modeValues.size()];
        r.Delimiter = delimiterValues[rng() % delimiterValues.size()];
        r.Register = registerValues[rng() % registerValues.size()];
        r.CustomDelimiter = customDelimiters[rng() % customDelimiters.size()];
        r.CustomMapText = customMaps[rng() % customMaps.size()];
        r.SourceText = randomText(rng, rng() % 80);
        SCOPED_TRACE(r.Direction + " " + r.Mode + " " + r.Delimiter + " [" + r.CustomDelimiter + "] " + r.Register +
                     ": " + r.SourceText);
        expectSameAsWhole(r, 1, 1, 2);
        expectSameAsWhole(r, 1 + rng() % 40, 1 + rng() % 40, 1 + rng() % 3);
    }
}

TEST(stream, blocksEndJustAfterALineFeedWhenThereIsOne) {
    conversionRequest r;
    r.Direction = "forward";
    r.Mode = "seo";
    r.Delimiter = "probel";
    r.Register = "format";
    const conversionStream s = startConversion(r);
    EXPECT_EQ(nextBlockLength(s, "ab c\r\nde f\r\ngh, i", 14), 12u);   // the last LF within 14 bytes
    EXPECT_EQ(nextBlockLength(s, "abcd\r\nde f", 4), 6u);             // none within 4: the first after them
    EXPECT_EQ(nextBlockLength(s, "abc, def", 8), 5u);                 // no LF: another byte no rule reads across
    EXPECT_EQ(nextBlockLength(s, "abc\rdef", 7), 0u);                 // none: a CR never ends a block
    EXPECT_EQ(nextBlockLength(s, "ab\nc", 8), 0u);                    // fewer than a block: wait for more
}

// By words, a word is read with the words beside it on its line: a block ends after a line
// feed, not after other white space; a line too long to wait for is cut after white space,
// so that no block is much longer than two.
TEST(stream, byWordsBlocksEndAfterALineFeed) {
    conversionRequest r{"", "reverse-words", "seo", "probel", "format", "", ""};
    const conversionStream s = startConversion(r);
    EXPECT_EQ(nextBlockLength(s, "ab c\nde f gh", 11), 5u);
    EXPECT_EQ(nextBlockLength(s, "ab cd ef gh", 8), 0u);
    // What a word's line holds decides, never what lies past its line break: a sign just
    // after the break, or just before it, reads the same in blocks as in the whole text.
    for (const char* text : {"vot b\n= c\n", "x =\nA dom\n", "a b =\r\nI v F\n"}) {
        SCOPED_TRACE(text);
        r.SourceText = text;
        expectSameAsWhole(r, 1, 1, 1);
    }
    r.SourceText.clear();
    while (r.SourceText.size() < (size_t{3} << 20)) r.SourceText += "privet mir ";
    const streamed cut = convertInBlocks(r, 1000, 4096, 2);
    EXPECT_GT(cut.Blocks, 1u);
    EXPECT_EQ(cut.Text, convertText(r).Text);
}

// A block read by words is read in pieces of whole lines on several threads, some windows
// of pieces at a time: a line longer than a piece stays whole, and the result is the whole
// text's.
TEST(stream, byWordsBlocksAreReadInPiecesAsTheWholeText) {
    std::mt19937 rng(11);
    const char* words[] = {"privet", "Mir", "dom", "i", "vot", "x", "WiFi", "stol", "eto", "tak", ".", ",", "-"};
    std::string text;
    while (text.size() < 300000) {
        const size_t length = rng() % 40 == 0 ? 40000 : rng() % 120;
        for (const size_t end = text.size() + length; text.size() < end;) text += std::string(words[rng() % 13]) + " ";
        text += "\n";
    }
    for (const char* mode : {"seo", "informal"}) {
        SCOPED_TRACE(mode);
        conversionRequest r{text, "reverse-words", mode, "probel", "format", "", ""};
        expectSameAsWhole(r, size_t{1} << 17, size_t{1} << 16, 4);
        expectSameAsWhole(r, size_t{1} << 20, size_t{1} << 20, 3);
    }
}

// With the line feed inside the custom delimiter, blocks end elsewhere, or between two
// characters, and never inside a delimiter of several bytes.
TEST(stream, customDelimiterWithALineBreak) {
    conversionRequest r;
    r.Direction = "reverse";
    r.Mode = "seo";
    r.Delimiter = "custom";
    r.CustomDelimiter = "\n";
    r.Register = "format";
    r.CustomMapText = defaultCustomMapText();
    r.SourceText = "privet\nmir\n\nkak dela\n";
    expectSameAsWhole(r, 1, 1, 2);
    r.SourceText = "privet\nmir\n\nkak\ndela\n";   // no other place to cut
    const streamed s = convertInBlocks(r, 1, 1);
    EXPECT_GT(s.Blocks, 1u);
    EXPECT_EQ(s.Text, convertText(r).Text);
    r.CustomDelimiter = "\n\n";
    r.SourceText.clear();
    for (int k = 0; k < 8; ++k) r.SourceText += "privet\n\nmir\n\n\nkak\n\n\n\ndela";
    const streamed cut = convertInBlocks(r, 1, 1);
    EXPECT_GT(cut.Blocks, 1u);
    EXPECT_EQ(cut.Text, convertText(r).Text);
}

// In reverse, a delimiter of several bytes is turned back into spaces, so a block cut
// between two characters must not split one, and its offsets move: blocks of every size,
// so that a cut is tried at every byte, inside the delimiters too, convert as the whole
// text does. Runs of the delimiter, its first bytes alone and Latin forms around it are
// among the words; bgn-pcgn writes the middle dot itself, and the custom scheme has a
// Latin form with a space, which a match reads across a delimiter.
TEST(stream, reverseWithADelimiterOfSeveralBytes) {
    const std::vector<std::string> delimiters = {"--", "\u00B7", "\u2192", "-\n-", "\U0001F600", "ab", "-=-"};
    const std::vector<std::string> modes = {"seo", "gost", "bgn-pcgn", "scientific", "custom"};
    std::mt19937 rng(2216);
    for (const std::string& delimiter : delimiters) {
        const std::vector<std::string> words = {"privet", "Shchuka", "ya", "y", "iy", "e`", "t\u00B7s", "x", "IA",
                                                delimiter, delimiter, delimiter + delimiter,
                                                delimiter.substr(0, 1), delimiter.substr(1), "sh" + delimiter + "ch"};
        for (const std::string& mode : modes) {
            conversionRequest r{"", "reverse", mode, "custom", std::string(registerValues[rng() % registerValues.size()]),
                                delimiter, "я=ja\nщ=sh ch\nж=z:h"};
            for (int k = 0; k < 40; ++k) r.SourceText += words[rng() % words.size()];
            SCOPED_TRACE(mode + " [" + delimiter + "] " + r.Register + ": " + r.SourceText);
            for (size_t blockSize = 1; blockSize <= 10; ++blockSize) expectSameAsWhole(r, blockSize, 1 + blockSize % 4, 1);
            expectSameAsWhole(r, 3, 7, 3);
        }
    }
}

// The same over a long input: memory stays bounded, as no block is much longer than two
// blocks, even in a run of nothing but the delimiter.
TEST(stream, reverseWithADelimiterOfSeveralBytesIsCutIntoBlocks) {
    for (const std::string& run : {std::string("privet\u00B7mir\u00B7"), std::string("\u00B7")}) {
        conversionRequest r{"", "reverse", "seo", "custom", "sentence", "\u00B7", ""};
        while (r.SourceText.size() < 150000) r.SourceText += run;
        SCOPED_TRACE(run);
        for (const size_t threads : {1, 2}) {
            const streamed s = convertInBlocks(r, 1000, 777, threads);
            EXPECT_EQ(s.Text, convertText(r).Text);
            EXPECT_GE(s.Blocks, r.SourceText.size() / 2100);
        }
    }
}

// A run without any place to cut is cut between two characters, so no block is much
// longer than two blocks, however the run arrives.
TEST(stream, longRunWithoutAPlaceToCut) {
    conversionRequest r;
    r.Direction = "forward";
    r.Mode = "gost";
    r.Delimiter = "defis";
    r.Register = "sentence";
    r.SourceText = std::string(100000, 'x') + "Цех ЦЕХ\n" + std::string(50000, 'y');
    for (const size_t threads : {1, 2}) {
        const streamed s = convertInBlocks(r, 1000, 777, threads);
        EXPECT_EQ(s.Text, convertText(r).Text);
        EXPECT_GE(s.Blocks, r.SourceText.size() / 2100);
    }
}

// A letter written as a letter and its mark is one letter for the blocks too: a run of them
// cut between two characters at every offset converts, and counts, as the whole text does.
TEST(stream, decomposedLettersAreNeverCutApart) {
    const struct {
        const char* Mode; std::string Source;
    } cases[] = {
        {"seo",         "Е\u0308лкин"},
        {"gost",        "це\u0308ци\u0306це\u0308"},
        {"yandex-maps", "Новыи\u0306Новыи\u0306"},
        {"bgn-pcgn",    "е\u0308ые\u0308ы"},
        {"custom",      "и\u0306е\u0308\u0308і\u0308"},
    };
    for (const auto& c : cases)
        for (size_t blockSize = 1; blockSize <= 8; ++blockSize) {
            conversionRequest r{"", "forward", c.Mode, "probel", "format", "", ""};
            for (int k = 0; k < 12; ++k) r.SourceText += c.Source;
            SCOPED_TRACE(r.Mode + ": " + r.SourceText);
            expectSameAsWhole(r, blockSize, 1 + blockSize % 3, 1);
        }
}

// GOST's і reads the letter after it: a run cut between two characters at every offset, so
// between і and its vowel too, converts and counts as the whole text does, both ways.
TEST(stream, gostIReadsTheLetterAcrossACut) {
    for (const char* direction : {"forward", "reverse"}) {
        conversionRequest r{"", direction, "gost", "probel", "format", "", ""};
        for (int k = 0; k < 12; ++k) r.SourceText += std::string_view(direction) == "forward" ? "ІоаннъМаріяміръі" : "I`oann``Mari`yai";
        SCOPED_TRACE(r.Direction + ": " + r.SourceText);
        for (size_t blockSize = 1; blockSize <= 8; ++blockSize) expectSameAsWhole(r, blockSize, 1 + blockSize % 3, 1);
    }
}

// Runs of letters with no byte to cut after, in every mode and both directions, in blocks
// so small that they are cut between two characters at every place: capitals, ц, the
// letters of context rules and endings, y and i, long reverse entries, carriage returns,
// broken bytes and characters of three and four bytes among them.
// Informal reads digits as letters where a word reads so with them: cut anywhere, the same.
TEST(stream, informalDigitsForLettersConvertAsWhole) {
    conversionRequest r{"", "reverse-words", "informal", "probel", "format", "", ""};
    for (const char* text : {"4to 6kola\nne4ego 2024 mp3\n'4to' I3 x86, 3.14 50%", "a4a4a4a4 4to4to 44to\n6''6 3a\n4"}) {
        SCOPED_TRACE(text);
        r.SourceText = text;
        expectSameAsWhole(r, 1, 1, 2);
        expectSameAsWhole(r, 7, 3, 1);
    }
}

TEST(stream, runsCutBetweenCharactersConvertAsWhole) {
    const std::vector<std::string> letters = {
        "а", "е", "ё", "и", "й", "ы", "ъ", "ь", "ц", "Ц", "к", "с", "т", "г", "н", "щ", "Е", "Ё", "Й", "Я", "Ы",
        "ий", "ый", "ин", "x", "y", "Y", "i", "I", "j", "sh", "SHCH", "ya", "iu", "cz", "e`", "\r", "\x80",
        "\xED\xA0\x80", "€", "😀", "ž", "xxxx", "е\u0308", "И\u0306", "і\u0308", "\u0308", "\u0306"};
    std::mt19937 rng(1716);
    for (int round = 0; round < 300; ++round) {
        conversionRequest r;
        r.Direction = directionValues[rng() % directionValues.size()];
        r.Mode = modeValues[rng() % modeValues.size()];
        r.Delimiter = delimiterValues[rng() % delimiterValues.size()];
        r.Register = registerValues[rng() % registerValues.size()];
        r.CustomDelimiter = std::vector<std::string>{"", "x", "x", "--", "\u00B7", "yay"}[round % 6];
        r.CustomMapText = customMaps[rng() % customMaps.size()];
        for (size_t k = 10 + rng() % 60; k > 0; --k) r.SourceText += letters[rng() % letters.size()];
        SCOPED_TRACE(r.Direction + " " + r.Mode + " " + r.Delimiter + " [" + r.CustomDelimiter + "] " + r.Register +
                     ": " + r.SourceText);
        expectSameAsWhole(r, 1, 1, 1);
        expectSameAsWhole(r, 1 + rng() % 12, 1 + rng() % 7, 1 + rng() % 3);
    }
}

}  // namespace
