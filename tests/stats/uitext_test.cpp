// The forms of counted nouns.
#include "stats/uitext.h"

#include <gtest/gtest.h>

// Checks that countOf joins a number to the noun form that agrees with it, in Russian and in
// English. The first test keeps one noun and varies the count; the second keeps the counts 1, 2
// and 5 and varies the noun, so together they cover the choice of form and the words themselves.
TEST(uitext, countsTakeTheirPluralForms) {
    const struct {
        long long N;
        const char* Ru;
        const char* En;
    } rows[] = {
        {0, "0 строк", "0 lines"},       {1, "1 строка", "1 line"},          {2, "2 строки", "2 lines"},
        {5, "5 строк", "5 lines"},       {11, "11 строк", "11 lines"},       {21, "21 строка", "21 lines"},
        {22, "22 строки", "22 lines"},   {25, "25 строк", "25 lines"},       {101, "101 строка", "101 lines"},
        {111, "111 строк", "111 lines"}, {12, "12 строк", "12 lines"},       {14, "14 строк", "14 lines"},
        {104, "104 строки", "104 lines"}, {-1, "-1 строка", "-1 line"},      {-22, "-22 строки", "-22 lines"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.N);
        // The last two digits decide: 21 and 101 go with 1, 22 and 104 with 2, but 11, 12, 14 and
        // 111 with 5. A minus sign does not matter.
        EXPECT_EQ(countOf(r.N, lineNouns, "ru"), r.Ru);
        // English has its singular for 1 and -1 alone, so 21 and 101 stay plural.
        EXPECT_EQ(countOf(r.N, lineNouns, "en"), r.En);
    }
}

TEST(uitext, eachNounHasItsThreeRussianForms) {
    const struct {
        const nounForms* Nouns;
        const char* One;
        const char* Two;
        const char* Five;
    } rows[] = {
        {&characterNouns, "1 символ", "2 символа", "5 символов"},
        {&letterNouns, "1 буква", "2 буквы", "5 букв"},
        {&lineNouns, "1 строка", "2 строки", "5 строк"},
        {&transliterationNouns, "1 транслитерация", "2 транслитерации", "5 транслитераций"},
        {&byteNouns, "1 байт", "2 байта", "5 байт"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.One);
        EXPECT_EQ(countOf(1, *r.Nouns, "ru"), r.One);
        EXPECT_EQ(countOf(2, *r.Nouns, "ru"), r.Two);
        // For bytes the forms of 1 and 5 are the same word, so a mix-up of those two shows only in
        // the other rows.
        EXPECT_EQ(countOf(5, *r.Nouns, "ru"), r.Five);
    }
    // The smallest count has a size too: ...808 takes the form of 8.
    EXPECT_EQ(countOf(-9223372036854775807 - 1, characterNouns, "ru"), "-9223372036854775808 символов");
}
