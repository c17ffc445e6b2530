// Delimiters and letter case.
#include <gtest/gtest.h>

#include "engine/pipeline.h"
#include "engine/text/textcase.h"

namespace {

// Checks, row by row, how text gets its white space replaced, its delimiters turned back into
// spaces, its letter case changed and its ends trimmed. Each row of the first table names an
// operation, and run picks the function from that name. What Key holds depends on the operation:
// the replacement itself for replaceWhitespace, otherwise a key that delimiterOf or letterCaseOf
// turns into a value. Custom reaches only the two delimiter operations. Invalid UTF-8 and trimming
// have tests of their own below.
struct textCase { const char* Operation; const char* Text; const char* Key; const char* Custom; const char* Want; };

// For replaceWhitespace a run of white space gives one replacement, yet text of nothing but white
// space comes back as it was. Reverse matching goes left to right: in a---b the first two hyphens
// become a space and the third stays. In sentence case the start of the text and each full stop, !
// or ? make the next letter a capital, even past a digit or without a space, so 1st gives 1St. In
// the ʺ row that sign is itself a letter and uses up the capital, so a stays small.
const textCase textCases[] = {
//   operation               text                          key/repl    custom  want
    {"replaceWhitespace",    "  a  b \r\n c ",             "-",        "",     "a-b-c"},
    {"replaceWhitespace",    "   ",                        "-",        "",     "   "},
    {"replaceWhitespace",    "",                           "-",        "",     ""},
    {"replaceWhitespace",    "a\u00A0b\u3000c",            "-",        "",     "a-b-c"},
    {"replaceWhitespace",    "a\u200Bb\uFEFFc",            "-",        "",     "a\u200Bb\uFEFFc"},
    {"replaceWhitespace",    "a\u2028b\u0085c\td",         "+",        "",     "a+b+c+d"},
    {"applyDelimiter",       "a b",                        "custom",   "",     "ab"},
    {"applyDelimiter",       "a b",                        "custom",   " + ",  "a + b"},
    {"applyDelimiter",       "a\tb",                       "probel",   "",     "a\tb"},
    {"applyDelimiter",       "a b",                        "nignee",   "",     "a_b"},
    {"applyDelimiter",       "a b\r\nc",                   "defis",    "",     "a-b-c"},
    {"applyDelimiter",       "a b",                        "Defis",    "",     "a b"},   // keys are exact
    {"prepareReverseSource", "a-b--c",                     "defis",    "",     "a b  c"},
    {"prepareReverseSource", "a_b",                        "defis",    "",     "a_b"},
    {"prepareReverseSource", "a--b",                       "custom",   "--",   "a b"},
    {"prepareReverseSource", "a---b",                      "custom",   "--",   "a -b"},
    {"prepareReverseSource", "a b",                        "custom",   "",     "a b"},
    {"prepareReverseSource", "a_b_c",                      "nignee",   "",     "a b c"},
    {"prepareReverseSource", "a-b",                        "probel",   "",     "a-b"},
    {"applyRegister",        "Moskva",                     "verh",     "",     "MOSKVA"},
    {"applyRegister",        "Moskva",                     "niz",      "",     "moskva"},
    {"applyRegister",        "Moskva",                     "format",   "",     "Moskva"},
    {"applyRegister",        "Ёлка Ǆ",                     "niz",      "",     "ёлка ǆ"},
    {"applyRegister",        "privet. kak dela? khorosho! da", "sentence", "", "Privet. Kak dela? Khorosho! Da"},
    {"applyRegister",        "PRIVET MIR. ETO YA",         "sentence", "",     "Privet mir. Eto ya"},
    {"applyRegister",        "ПРИВЕТ! КАК ДЕЛА?",          "sentence", "",     "Привет! Как дела?"},
    {"applyRegister",        "1st. ok",                    "sentence", "",     "1St. Ok"},
    {"applyRegister",        "e.g. this",                  "sentence", "",     "E.G. This"},
    {"applyRegister",        "wait... what",               "sentence", "",     "Wait... What"},
    {"applyRegister",        "wait\u2026 what; no: yes",   "sentence", "",     "Wait\u2026 what; no: yes"},
    {"applyRegister",        "hello\nworld",               "sentence", "",     "Hello\nworld"},
    {"applyRegister",        "«ёлка». да",                 "sentence", "",     "«Ёлка». Да"},
    {"applyRegister",        "ʺa",                         "sentence", "",     "ʺa"},
};

std::string run(const textCase& c) {
    // As a std::string the name is compared by its characters; == on two const char* would compare
    // addresses.
    const std::string op = c.Operation;
    if (op == "replaceWhitespace") return replaceWhitespace(c.Text, c.Key);
    if (op == "applyDelimiter") return applyDelimiter(c.Text, delimiterOf(c.Key), c.Custom);
    if (op == "prepareReverseSource") return prepareReverseSource(c.Text, delimiterOf(c.Key), c.Custom);
    // Any other name ends up here, so a misspelt operation in a row would run as a change of case.
    return applyRegister(c.Text, letterCaseOf(c.Key));
}

TEST(textcase, delimitersAndRegisters) {
    for (const textCase& c : textCases) {
        SCOPED_TRACE(std::string(c.Operation) + " [" + c.Text + "] " + c.Key);
        EXPECT_EQ(run(c), c.Want);
    }
}

TEST(textcase, invalidBytesNeverCrashAndKeepWords) {
    // Bytes that begin no valid sequence are part of a word, not white space.
    EXPECT_EQ(replaceWhitespace("a\x80 b\xFF", "-"), "a\x80-b\xFF");
    // Unlike replaceWhitespace, which keeps the raw byte, the change of case gives U+FFFD for it,
    // EF BF BD in UTF-8.
    EXPECT_EQ(applyRegister("a\x80", letterCase::Upper), "A\xEF\xBF\xBD");
}

TEST(textcase, trimmedTextTakesOnlyWhiteSpaceAtTheEnds) {
    // In the last row C2 A0 is one white space character and goes, while the A0 after it is a
    // stray byte and stays, so trimming has to go by decoded characters, not by byte values.
    const struct {
        const char* Text;
        const char* Want;
    } rows[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  а б  ", "а б"},
        {"\u00A0\u2028x\u3000\u0085", "x"},                   // White_Space beyond ASCII
        {"\u200Bx\u200B", "\u200Bx\u200B"},                    // zero width space is not White_Space
        {"x \x80", "x \x80"},                                  // a stray continuation byte is a character
        {"\xE2\x80 ", "\xE2\x80"},                             // a cut sequence stays
        {"\xED\xA0\x80 ", "\xED\xA0\x80"},                     // a lone surrogate from an edit box stays
        {"\xC2\xA0\xA0", "\xA0"},                              // U+00A0, then a stray byte
    };
    for (const auto& r : rows) {
        // PrintToString writes unprintable bytes as escapes, which keeps the rows of invalid UTF-8
        // readable in a failure.
        SCOPED_TRACE(::testing::PrintToString(std::string(r.Text)));
        EXPECT_EQ(trimmedText(r.Text), r.Want);
    }
}

}  // namespace
