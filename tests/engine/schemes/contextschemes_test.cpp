// The schemes with context tables: each against sentences whose results follow from its
// standard, and the rules of the context tables themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/forward/forward.h"
#include "engine/schemes/otherletters.h"
#include "engine/pipeline.h"
#include "engine/reverse/reverse.h"
#include "engine/text/unicode.h"
#include "stats/textstats.h"

namespace {

struct sampleCase { const char* Mode; const char* Source; const char* Want; };

const sampleCase samples[] = {
    // Wikipedia: ye at the start and after vowels and signs, y for a sign before a vowel, -ий/-ый as y.
    {"wikipedia", "Елена съела ёжика. Её мечта сбылась.", "Yelena syela yozhika. Yeyo mechta sbylas."},
    {"wikipedia", "Ильич читал Достоевского в подъезде.", "Ilyich chital Dostoyevskogo v podyezde."},
    {"wikipedia", "Великий русский поэт выехал.", "Veliky russky poet vyyekhal."},
    {"wikipedia", "ДОСТОЕВСКИЙ И ЮЛИЯ", "DOSTOYEVSKY I YULIYA"},
    {"wikipedia", "Ий, бийка, Ий-то", "Iy, biyka, Iy-to"},   // an ending needs a longer word at its end
    // BGN/PCGN: ye and yë, and the middle dot.
    {"bgn-pcgn", "Ёлка у подъезда. Её объём заметен.", "Yëlka u pod”yezda. Yeyë ob”yëm zameten."},
    {"bgn-pcgn", "Мэр пошёл отсюда к веснушчатой Майе.", "M·er poshël ot·syuda k vesnush·chatoy Mayye."},
    {"bgn-pcgn", "Аэропорт, район, ЁЖ.", "Aeroport, rayon, YËZH."},
    {"bgn-pcgn-alt", "Её объём, ёлка и мэр.", "Yeye ob”yem, yelka i mer."},
    // ALA-LC with its ties, and without them.
    {"ala-lc", "Юлия съела щи у Цветаевой. Эй, ёж!", "I͡ulii͡a sʺela shchi u T͡svetaevoĭ. Ėĭ, ëzh!"},
    {"ala-lc-alt", "Юлия съела щи у Цветаевой. Эй, ёж!", "Iuliia s\"ela shchi u Tsvetaevoi. Ei, ezh!"},
    // BS 2979: -ий and -ый as y.
    {"bs-2979", "Синий ёж съел сыр. Эх, Великий! Майка.", "Siny ëzh sʺel sȳr. Ékh, Veliky! Maĭka."},
    {"bs-2979-alt", "Синий ёж съел сыр. Эх, Великий! Майка.", "Siny ezh s\"el syr. Ekh, Veliky! Maika."},
    {"ungegn-1987", "Щёголь съел жёлтую хурму. Эх!", "Ščëgolʹ sʺel žëltuju hurmu. Èh!"},
    {"gost-16876", "Щёголь съел жёлтую хурму. Эх, Юля!", "Ŝëgolʹ sʺel žëltuû hurmu. Èh, Ûlâ!"},
    {"gost-16876-alt", "Щёголь съел жёлтую хурму. Эх, Юля! Майка.", "Shhjogol' s\"el zhjoltuju khurmu. Ehkh, Julja! Majjka."},
    // GOST R 52290: ye after vowels and signs, not at the start; ё as ye, e after sibilants, yo at the start.
    {"gost-52290", "Ёлкино, Еланская улица, подъезд, объём.", "Yolkino, Elanskaya ulitsa, podyezd, obyom."},
    {"gost-52290", "Щёлково, Шёлковая, Рёбра, маёвка, поезд, соль.", "Shchelkovo, Shelkovaya, Ryebra, mayovka, poyezd, sol'."},
    {"gost-52290", "ЩЁЛКОВО", "SHCHELKOVO"},
    {"gost-52535", "Цветаева Юлия из Йошкар-Олы. Съезд, Ёжиков.", "Tcvetaeva Iuliia iz Ioshkar-Oly. Sezd, Ezhikov."},
    {"gost-7034", "Хрущёв съел щи, Цветаева — ёжика.", "Xrushhyov s''el shhi, Cvetaeva — yozhika."},
    {"iso9-1954", "Щука съела ёрша. Эх, Хабаровск! Йод.", "Ščuka sʺela ërša. Ėh, Habarovsk! Jod."},
    {"iso9-1968", "Щука съела ёрша. Эх, Хабаровск! Йод.", "Ščuka sʺela ërša. Ėh, Habarovsk! Jod."},
    {"iso9-1968-alt", "Щука съела ёрша. Эх, Хабаровск! Йод, Юля, Ирина.", "Shchuka sʺela ërsha. Ėkh, Khabarovsk! Ĭod, Yulya, Irina."},
    // Moscow Metro: y for a sign before a vowel, тц as ts, -ий/-ый as y.
    {"mosmetro", "Подъём на Воробьёвы горы. Сретенский бульвар, Пятницкое шоссе.", "Podyom na Vorobyovy gory. Sretensky bulvar, Pyatnitskoe shosse."},
    {"mosmetro", "Ильич, Мытищи, Дмитрий, Щёлковская, Братцево.", "Ilyich, Mytischi, Dmitry, Schelkovskaya, Bratsevo."},
    {"mvd-310", "Съезд в подъезде, Юлия и Ёжиков. Объект, Ильич.", "Syezd v podyezde, Yuliya i Ezhikov. Obyekt, Il'ich."},
    // MVD 310 in French: gu, x, ie and the ending -ine.
    {"mvd-310-fr", "Георгий, Ксения, Сергей, Гена, Каин, Николай, Муравьев, Щукин.", "Gueorguii, Xeniia, Serguei, Guena, Kaine, Nikolai, Mouraviev, Chtchoukine."},
    {"mvd-782", "Ёлкин, Семёнов, Пьер, Ильич, подъезд, жёлтый.", "Yolkin, Semyenov, Pyer, Ilyich, podyezd, zheltyy."},
    {"yandex-maps", "Ежевичная улица, Новый Арбат, Воробьёвы горы, подъезд, Синий.", "Yezhevichnaya ulitsa, Noviy Arbat, Vorobyovy gory, podyezd, Siniy."},
    {"yandex-money", "Юлия Щукина, Йошкар-Ола, подъезд, Ёлкин.", "Yuliya Schukina, Ioshkar-Ola, podezd, Elkin."},
};

std::string forward(const char* mode, const char* text) {
    conversionRequest r;
    r.SourceText = text;
    r.Direction = "forward";
    r.Mode = mode;
    r.Delimiter = "probel";
    r.Register = "format";
    return convertText(r).Text;
}

// The context rules as plainly as they can be written, letter by letter over the code points,
// to hold the engine's fast loop against.
std::string plainContextTranslit(const std::string& text, const contextScheme& s) {
    const std::u32string cps = decodeUtf8(text);
    scheme letters = letterTableMap(s);
    addOtherLetters(letters, otherLettersOf(s.Mode));
    auto rulesOf = [](std::span<const contextRule> rules) {
        std::map<std::u32string, std::string> out;
        for (const contextRule& r : rules) out[decodeUtf8(r.Key)] = std::string(r.Value);
        return out;
    };
    const auto after = rulesOf(s.After), before = rulesOf(s.Before), ending = rulesOf(s.Ending);
    auto letterAt = [&](size_t k) -> char32_t { return k < cps.size() && isLetter(cps[k]) ? toLowerCp(cps[k]) : 0; };
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        std::string key;
        appendUtf8(key, cps[i]);
        const auto found = letters.find(key);
        if (found == letters.end()) {
            out += key;
            continue;
        }
        const char32_t lower = toLowerCp(cps[i]);
        const char32_t prevLetter = i > 0 ? letterAt(i - 1) : 0;
        std::optional<std::string> value;
        size_t last = i;
        if (prevLetter != 0) {
            if (letterAt(i + 1) == 0 && ending.count({lower})) value = ending.at({lower});
            const std::u32string two{lower, letterAt(i + 1)};
            if (!value && letterAt(i + 1) != 0 && letterAt(i + 2) == 0 && ending.count(two)) {
                value = ending.at(two);
                last = i + 1;
            }
        }
        const std::u32string afterKey = prevLetter ? std::u32string{prevLetter, lower} : std::u32string{lower};
        if (!value && after.count(afterKey)) value = after.at(afterKey);
        if (!value && letterAt(i + 1) != 0 && before.count({lower, letterAt(i + 1)})) value = before.at({lower, letterAt(i + 1)});
        if (!value) {
            std::string lowerKey;
            appendUtf8(lowerKey, lower);
            value = letters.at(lowerKey);
        }
        std::string v = *value;
        if (isUpperLetter(cps[i]) && !v.empty()) {
            const bool neighborUpper = (i > 0 && isUpperLetter(cps[i - 1])) || (i + 1 < cps.size() && isUpperLetter(cps[i + 1]));
            v = neighborUpper ? upperText(v) : upperFirst(v);
        }
        out += v;
        i = last;
    }
    return out;
}

}  // namespace

