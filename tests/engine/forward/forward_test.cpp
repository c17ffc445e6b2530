// Forward transliteration and the built-in schemes it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/forward/forward.h"
#include "engine/schemes/otherletters.h"
#include "engine/pipeline.h"
#include "engine/text/unicode.h"

namespace {

struct forwardCase { const char* Mode; const char* Source; const char* Want; };

const forwardCase forwardCases[] = {
//   mode          source          want
    {"seo",        "Ёжик",         "Yozhik"},      // a capital alone: only the first Latin letter
    {"seo",        "ЁЖИК",         "YOZHIK"},      // capitals among capitals
    {"seo",        "Щи",           "Shchi"},
    {"seo",        "ЩИ",           "SHCHI"},       // the next letter is a capital
    {"seo",        "Я",            "Ya"},
    {"seo",        "Я Я",          "Ya Ya"},       // a space is no neighbour
    {"seo",        "Я2",           "Ya2"},         // nor a digit
    {"seo",        "АЯ",           "AYA"},         // the previous letter counts
    {"seo",        "аЯа",          "aYaa"},
    {"seo",        "XЯ",           "XYA"},         // a Latin capital counts too
    {"seo",        "ЪЁ",           "YO"},          // Ъ writes nothing but still counts
    {"seo",        "Ω w 1 !",      "Ω w 1 !"},     // not in the scheme: unchanged
    {"seo",        "подъезд",      "podezd"},
    {"gost",       "цирк",         "cirk"},        // и follows ц
    {"gost",       "цапля",        "czaplya"},
    {"gost",       "Цапля",        "Czaplya"},
    {"gost",       "ЦАПЛЯ",        "CZAPLYA"},
    {"gost",       "ЦЕ",           "CE"},          // the follower is lower-cased first
    {"gost",       "отец",         "otecz"},       // ц at the end
    {"gost",       "цё",           "czyo"},
    {"gost",       "ц е",          "cz e"},        // only the very next code point
    {"gost",       "ЦЫГАН",        "CY`GAN"},
    {"gost",       "Ы",            "Y`"},
    {"gost",       "съезд",        "s``ezd"},
    {"scientific", "Щука",         "Ščuka"},       // the second code point keeps its small č
    {"scientific", "ЩУКА",         "ŠČUKA"},
    {"iso9",       "ПОДЪЕЗД",      "PODʺEZD"},     // ʺ has no capital
    {"iso9",       "Щёлкнуть",     "Ŝëlknutʹ"},
    {"telegram",   "Ч",            "CH"},          // the table holds the capitals already
    {"telegram",   "Чаща",         "CHasca"},
    {"airline",    "Юрий Подъячев", "Iurii Podieiachev"},
    {"mvd",        "Юрий",         "Iurii"},
    {"fio",        "Ёлка",         "Elka"},
};

TEST(forward, builtInModes) {
    for (const forwardCase& c : forwardCases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Source);
        EXPECT_EQ(translit(c.Source, activeMap(c.Mode, ""), c.Mode), c.Want);
        // The tables built once for speed must agree with the map.
        EXPECT_EQ(translitWithTable(c.Source, *builtInForwardTable(c.Mode), c.Mode), c.Want);
    }
}

// A letter written as its base letter and a combining mark, as macOS file names and some web
// forms write ё and й, reads as the one letter everywhere: its value, the upper-case rule of
// its neighbours, GOST's ц before it, the context rules before and after it.
const forwardCase decomposedCases[] = {
//   mode           source                    want
    {"seo",         "Е\u0308лкин",            "Yolkin"},
    {"seo",         "И\u0306ошкар-Ола",       "Yoshkar-Ola"},
    {"seo",         "Е\u0308Ж",               "YOZH"},        // the capital's neighbour is Ё, not a mark
    {"seo",         "ЖЕ\u0308",               "ZHYO"},
    {"seo",         "Ки\u0456\u0308в",        "Kiyiv"},       // і and U+0308: ї
    {"seo",         "е\u0308\u0308",          "yo\u0308"},    // one mark joins, the next is left
    {"seo",         "е\u0301ж",               "e\u0301zh"},   // a stress mark makes no letter
    {"seo",         "\u0308е",                "\u0308e"},
    {"gost",        "це\u0308",               "czyo"},        // ц before ё, not before е
    {"gost",        "ци\u0306",               "cj"},
    {"iso9",        "И\u0306",                "J"},
    {"bgn-pcgn",    "е\u0308ы",               "yë·y"},        // ы after ё, a vowel
    {"yandex-maps", "Новыи\u0306",            "Noviy"},       // the ending -ый
    {"mosmetro",    "подъе\u0308м",           "podyom"},      // ъ before ё
    {"custom",      "Е\u0308ж",               "Yozh"},
};

