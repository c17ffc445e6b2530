// The choice among a word's dictionary readings by its neighbours, on the lexicon built into
// the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/words/lexicon.h"
#include "engine/pipeline.h"
#include "engine/words/wordcontext.h"

namespace {

// The readings best first by frequency alone, as the reading by words hands them over, and
// the one the neighbours pick.
std::string picked(std::vector<std::string> readings, std::string_view before, std::string_view after) {
    const lexicon& lx = wordLexicon();
    const auto seen = [&](const std::string& r) { return frequencyOf(lx, r); };
    std::stable_sort(readings.begin(), readings.end(), [&](const std::string& a, const std::string& b) { return seen(a) > seen(b); });
    return readings[readingByNeighbours(lx, readings, before, after)];
}

struct neighbourCase {
    std::vector<std::string> Readings;
    const char* Before;
    const char* After;
    const char* Want;
};

const neighbourCase neighbourCases[] = {
//   readings                        before      after      want
    {{"любит", "любить"},            "будет",    "",        "любить"},
    {{"любит", "любить"},            "он",       "",        "любит"},
    {{"говорит", "говорить"},        "",         "правду",  "говорить"},
    {{"говорит", "говорить"},        "он",       "что",     "говорит"},
    {{"нравится", "нравиться"},      "мне",      "",        "нравится"},
    {{"нравится", "нравиться"},      "может",    "",        "нравиться"},
    {{"все", "всё"},                 "",         "идёт",    "всё"},
    {{"все", "всё"},                 "",         "люди",    "все"},
    {{"свои", "свой"},               "",         "путь",    "свой"},
    {{"свои", "свой"},               "",         "деньги",  "свои"},
    // a rare verb, its pair never seen: the ending's company decides
    {{"ставит", "ставить"},          "нельзя",   "",        "ставить"},
};

TEST(wordContext, theNeighboursPickTheReading) {
    ASSERT_TRUE(wordLexicon().Loaded);
    for (const neighbourCase& c : neighbourCases) {
        SCOPED_TRACE(std::string(c.Before) + " [" + c.Readings[0] + "/" + c.Readings[1] + "] " + c.After);
        EXPECT_EQ(picked(c.Readings, c.Before, c.After), c.Want);
    }
}

TEST(wordContext, withoutNeighboursTheFrequencyChoiceStays) {
    const lexicon& lx = wordLexicon();
    ASSERT_TRUE(lx.Loaded);
    const std::vector<std::string> readings{"любит", "любить"};
    EXPECT_EQ(readingByNeighbours(lx, readings, "", ""), 0u);
    EXPECT_EQ(readingByNeighbours(lx, std::vector<std::string>{"любить", "любит"}, "", ""), 0u);
    // neighbours the training text never held, nor their endings, say nothing either
    EXPECT_EQ(readingByNeighbours(lx, readings, "щщщщ", "ъъъъ"), 0u);
    EXPECT_EQ(readingByNeighbours(lx, std::vector<std::string>{"любит"}, "будет", ""), 0u);
}

// A choice is remembered with the word two before: the same word after the same не, with
// another word before не, is chosen afresh.
TEST(wordContext, aRememberedChoiceKeepsTheWordTwoBefore) {
    const lexicon& lx = wordLexicon();
    ASSERT_TRUE(lx.Loaded);
    const std::vector<std::string> readings{"любит", "любить"};
    // the words of the clause to the left, nearest first, as the reading by words hands them over
    const std::string_view can[] = {"не", "можно"}, who[] = {"не", "кто"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(readings[readingByNeighbours(lx, readings, "не", "", "можно", {can, {}})], "любить");
        EXPECT_EQ(readings[readingByNeighbours(lx, readings, "не", "", "кто", {who, {}})], "любит");
    }
}

TEST(lexicon, neighbourCountsAreLoaded) {
    const lexicon& lx = wordLexicon();
    ASSERT_TRUE(lx.Loaded);
    EXPECT_FALSE(lx.Neighbours.Keys.empty());
    EXPECT_EQ(lx.Neighbours.Keys.size(), lx.Neighbours.Counts.size());
    EXPECT_GT(lx.Neighbours.Words, lx.Neighbours.Distinct);
    EXPECT_GT(neighbourCount(lx.Neighbours, neighbourTag::words, "всё", "равно"), 0u);
    EXPECT_GT(neighbourCount(lx.Neighbours, neighbourTag::ending, "ть"), 1000u);
}

// Sentences as the forward MVD conversion writes them, read back by words: the neighbours
// decide what the word alone cannot.
struct sentenceCase {
    const char* Latin;
    const char* Want;
};

const sentenceCase mvdSentences[] = {
//   Latin (forward MVD)              want
    {"On liubit koshek.",             "Он любит кошек."},
    {"Ona budet liubit koshek.",      "Она будет любить кошек."},
    {"Nado govorit pravdu.",          "Надо говорить правду."},
    {"Mne nravitsia kino.",           "Мне нравится кино."},
    {"Mozhet nravitsia kino.",        "Может нравиться кино."},
    {"Ia vizhu svoi dom.",            "Я вижу свой дом."},
    {"Ia vizhu svoi dengi.",          "Я вижу свои деньги."},
    // nouns in -ий and -ии are weighed apart from свой and свои
    {"Veter valit vekovye ustoi.",    "Ветер валит вековые устои."},
    // after не, the word before it decides
    {"Mozhno ne liubit koshek.",      "Можно не любить кошек."},
    {"Chtoby ne govorit pravdu.",     "Чтобы не говорить правду."},
    {"Tot, kto ne liubit liudei.",    "Тот, кто не любит людей."},
    // вредить never seen in the training text, вредит seen: the ending lends it a frequency
    {"Ne nado vredit liudiam.",       "Не надо вредить людям."},
    {"On vredit liudiam.",            "Он вредит людям."},
    // the clause beyond the neighbours: a subject, or a word that calls for an infinitive
    {"Staryi uchitel terpelivo uchit detei.", "Старый учитель терпеливо учит детей."},
    {"Rebenok bystro nauchitsia plavat.",     "Ребенок быстро научится плавать."},
    {"Nelzia vse vremia govorit.",            "Нельзя все время говорить."},
    // alone, and with the neighbour on another line: the most frequent reading
    {"Liubit",                        "Любит"},
    {"budet\nliubit",                 "будет\nлюбит"},
    {"Mozhno\nne liubit koshek.",     "Можно\nне любит кошек."},
};

TEST(wordContext, mvdSentencesReadByTheirNeighbours) {
    ASSERT_TRUE(wordLexicon().Loaded);
    for (const sentenceCase& c : mvdSentences) {
        SCOPED_TRACE(c.Latin);
        const conversionRequest r{c.Latin, "reverse-words", "mvd", "probel", "format", "", ""};
        EXPECT_EQ(convertText(r).Text, c.Want);
    }
}

}  // namespace