TEST(contextSchemes, fastLoopAgreesWithThePlainRules) {
    // Random texts of letters that the rules name, in both cases, with word breaks between,
    // and of other Slavic letters, within the class range (є ї ђ) and past it (ґ).
    const std::u32string pieces = U"аеёиоуыэюяйъьбвгкстцчшщжнлАЕЁИОУЫЭЮЯЙЪЬКСТГЦxQ -1.\nєїђґЄЇЂҐ";
    std::mt19937 random(12);
    for (const contextScheme& s : contextSchemes()) {
        SCOPED_TRACE(s.Mode);
        for (int round = 0; round < 400; ++round) {
            std::u32string text;
            const size_t length = random() % 12;
            for (size_t k = 0; k < length; ++k) text += pieces[random() % pieces.size()];
            const std::string source = encodeUtf8(text);
            ASSERT_EQ(forward(std::string(s.Mode).c_str(), source.c_str()), plainContextTranslit(source, s)) << source;
        }
    }
}

TEST(contextSchemes, fastLoopAgreesWithThePlainRulesOverLongerAndBrokenTexts) {
    // Longer texts cross the loop's eight-byte reads at every offset; broken sequences and
    // characters of three bytes stop its run anywhere, a letter taken back included.
    const std::vector<std::string> pieces = {"е", "и", "й", "ы", "ъ", "ь", "а", "о", "ё", "т", "с", "ц", "Е", "Й",
                                             "Ъ", "И", "Ы", "x", " ", "\n", "\x80", "\xC0\x80", "\xD0", "—", "é"};
    std::mt19937 random(21);
    for (const contextScheme& s : contextSchemes()) {
        SCOPED_TRACE(s.Mode);
        for (int round = 0; round < 150; ++round) {
            std::string source;
            const size_t length = random() % 48;
            for (size_t k = 0; k < length; ++k) source += pieces[random() % pieces.size()];
            ASSERT_EQ(forward(std::string(s.Mode).c_str(), source.c_str()), plainContextTranslit(source, s)) << source;
        }
    }
}

