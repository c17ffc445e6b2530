// Trimming Unicode white space, for the counter's signature and the saved and copied result.
#include "engine/textcase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(trim, onlyWhiteSpaceAtTheEnds) {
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
        SCOPED_TRACE(::testing::PrintToString(std::string(r.Text)));
        EXPECT_EQ(trimmedText(r.Text), r.Want);
    }
}

}  // namespace