TEST(forward, decomposedLetterReadsAsTheComposedOne) {
    for (const forwardCase& c : decomposedCases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Source);
        conversionRequest r{c.Source, "forward", c.Mode, "probel", "format", "", ""};
        EXPECT_EQ(convertText(r).Text, c.Want);
        EXPECT_EQ(translit(c.Source, activeMap(c.Mode, ""), c.Mode), c.Want);
    }
}

// The rules as plainly as they can be written, code point by code point, to hold the
// engine's fast loop against: the scheme's value, GOST's ц and і, and the upper-case rule.
std::string plainTranslit(const std::string& text, const scheme& mp, std::string_view mode) {
    const std::u32string cps = decodeUtf8(text);
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        std::string key;
        appendUtf8(key, cps[i]);
        if (mode == "gost" && (cps[i] == U'ц' || cps[i] == U'Ц')) {
            out += applyUppercaseContext(cps[i], gostCValue(cps, i), cps, i);
        } else if (mode == "gost" && (cps[i] == U'і' || cps[i] == U'І')) {
            const bool beforeVowel = i + 1 < cps.size() && std::u32string_view(U"аеёиоуыэюяіїєѣѵѐѝАЕЁИОУЫЭЮЯІЇЄѢѴЀЍ").find(cps[i + 1]) != std::u32string_view::npos;
            out += applyUppercaseContext(cps[i], beforeVowel ? "i`" : "i", cps, i);
        } else if (const auto it = mp.find(key); it != mp.end()) {
            out += applyUppercaseContext(cps[i], it->second, cps, i);
        } else {
            out += key;
        }
    }
    return out;
}

TEST(forward, fastLoopAgreesWithThePlainRules) {
    // Random texts long enough to cross the loop's eight-byte reads at every offset: letters
    // of both cases, ASCII, broken and overlong sequences, and characters of three and four bytes.
    const std::vector<std::string> pieces = {
        "а", "ц", "е", "и", "ж", "щ", "ъ", "ё", "А", "Ц", "Е", "Ж", "Щ", "Ъ", "Ё", "Ы", "x", "Q", "a", " ", "\n",
        "1", "-", "\x80", "\xC0\x80", "\xC1", "\xD0", "\xD0 ", "é", "Ա", "ß", "—", "€", "\xF0\x9F\x98\x80", "\xED\xA0\x80",
        "ї", "Ї", "і", "Є", "ђ", "Ђ", "ґ", "Ґ", "ѣ", "Ѵ", "Ј"};
    // A custom scheme adds ASCII keys, a capital key and a value too long for the fast copy.
    const scheme custom = {{"a", "b"}, {"Q", "kv"}, {"ж", "zhzhzhzhzhzhzhzhzhzh"}, {"Ж", "Zhzhzhzhzhzhzhzhzhzh"}, {"é", "e"}};
    std::mt19937 random(8);
    for (const char* mode : {"seo", "gost", "iso9", "scientific", "airline", "mvd", "telegram", "fio", "custom"}) {
        SCOPED_TRACE(mode);
        scheme mp = std::string_view(mode) == "custom" ? custom : activeMap(mode, "");
        addOtherLetters(mp, otherLettersOf(mode));
        for (int round = 0; round < 300; ++round) {
            std::string text;
            const size_t length = random() % 40;
            for (size_t k = 0; k < length; ++k) text += pieces[random() % pieces.size()];
            const std::string want = plainTranslit(text, mp, mode);
            ASSERT_EQ(translit(text, mp, mode), want) << text;
            if (const forwardTable* t = builtInForwardTable(mode)) ASSERT_EQ(translitWithTable(text, *t, mode), want) << text;
        }
    }
}