TEST(contextSchemes, samplesFromTheStandards) {
    std::set<std::string> covered;
    for (const sampleCase& c : samples) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Source);
        EXPECT_EQ(forward(c.Mode, c.Source), c.Want);
        // The scheme map with its mode key gives the same as the pipeline's own tables.
        EXPECT_EQ(translit(c.Source, activeMap(c.Mode, ""), c.Mode), c.Want);
        covered.insert(c.Mode);
    }
    EXPECT_EQ(covered.size(), contextSchemes().size());
}

TEST(contextSchemes, everyModeKeyIsListedOnceAfterTheNine) {
    // The nine, the schemes with context tables, and informal last.
    ASSERT_EQ(modeValues.size(), 9 + contextSchemes().size() + 1);
    EXPECT_EQ(modeValues.back(), "informal");
    for (size_t i = 0; i < contextSchemes().size(); ++i) {
        SCOPED_TRACE(contextSchemes()[i].Mode);
        EXPECT_EQ(modeValues[9 + i], contextSchemes()[i].Mode);
        EXPECT_EQ(findContextScheme(modeValues[9 + i]), &contextSchemes()[i]);
    }
    EXPECT_EQ(findContextScheme("seo"), nullptr);
    EXPECT_EQ(findContextScheme("Wikipedia"), nullptr);
}

