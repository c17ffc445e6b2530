// The other Slavic Cyrillic letters: their values by the standards, in every built-in mode.
#include "engine/schemes/otherletters.h"

#include <gtest/gtest.h>

#include <string>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "engine/forward/forward.h"
#include "engine/pipeline.h"
#include "engine/text/unicode.h"
#include "stats/textstats.h"

namespace {

std::string forward(std::string_view mode, std::string_view text) {
    conversionRequest r;
    r.SourceText = std::string(text);
    r.Direction = "forward";
    r.Mode = std::string(mode);
    r.Delimiter = "probel";
    r.Register = "format";
    return convertText(r).Text;
}

// Every letter alone, as GOST 7.79-2000 (system B), ISO 9:1995 and ALA-LC write it.
const struct {
    const char* Letter;
    const char* Gost;
    const char* Iso9;
    const char* AlaLc;
} standardValues[] = {
//   letter  gost   iso9         ala-lc
    {"ґ",    "g`",  "g\u0300",   "g"},
    {"є",    "ye",  "ê",         "i\u0361e"},
    {"і",    "i",   "ì",         "i"},
    {"ї",    "yi",  "ï",         "ï"},
    {"ў",    "u`",  "ŭ",         "ŭ"},
    {"ђ",    "d`",  "đ",         "đ"},
    {"ћ",    "c`",  "ć",         "ć"},
    {"ј",    "j",   "\u01F0",    "j"},
    {"љ",    "l`",  "l\u0302",   "lj"},
    {"њ",    "n`",  "n\u0302",   "nj"},
    {"џ",    "dh",  "d\u0302",   "dž"},
    {"ѓ",    "g`",  "ǵ",         "ǵ"},
    {"ќ",    "k`",  "ḱ",         "ḱ"},
    {"ѕ",    "z`",  "ẑ",         "d\u0361z"},
    {"ѣ",    "ye",  "ě",         "i\u0361e"},
    {"ѳ",    "fh",  "f\u0300",   "ḟ"},
    {"ѵ",    "yh",  "ỳ",         "ẏ"},
    {"ѐ",    "e",   "è",         "e"},
    {"ѝ",    "i",   "ì",         "i"},
    {"Ґ",    "G`",  "G\u0300",   "G"},
    {"Є",    "Ye",  "Ê",         "I\u0361e"},
    {"І",    "I",   "Ì",         "I"},
    {"Ї",    "Yi",  "Ï",         "Ï"},
    {"Ў",    "U`",  "Ŭ",         "Ŭ"},
    {"Ђ",    "D`",  "Đ",         "Đ"},
    {"Ћ",    "C`",  "Ć",         "Ć"},
    {"Ј",    "J",   "J\u030C",   "J"},
    {"Љ",    "L`",  "L\u0302",   "Lj"},
    {"Њ",    "N`",  "N\u0302",   "Nj"},
    {"Џ",    "Dh",  "D\u0302",   "Dž"},
    {"Ѓ",    "G`",  "Ǵ",         "Ǵ"},
    {"Ќ",    "K`",  "Ḱ",         "Ḱ"},
    {"Ѕ",    "Z`",  "Ẑ",         "D\u0361z"},
    {"Ѣ",    "Ye",  "Ě",         "I\u0361e"},
    {"Ѳ",    "Fh",  "F\u0300",   "Ḟ"},
    {"Ѵ",    "Yh",  "Ỳ",         "Ẏ"},
    {"Ѐ",    "E",   "È",         "E"},
    {"Ѝ",    "I",   "Ì",         "I"},
};

TEST(otherLetters, eachLetterByTheStandards) {
    ASSERT_EQ(std::size(standardValues), otherLetters().size());
    for (const auto& v : standardValues) {
        SCOPED_TRACE(v.Letter);
        EXPECT_EQ(forward("gost", v.Letter), v.Gost);
        EXPECT_EQ(forward("iso9", v.Letter), v.Iso9);
        EXPECT_EQ(forward("ala-lc", v.Letter), v.AlaLc);
    }
}

// Names of the languages the letters come from, the pre-1918 spelling, and every letter of
// the table at the start of a word, inside one, after a vowel and among capitals.
std::string slavicText() {
    std::string text = "Київ, Ґудзь, Ђорђе, Љубљана, Њивице, Џаковица, Ѓорѓија, Ќерка, Ѕвезда, Ўладзімір. "
                       "Ѳеодоръ съѣлъ Ѵпсилантія; ЇЖАК ЄВА ІВАН ЂОРЂЕ ЃОРЃИЈА.";
    for (std::string_view letter : otherLetters()) {
        const std::string l(letter);
        text += " " + l + " а" + l + "б о" + l + " Я" + l + "Я " + l + "Ь";
    }
    for (std::string_view letter : alphabetLetters()) text += " " + std::string(letter);
    return text;
}

TEST(otherLetters, noBuiltInModeLeavesACyrillicCharacter) {
    const std::string text = slavicText();
    for (std::string_view mode : modeValues) {
        if (mode == "custom") continue;
        SCOPED_TRACE(mode);
        const std::string out = forward(mode, text);
        for (const char32_t cp : decodeUtf8(out))
            EXPECT_FALSE(cp >= 0x0400 && cp <= 0x052F) << encodeUtf8(std::u32string(1, cp)) << " in " << out;
        // The statistics count every one of them as replaced: only the spaces and the
        // punctuation are left.
        const forwardCount count = countForward(text, mode, "");
        int64_t letters = 0;
        for (const char32_t cp : decodeUtf8(text)) letters += isLetter(cp);
        EXPECT_EQ(count.Replaced, letters);
    }
}

TEST(otherLetters, theCustomSchemeIsTheUsersOwn) {
    // The user's scheme gets no letters it does not name.
    EXPECT_EQ(forward("custom", "Київ"), "Kiїv");
    EXPECT_EQ(otherLettersOf("custom"), otherLetterColumn::None);
    EXPECT_EQ(otherLettersOf("no such mode"), otherLetterColumn::Plain);
}

TEST(otherLetters, valuesAreNfcAndCapitalsAreTheSmallOnesCapitalised) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (otherLetterColumn column : {otherLetterColumn::Plain, otherLetterColumn::Gost, otherLetterColumn::Iso9,
                                     otherLetterColumn::Scientific, otherLetterColumn::Icao, otherLetterColumn::AlaLc,
                                     otherLetterColumn::BgnPcgn, otherLetterColumn::Bs2979, otherLetterColumn::Ungegn}) {
        SCOPED_TRACE(int(column));
        scheme mp;
        addOtherLetters(mp, column);
        ASSERT_EQ(mp.size(), otherLetters().size());
        for (const auto& [letter, value] : mp) {
            SCOPED_TRACE(letter);
            const icu::UnicodeString v = icu::UnicodeString::fromUTF8(value);
            EXPECT_TRUE(nfc->isNormalized(v, status));
            const char32_t cp = decodeUtf8(letter)[0];
            if (!isUpperLetter(cp)) continue;
            // The full case mapping of the first code point (ǰ has no capital of its own: J̌).
            const std::string small = mp.at(encodeUtf8(std::u32string(1, toLowerCp(cp))));
            const std::u32string smallCps = decodeUtf8(small);
            icu::UnicodeString first = icu::UnicodeString::fromUTF8(encodeUtf8(smallCps.substr(0, 1)));
            first.toUpper(icu::Locale::getRoot());
            std::string want;
            nfc->normalize(first + icu::UnicodeString::fromUTF8(encodeUtf8(smallCps.substr(1))), status).toUTF8String(want);
            EXPECT_EQ(value, want);
        }
    }
}