// The fast loops against the product's plain rules in every mode of the list, the schemes
// with context tables included, on texts long enough for many eight-byte reads.
TEST(forward, fastLoopsAgreeWithThePlainRulesInEveryMode) {
    const std::vector<std::string> pieces = {
        "а", "е", "ё", "и", "й", "ы", "э", "ю", "я", "ъ", "ь", "к", "с", "т", "ц", "г", "н", "ж", "щ", "ч",
        "А", "Е", "Ё", "И", "Й", "Ы", "Э", "Ю", "Я", "Ъ", "Ь", "К", "Ц", "Щ", "x", "Q", " ", "\n", "-", "1",
        "\x80", "\xD0", "é", "Ա", "€", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "привет", "ЁЖИК", "ий", "ї", "Є", "ђ", "ѣ", "цї",
        "е\u0308", "Е\u0308", "и\u0306", "И\u0306", "і\u0308", "\u0308", "\u0306", "\u0301"};
    std::mt19937 random(1712);
    for (const std::string_view mode : modeValues) {
        SCOPED_TRACE(mode);
        const std::string customText = "ж=zhzhzhzhzhzhzhzhzhzh\nq=kv\n";
        const scheme mp = activeMap(mode, customText);
        const forwardTable* shared = builtInForwardTable(mode);
        const forwardTable own = buildForwardTable(mp);
        const forwardTable& table = shared ? *shared : own;
        for (int round = 0; round < 40; ++round) {
            std::string text;
            const size_t length = random() % (round % 4 == 0 ? 600 : 40);
            for (size_t k = 0; k < length; ++k) text += pieces[random() % pieces.size()];
            ASSERT_EQ(translitWithTable(text, table, mode), translit(text, mp, mode)) << text;
        }
    }
}