TEST(contextSchemes, letterTablesHoldTheAlphabetWithCapitalFirstLetters) {
    for (const contextScheme& s : contextSchemes()) {
        SCOPED_TRACE(s.Mode);
        const scheme mp = activeMap(s.Mode, "");
        ASSERT_EQ(mp.size(), alphabetSize);
        for (std::string_view letter : alphabetLetters()) EXPECT_EQ(mp.count(std::string(letter)), 1u) << letter;
        EXPECT_EQ(mp.count("ї"), 0u);
    }
    const scheme ala = activeMap("ala-lc", "");
    EXPECT_EQ(ala.at("ц"), "t͡s");
    EXPECT_EQ(ala.at("Ц"), "T͡s");
    EXPECT_EQ(ala.at("Ю"), "I͡u");
    EXPECT_EQ(activeMap("mvd-310-fr", "").at("Щ"), "Chtch");
}

TEST(contextSchemes, precedenceEndingThenAfterThenBefore) {
    const struct { const char* Mode; const char* Source; const char* Want; } cases[] = {
        {"wikipedia",  "бий",      "by"},        // the ending beats the letter table
        {"wikipedia",  "ий",       "iy"},        // a word no longer than the ending keeps its letters
        {"wikipedia",  "бийка",    "biyka"},     // not at the end of the word
        {"wikipedia",  "бий1",     "by1"},       // a digit ends a word
        {"wikipedia",  "бийx",     "biyx"},      // a Latin letter does not
        {"wikipedia",  "е-е",      "ye-ye"},     // a hyphen starts a new word
        {"wikipedia",  "xе",       "xe"},        // after a Latin letter: no rule, the letter table
        {"mvd-310-fr", "кс",       "x"},         // before on к, after on с
        {"mvd-310-fr", "Кс",       "X"},
        {"mvd-310-fr", "КС",       "X"},
        {"mvd-310-fr", "син",      "sine"},      // the ending beats the letter table
        {"mosmetro",   "ьё",       "yo"},
        {"bgn-pcgn",   "ыы",       "y·y"},       // after a vowel, the second ы
        {"yandex-maps", "Усолье",  "Usolye"},    // ь before а, е, и, о, у, э
        {"yandex-maps", "Ильин",   "Ilyin"},
        {"yandex-maps", "бульон",  "bulyon"},
        {"yandex-maps", "ПЬЕР",    "PYER"},
        {"yandex-maps", "Ульяна",  "Ulyana"},    // not before я, ю, ё
        {"yandex-maps", "Воробьёв", "Vorobyov"},
        {"yandex-maps", "соль",    "sol"},
        {"gost-52290", "ЁЁ",       "YOYO"},      // capitals among capitals, context values too
        {"gost-52290", "Ёж",       "Yozh"},
        {"wikipedia",  "ЕЖ",       "YEZH"},
        {"wikipedia",  "ДостоевскИЙ", "DostoyevskY"},   // an ending's capital: the first letter's case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Source);
        EXPECT_EQ(forward(c.Mode, c.Source), c.Want);
    }
}

TEST(contextSchemes, theNineKeepTheirTables) {
    // Context tables belong to the new modes only: SEO still drops ъ before е.
    EXPECT_EQ(forward("seo", "Елена въехала в подъезд"), "Elena vekhala v podezd");
    EXPECT_EQ(forward("gost", "цирк отец"), "cirk otecz");
}

