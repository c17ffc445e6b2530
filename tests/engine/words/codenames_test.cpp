// Where brackets after a Latin word make it a function's or a manual page's name.
#include "engine/words/codenames.h"

#include <gtest/gtest.h>

#include "tests/engine/words/markedtext.h"

#include <string>

namespace {

// The word ends where the | stands; the | is taken out.
struct codeNameCase { const char* Text; bool Want; };

const codeNameCase codeNameCases[] = {
//   text                    want
    {"mkdir|()",             true},
    {"vyzov open|() i",      true},
    {"ls|(1)",               true},
    {"printf|(3).",          true},
    {"errno|(3p)",           true},
    {"ssl|(1ssl)",           true},
    {"fayl|(y)",             false},   // Russian's plural in brackets: файл(ы)
    {"stranitsa|(2a)",       false},   // no section's suffix
    {"rasschitat| (1)",      false},   // a space before the brackets
    {"glava|(10)",           false},   // sections have one digit
    {"slovo|(0)",            false},
    {"printf|(\"%s\")",      false},   // a call with its arguments: opensCall's
    {"konets|(",             false},
    {"konets|",              false},
};

TEST(codeName, bracketsAfterAFunctionOrAManualPage) {
    for (const codeNameCase& c : codeNameCases) {
        SCOPED_TRACE(c.Text);
        const markedPlace m = barredPlace(c.Text);
        EXPECT_EQ(endsCodeName(m.Text, m.At), c.Want);
    }
}

const codeNameCase callCases[] = {
//   text                         want
    {"vyzovite len|(x)",          true},
    {"printf|(\"%s\", x)",        true},
    {"sizeof|(*p)",               true},
    {"open|(path, O_RDONLY)",     true},
    {"malloc|(sizeof(int))",      true},
    {"strlen|(str)",              true},    // no vowel: no Russian ending
    {"fayl|(y)",                  false},   // Russian's plural in brackets
    {"stroka|(i)",                false},
    {"tovar|(ov)",                false},
    {"glava|(10)",                false},   // a number in brackets
    {"zapusk|(i perezapusk)",     false},   // words in brackets
    {"kto|(-to)",                 false},
    {"konets| (x)",               false},   // a space before the bracket
    {"konets|(",                  false},
    {"konets|(x",                 false},   // no end to the argument
};

TEST(codeName, bracketsOfACallWithItsArguments) {
    for (const codeNameCase& c : callCases) {
        SCOPED_TRACE(c.Text);
        const markedPlace m = barredPlace(c.Text);
        EXPECT_EQ(opensCall(m.Text, m.At), c.Want);
    }
}

}  // namespace