// A long text is searched for letters written with a mark a stretch at a time, just before
// the stretch is converted: a pair just before, across or just after the end of a stretch
// (every 64 KiB) joins all the same, and the letters around it read it as the one letter,
// as they read the letter written as one code point. The plain rules hold the whole once.
TEST(forward, aLetterWithItsMarkJoinsWhereverItLiesInALongText) {
    const std::vector<std::string> pieces = {"а", "е", "и", "й", "ы", "ь", "ъ", "к", "ц", "Ж", "Е", "ИЙ", " ", "\n", "x"};
    std::mt19937 random(64);
    std::string plain;
    while (plain.size() < 70'000) plain += pieces[random() % pieces.size()];
    const auto firstDifference = [](const std::string& a, const std::string& b) {
        const auto [p, q] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        return "the results part at byte " + std::to_string(p - a.begin()) + ": " + std::string(p, a.end()).substr(0, 40) +
               " against " + std::string(q, b.end()).substr(0, 40);
    };
    for (const std::string_view mode : {"seo", "gost", "wikipedia", "mosmetro"}) {
        SCOPED_TRACE(mode);
        const forwardTable& table = *builtInForwardTable(mode);
        for (const size_t near : {size_t{3}, size_t{65'536}}) {
            for (size_t offset = near - 3; offset < near + 40; offset += 5) {
                size_t at = offset;
                while ((static_cast<unsigned char>(plain[at]) & 0xC0) == 0x80) ++at;
                SCOPED_TRACE(at);
                const bool yo = offset % 2;
                const std::string joined = plain.substr(0, at) + (yo ? "е\u0308" : "И\u0306") + plain.substr(at);
                const std::string single = plain.substr(0, at) + (yo ? "ё" : "Й") + plain.substr(at);
                const std::string got = translitWithTable(joined, table, mode), want = translitWithTable(single, table, mode);
                ASSERT_TRUE(got == want) << firstDifference(got, want);
            }
        }
    }
    size_t at = 65'530;
    while ((static_cast<unsigned char>(plain[at]) & 0xC0) == 0x80) ++at;
    const std::string text = plain.substr(0, at) + "е\u0308" + plain.substr(at);
    const std::string got = translitWithTable(text, *builtInForwardTable("gost"), "gost");
    const std::string want = translit(text, activeMap("gost", ""), "gost");
    ASSERT_TRUE(got == want) << firstDifference(got, want);
}

// GOST writes і as i` before a vowel letter (the і of pre-1918 text, told from и), in either
// case and wherever it stands, else as i; reverse reads i` back as і.
TEST(forward, gostIBeforeAVowel) {
    const struct { const char* Source; const char* Want; } cases[] = {
        {"Іоаннъ",               "I`oann``"},
        {"Ѳеодоръ Іоанновичъ",   "Fheodor`` I`oannovich``"},
        {"Марія",                "Mari`ya"},
        {"Київ",                 "Kiyiv"},        // ї, not і
        {"Русь і",               "Rus` i"},       // at the end
        {"міръ",                 "mir``"},        // before a consonant
        {"і-я",                  "i-ya"},         // before no letter
        {"ІОАННЪ",               "I`OANN``"},
        {"МІРЪ",                 "MIR``"},
        {"іі",                   "i`i"},          // before another і
        {"ії іє іѣ",             "i`yi i`ye i`ye"},
        {"ці",                   "ci"},           // ц before і stays c
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        conversionRequest r{c.Source, "forward", "gost", "probel", "format", "", ""};
        EXPECT_EQ(convertText(r).Text, c.Want);
        EXPECT_EQ(translit(c.Source, activeMap("gost", ""), "gost"), c.Want);
    }
    const struct { const char* Source; const char* Want; } reverseCases[] = {
        {"I`oann``", "Іоаннъ"},
        {"Mari`ya", "Марія"},
        {"MARI`YA", "МАРІЯ"},
        {"mir", "мир"},
    };
    for (const auto& c : reverseCases) {
        SCOPED_TRACE(c.Source);
        EXPECT_EQ(convertText({c.Source, "reverse", "gost", "probel", "format", "", ""}).Text, c.Want);
    }
}

TEST(forward, gostRuleOnlyInGostMode) {
    // The same GOST table under another mode key writes ц from the table.
    EXPECT_EQ(translit("цирк", gostMap(), "seo"), "czirk");
    EXPECT_EQ(translit("цирк", gostMap(), "gost"), "cirk");
}

TEST(forward, invalidBytesBecomeReplacementCharacters) {
    // A stray byte and an edit box's lone surrogate (three bytes) pass as U+FFFD, one per byte.
    EXPECT_EQ(translit("а\x80б", seoMap(), "seo"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(translit("\xED\xA0\x80я", seoMap(), "seo"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDya");
    EXPECT_EQ(translit("Я\xFF", seoMap(), "seo"), "Ya\xEF\xBF\xBD");
}

TEST(forward, twoByteCharactersPastTheDirectTablePassThrough) {
    // Armenian, Hebrew and Arabic letters are two bytes long but lie past the direct table.
    EXPECT_EQ(translit("Աշ שלום ߿ я", seoMap(), "seo"), "Աշ שלום ߿ ya");
    EXPECT_EQ(translitWithTable("ЖԱ", *builtInForwardTable("seo"), "seo"), "ZHԱ");
}

TEST(forward, customKeysObeyTheCaseRule) {
    // Keys that are not Cyrillic apply wherever they occur, and capitals follow the neighbours.
    const scheme mp = {{"a", "b"}, {"Q", "kv"}, {"ий", "iy"}};
    EXPECT_EQ(translit("aQ Qa QQ ий", mp, "custom"), "bKv Kvb KVKV ий");
}

TEST(forward, contextHelpers) {
    const std::u32string text = U"ЦИРК цапля";
    EXPECT_EQ(gostCValue(text, 0), "c");
    EXPECT_EQ(gostCValue(text, 5), "cz");
    EXPECT_EQ(gostCValue(U"ц", 0), "cz");
    EXPECT_EQ(applyUppercaseContext(U'Щ', "shch", U"ЩИ", 0), "SHCH");
    EXPECT_EQ(applyUppercaseContext(U'Щ', "shch", U"Щи", 0), "Shch");
    EXPECT_EQ(applyUppercaseContext(U'щ', "shch", U"щИ", 0), "shch");
    EXPECT_EQ(applyUppercaseContext(U'Ь', "", U"ЬЯ", 0), "");
}

TEST(schemes, alphabetAndTables) {
    const char* modes[] = {"seo", "gost", "iso9", "scientific", "airline", "mvd", "telegram", "fio"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        const scheme mp = activeMap(mode, "");
        EXPECT_EQ(mp.size(), alphabetSize);
        for (std::string_view letter : alphabetLetters()) EXPECT_EQ(mp.count(std::string(letter)), 1u) << letter;
        for (const char* stranger : {"ї", "w", "1", " "}) EXPECT_EQ(mp.count(stranger), 0u);
    }
    EXPECT_EQ(airlineMap(), mvdMap());
    EXPECT_EQ(mvdMap(), fioMap());
    EXPECT_EQ(fioMap().at("ю"), "iu");
    EXPECT_EQ(fioMap().at("Ъ"), "Ie");
    EXPECT_EQ(fioMap().at("ь"), "");
    EXPECT_EQ(telegramMap().at("Ч"), "CH");
    EXPECT_EQ(seoMap().at("Ч"), "Ch");
}

}  // namespace