TEST(contextSchemes, statisticsCountTheLetterTable) {
    // Forward statistics look up the letter table: е counts under е→e even where the result has ye.
    const forwardCount count = countForward("Ель", "wikipedia", "");
    EXPECT_EQ(count.Replaced, 3);
    EXPECT_EQ(count.Replacements.at("Е→E"), 1);
    EXPECT_EQ(count.Replacements.at("ь→∅"), 1);
}

TEST(contextSchemes, reverseReadsTheLetterTableBackwards) {
    const reverseDetails d = reverseTranslitDetailed("Shchuka i Ščuka", activeMap("iso9-1968-alt", ""), "iso9-1968-alt");
    EXPECT_EQ(d.Result, "Щука и Ščука");
    const reverseDetails w = reverseTranslitDetailed("Yulya", activeMap("wikipedia", ""), "wikipedia");
    EXPECT_EQ(w.Result, "Юля");
}

// The forms each scheme writes come back as its letters, the context and dotted forms too;
// j is й; a form that two letters share is the far more common one's.
TEST(contextSchemes, reverseReadsTheSchemesOwnForms) {
    const struct { const char* Mode; const char* Source; const char* Want; } cases[] = {
        {"bgn-pcgn",    "Irkut·sk",     "Иркутск"},     // тс against ц
        {"bgn-pcgn",    "sh·chelob",    "шчелоб"},      // шч against щ
        {"bgn-pcgn",    "v’yët·sya",    "вьётся"},
        {"bgn-pcgn",    "Y·a",          "Йа"},          // й before а, not я
        {"bgn-pcgn",    "Ye·e",         "Еэ"},
        {"wikipedia",   "Ilyich",       "Ильич"},
        {"wikipedia",   "Yelena",       "Елена"},
        {"gost-52290",  "Avdot'ya",     "Авдотья"},     // ь over ъ
        {"gost-52290",  "poyezd",       "поезд"},       // е over ё
        {"gost-52290",  "Yolka",        "Ёлка"},
        {"mvd-782",     "Avdot'ya",     "Авдотья"},
        {"mvd-782",     "Ilyin",        "Ильин"},
        {"gost-52535",  "otchet",       "отчет"},
        {"mosmetro",    "podyom",       "подьём"},
        {"mvd-310",     "platye",       "платье"},
        {"mvd-310-fr",  "Alexei Guena", "Алексеи Гена"},
        {"mvd-310-fr",  "JELTYI",       "ЖЕЛТЫИ"},
        {"ungegn-1987", "Tolstoj",      "Толстой"},
        {"gost-16876",  "Jod",          "Йод"},
        {"yandex-maps", "Yelena",       "Елена"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Source);
        EXPECT_EQ(reverseTranslitDetailed(c.Source, activeMap(c.Mode, ""), c.Mode).Result, c.Want);
        EXPECT_EQ(reverseTranslitPlain(c.Source, activeMap(c.Mode, ""), c.Mode).Result, c.Want);
    }
}

std::string readTestData(const char* name) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Forward, then back: the words and the prose of tests/data come back in Cyrillic alone, with
// no Latin letter and no middle dot left over, in every scheme with context tables.
TEST(contextSchemes, reverseOfTheForwardOutputIsCyrillic) {
    const std::string words = readTestData("oracle_words.txt"), prose = readTestData("oracle_prose.txt");
    ASSERT_FALSE(words.empty());
    ASSERT_FALSE(prose.empty());
    for (const contextScheme& s : contextSchemes())
        for (const std::string* text : {&words, &prose}) {
            SCOPED_TRACE(s.Mode);
            conversionRequest r{*text, "forward", std::string(s.Mode), "probel", "format", "", ""};
            r.SourceText = convertText(r).Text;
            r.Direction = "reverse";
            const std::string back = convertText(r).Text;
            std::istringstream lines(back);
            for (std::string line; std::getline(lines, line);) {
                const bool latin = std::any_of(line.begin(), line.end(), [](char ch) { return isAsciiLetter(ch); });
                EXPECT_FALSE(latin || line.find("·") != std::string::npos) << line;
            }
        }
}
