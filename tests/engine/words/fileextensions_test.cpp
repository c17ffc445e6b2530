// Where a Latin word is a file's extension, which the reading by words leaves as written, and
// where it names a program.
#include "engine/words/fileextensions.h"

#include <gtest/gtest.h>

#include "tests/engine/words/markedtext.h"

#include <string>

namespace {

// The word in brackets is the one asked about; the brackets are taken out.
struct extensionCase { const char* Text; bool Want; };

const extensionCase extensionCases[] = {
//   text                          want
    {"otchet.[odt]",               true},
    {"otchet.[odt] i",             true},
    {"fayl otchet.[odt].",         true},    // the sentence's full stop
    {"(spisok.[xlsx])",            true},
    {"OTCHET.[PDF];",              true},
    {"arhiv.[tar].gz",             true},    // one of two extensions
    {"arhiv.tar.[gz]",             true},
    {"dokument_2024.[docx],",      true},
    {"отчет.[odt]",                true},    // a Cyrillic name before it
    {"i t.[d].",                   false},   // т.д.: no extension has one letter
    {"i t.[k]. vse",               false},
    {"vse.[Da]",                   false},   // a sentence run on after its full stop
    {"otchet.[Odt]",               false},   // written as a name
    {"otchet. [odt]",              false},   // no name before the dot
    {".[odt]",                     false},
    {"otchet.[odt]ka",             false},   // more letters after it
    {"otchet.[odt].ru",            false},   // a domain's part, not the end of a name
    {"otchet.[odt]@mail",          false},
    {"slovo.[doklad]",             false},   // no extension
    {"arhiv.[tar].slovo",          false},
};

TEST(fileExtension, aKnownExtensionEndingAFileName) {
    for (const extensionCase& c : extensionCases) {
        SCOPED_TRACE(c.Text);
        const markedWord m = bracketedWord(c.Text);
        EXPECT_EQ(isFileExtension(m.Text, m.Begin, m.End), c.Want);
    }
}

// The word before the bar is the one asked about: whether a program's extension follows it.
struct programCase { const char* Text; bool Want; };

const programCase programCases[] = {
//   text                          want
    {"rar|.exe",                   true},
    {"zapustite 7z|.exe i",        true},
    {"paket vim|.deb.",            true},    // the sentence's full stop
    {"libfoo|.so",                 true},
    {"SETUP|.EXE",                 true},
    {"otchet|.odt",                false},   // a document's, not a program's
    {"rar|.exe.ru",                false},   // no file name's end
    {"rar|. exe",                  false},
    {"rar|",                       false},
};

TEST(fileExtension, aProgramsExtensionAfterItsName) {
    for (const programCase& c : programCases) {
        SCOPED_TRACE(c.Text);
        const markedPlace m = barredPlace(c.Text);
        EXPECT_EQ(namesProgram(m.Text, m.At), c.Want);
    }
}

}  // namespace