TEST(otherLetters, inContext) {
    const struct {
        const char* Mode;
        const char* Source;
        const char* Want;
    } cases[] = {
        {"seo",          "Київ, КИЇВ",        "Kiyiv, KIYIV"},        // capitals among capitals
        {"seo",          "Ђорђе Љубљана",     "Djordje Ljubljana"},
        {"airline",      "Євгенія Ґонта",     "Ievgeniia Gonta"},     // ICAO's ie
        {"gost",         "ціна цєх цукор",    "cina cyex czukor"},    // ц before the letters written i, ye
        {"gost",         "ЦІНА",              "CINA"},
        {"iso9",         "Їжак ЈЕЛЕНА",       "Ïžak J\u030CELENA"},  // J̌ has no precomposed capital
        {"bgn-pcgn",     "Київ Їжак Європа",  "Kiiv Yizhak Yevropa"}, // ye and yi only at the start
        {"ungegn-1987",  "Київ Їжак Європа",  "Kiiv Yižak Yevropa"},
        {"bgn-pcgn-alt", "Київ Європа",       "Kiyiv Yevropa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Source);
        EXPECT_EQ(forward(c.Mode, c.Source), c.Want);
        // The scheme map with its mode key gives the same.
        EXPECT_EQ(translit(c.Source, activeMap(c.Mode, ""), c.Mode), c.Want);
    }
}

TEST(otherLetters, statisticsShowTheirValues) {
    const forwardCount count = countForward("Київ", "seo", "");
    EXPECT_EQ(count.Replaced, 4);
    EXPECT_EQ(count.Replacements.at("ї→yi"), 1);
}

TEST(otherLetters, gostIBeforeAVowelCountsAsReplaced) {
    const forwardCount count = countForward("Іоаннъ міръ", "gost", "");
    EXPECT_EQ(count.Replaced, 10);
    EXPECT_EQ(count.Replacements.at("І→I"), 1);
    EXPECT_EQ(count.Replacements.at("і→i"), 1);
}

TEST(otherLetters, reverseReadsBackOnlyRussianLetters) {
    // No Latin form turns back into one of the other letters, but GOST's i`, which is і.
    for (std::string_view mode : {"seo", "gost", "iso9", "ala-lc"}) {
        SCOPED_TRACE(mode);
        conversionRequest r;
        r.SourceText = forward(mode, slavicText());
        r.Direction = "reverse";
        r.Mode = std::string(mode);
        r.Delimiter = "probel";
        r.Register = "format";
        for (const char32_t cp : decodeUtf8(convertText(r).Text))
            for (std::string_view letter : otherLetters())
                if (mode != "gost" || (letter != "і" && letter != "І"))
                    EXPECT_NE(encodeUtf8(std::u32string(1, cp)), letter);
    }
}

}  // namespace
