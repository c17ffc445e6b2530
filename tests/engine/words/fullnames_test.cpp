// Full names: the endings of surnames and patronymics, the orders of a name's parts, and
// full names read back by words in the schemes (the name lists inside the program).
#include "engine/words/fullnames.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/pipeline.h"
#include "engine/words/lexicon.h"

namespace {

struct endingCase { const char* Reading; bool SurnameMale, SurnameFemale, PatronymicMale, PatronymicFemale; };

const endingCase endingCases[] = {
//   reading          surname m  f      patronymic m  f
    {"жмыркин",       true,  false,     false, false},
    {"кваскина",      false, true,      false, false},
    {"воробьёв",      true,  false,     false, false},
    {"шляпниковская", false, true,      false, false},
    {"шевченко",      true,  true,      false, false},
    {"петрович",      false, false,     true,  false},
    {"дмитриевна",    false, false,     false, true},
    {"ильинична",     false, false,     false, true},
    {"ов",            false, false,     false, false},   // an ending alone
    {"ильич",         false, false,     true,  false},
    {"кот",           false, false,     false, false},
};

TEST(fullNames, endingsOfSurnamesAndPatronymics) {
    for (const endingCase& c : endingCases) {
        SCOPED_TRACE(c.Reading);
        EXPECT_EQ(endsAsSurname(c.Reading, 0), c.SurnameMale);
        EXPECT_EQ(endsAsSurname(c.Reading, 1), c.SurnameFemale);
        EXPECT_EQ(endsAsPatronymic(c.Reading, 0), c.PatronymicMale);
        EXPECT_EQ(endsAsPatronymic(c.Reading, 1), c.PatronymicFemale);
    }
}

// A word's fit: listed (L) or by its ending (E) in a role (s, f, p) of a gender (m, w).
nameFit fitOf(std::string_view marks) {
    nameFit f;
    for (size_t i = 0; i + 3 <= marks.size(); i += 3) {
        const int gender = marks[i + 1] == 'w' ? 1 : 0;
        const size_t role = marks[i + 2] == 's' ? 0 : marks[i + 2] == 'f' ? 1 : 2;
        (marks[i] == 'L' ? f.Listed : f.ByEnding)[gender][role] = true;
    }
    return f;
}

struct orderCase { const char* Words[3]; bool Slashed; size_t Length; int Gender; const char* Roles; };

const orderCase orderCases[] = {
//   words                     slashed  length gender roles
    {{"Ems", "Lmf", "Emp"},    false,   3,     0,     "sfp"},   // Жмыркин Семён Петрович
    {{"Lmf", "Lmp", "Ems"},    false,   3,     0,     "fps"},   // Семён Петрович Кваскин
    {{"Lws", "Lwf", ""},       false,   2,     1,     "sf"},    // ИВАНОВА МАРИЯ
    {{"Lmf", "Emp", ""},       false,   2,     0,     "fp"},    // Иван Ильич
    {{"Lws", "Lwf", "Lmp"},    false,   2,     1,     "sf"},    // the patronymic of another gender
    {{"Lmf", "Ems", ""},       false,   0,     0,     ""},      // first name, then surname: not taken
    {{"Ems", "Emf", "Emp"},    false,   3,     0,     "sfp"},   // Мысаченков Нимрод Тихомилович: its place
    {{"Lmf", "Emf", ""},       false,   0,     0,     ""},      // of two, a first name must be listed
    {{"",    "Lmf", "Emp"},    false,   3,     0,     "sfp"},   // ФРОЗЕ АДЖЛОНИ ИЗМАРАГДОВИЧ
    {{"Lms", "",    ""},       false,   0,     0,     ""},
    {{"",    "Lwf", ""},       false,   0,     0,     ""},      // a surname that fits nothing
    {{"",    "Lwf", ""},       true,    2,     1,     "sf"},    // КУЦУЛЯК/МАРИЯ: the slash says so
};

TEST(fullNames, ordersOfTheParts) {
    for (const orderCase& c : orderCases) {
        SCOPED_TRACE(std::string(c.Words[0]) + " " + c.Words[1] + " " + c.Words[2]);
        std::vector<nameFit> fits;
        for (size_t k = 0; k < 3; ++k)
            if (*c.Words[k] || k == 0) fits.push_back(fitOf(c.Words[k]));
        const std::optional<fullName> name = fullNameAt(fits, c.Slashed);
        ASSERT_EQ(name.has_value(), c.Length > 0);
        if (!name) continue;
        EXPECT_EQ(name->Length, c.Length);
        EXPECT_EQ(name->Gender, c.Gender);
        for (size_t k = 0; k < c.Length; ++k) EXPECT_EQ("sfp"[size_t(name->Roles[k])], c.Roles[k]);
    }
}

TEST(fullNames, theListsAreInTheProgram) {
    const lexicon& lx = wordLexicon();
    ASSERT_TRUE(lx.Loaded);
    EXPECT_TRUE(isListedName(lx, nameKind::firstMale, "семён"));
    EXPECT_TRUE(isListedName(lx, nameKind::firstFemale, "мария"));
    EXPECT_TRUE(isListedName(lx, nameKind::surnameFemale, "иванова"));
    EXPECT_TRUE(isListedName(lx, nameKind::patronymicMale, "дмитриевич"));   // formed, after two consonants
    EXPECT_TRUE(isListedName(lx, nameKind::patronymicFemale, "ильинична"));
    EXPECT_FALSE(isListedName(lx, nameKind::firstMale, "иванова"));
    EXPECT_FALSE(isListedName(lx, nameKind::patronymicMale, "дмитрьевич"));
    EXPECT_EQ(certainYoSpelling(lx, "зеленого"), "зелёного");
    EXPECT_EQ(certainYoSpelling(lx, "еще"), "ещё");
    EXPECT_EQ(certainYoSpelling(lx, "все"), "");   // всё and все
    EXPECT_EQ(certainYoSpelling(lx, "стол"), "");
}

struct nameCase { const char* Mode; const char* Latin; const char* Want; };

const nameCase nameCases[] = {
//   mode            Latin                                 want
    {"mvd",          "Zhmyrkin Semen Petrovich",           "Жмыркин Семён Петрович"},    // a surname by its ending
    {"mvd",          "ZHMYRKIN SEMEN PETROVICH",           "ЖМЫРКИН СЕМЁН ПЕТРОВИЧ"},
    {"mvd",          "Semen Petrovich Kvaskin",            "Семён Петрович Кваскин"},
    {"mvd",          "Petr Fedorovich Kvaskin",            "Пётр Фёдорович Кваскин"},    // the text writes Петр
    {"mvd",          "KVASKINA ALENA FEDOROVNA",           "КВАСКИНА АЛЁНА ФЁДОРОВНА"},
    {"mvd",          "IVANOVA MARIIA",                     "ИВАНОВА МАРИЯ"},
    {"mvd",          "VOROBEV/ANDREI MR",                  "ВОРОБЬЕВ/АНДРЕЙ MR"},
    {"gost",         "ZHMURDAK/BOB MR",                    "ЖМУРДАК/БОБ MR"},            // BOB stayed Latin
    {"mvd",          "Artem Petrovich prishel",            "Артём Петрович пришел"},
    {"gost",         "Bodkin E`mil` Dinisovich",           "Бодкин Эмиль Динисович"},    // Bodkin stayed Latin
    {"gost",         "Malyavchikov Albert Bolobekovich",   "Малявчиков Алберт Болобекович"},
    {"iso9",         "KVASKINA ALËNA FËDOROVNA",           "КВАСКИНА АЛЁНА ФЁДОРОВНА"},
    // not a full name: a first name before a surname, a sentence, initials
    {"mvd",          "Semen Zhmyrkin",                     "Семен Жмыркин"},
    {"mvd",          "Mama myla ramu",                     "Мама мыла раму"},
    {"mvd",          "Zhmyrkin S. P.",                     "Жмыркин С. П."},
    // ё where it is certain and the training text never said otherwise, in a scheme that
    // writes ё as е; all and everything stay as the words around decide
    {"mvd",          "zelenogo",                           "зелёного"},
    {"bgn-pcgn-alt", "zelenogo",                           "зелёного"},
    {"gost",         "zelenogo",                           "зеленого"},                  // gost writes ё apart
    {"seo",          "zelenogo",                           "зеленого"},
};

TEST(fullNames, readBackByWords) {
    ASSERT_TRUE(wordLexicon().Loaded);
    for (const nameCase& c : nameCases) {
        SCOPED_TRACE(std::string(c.Mode) + ": " + c.Latin);
        const conversionRequest r{c.Latin, "reverse-words", c.Mode, "probel", "format", "", ""};
        EXPECT_EQ(convertText(r).Text, c.Want);
    }
}

}  // namespace
