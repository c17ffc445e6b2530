// Names from program text: identifiers joined by underscores or digits and constants in
// capitals, which the reading by words leaves as written.
#include "engine/words/identifiers.h"

#include <gtest/gtest.h>

#include "tests/engine/words/markedtext.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

namespace {

// The pieces of letters that read as Russian words here, and those that may be either's;
// any other piece is code's.
constexpr std::string_view russianPieces[] = {"dev", "dokument", "foto", "mart", "o",  "otchet",    "pervaya",
                                              "sha", "str",      "tu",   "v",    "za", "zhmyrkina", "len"};
constexpr std::string_view eitherPieces[] = {"dma", "info", "spu"};

pieceKind kindOf(std::string_view piece) {
    std::string lower(piece);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto holds = [&](std::span<const std::string_view> list) {
        return std::find(list.begin(), list.end(), lower) != list.end();
    };
    return holds(russianPieces) ? pieceKind::russian : holds(eitherPieces) ? pieceKind::either : pieceKind::code;
}

// The word in brackets is the one asked about; the brackets are taken out.
struct identifierCase { const char* Text; const char* Name; bool Want; };

const identifierCase identifierCases[] = {
//   text                                name                  want
    {"peremennaya max_[len]",            "max_len",            true},
    {"flag [O]_RDONLY,",                 "O_RDONLY",           true},
    {"do [UINT]32_MAX.",                 "UINT32_MAX",         true},
    {"komanda [sha]256sum",              "sha256sum",          true},    // sum is code's
    {"dlya [x]86_64",                    "x86_64",             true},
    {"stranitsa [utf]-8(7)",             "utf-8",              true},    // a manual page's name
    {"spu_dma_[info]",                   "spu_dma_info",       true},    // no piece is a Russian word
    {"tip [dev]_t",                      "dev_t",              true},    // t is code's
    {"[len]_2",                          "len_2",              false},   // no piece is code's
    {"[info]_2",                         "info_2",             false},   // one piece only
    {"[foto]_Zhmyrkina.jpg",             "foto_Zhmyrkina",     false},
    {"[mart]_info",                      "mart_info",          false},
    {"fayl [otchet]_za_mart_2024.docx",  "otchet_za_mart_2024", false},  // a file name's Russian words
    {"[dokument]_2024",                  "dokument_2024",      false},
    {"--pages=PERVAYA_[STR]",            "PERVAYA_STR",        false},
    {"[v]2",                             "v2",                 false},
    {"samolet [Tu]-154",                 "Tu-154",             false},
    {"v 60-[e] gody",                    "e",                  false},   // a numeral's ending
    {"komanda [umask]",                  "umask",              false},   // nothing joined
    {"[ENOENT]",                         "ENOENT",             false},
    {"otčet_[za]_mart_2024",             "",                   false},   // a word of another alphabet's letter goes on
    {"MY`[LO]_2",                        "",                   false},   // a scheme's sign
    {"[Žurnal]_2",                       "",                   false},
};

TEST(identifier, joinedByUnderscoresOrDigitsWithAPieceOfCode) {
    for (const identifierCase& c : identifierCases) {
        SCOPED_TRACE(c.Text);
        const markedWord m = bracketedWord(c.Text);
        const std::string& text = m.Text;
        const textRange name = nameAround(text, m.Begin, m.End);
        EXPECT_EQ(text.substr(name.Begin, name.End - name.Begin), c.Name);
        EXPECT_EQ(isIdentifier(text, name, kindOf), c.Want);
    }
}

TEST(identifier, aRunLongerThanAnyNameIsNone) {
    std::string text;
    for (int k = 0; k < 40; ++k) text += "ab_";
    const textRange name = nameAround(text, 3, 5);
    EXPECT_EQ(name.Begin, name.End);
    EXPECT_FALSE(isIdentifier(text, name, kindOf));
    const std::string shorter = text.substr(0, 60);
    EXPECT_EQ(nameAround(shorter, 3, 5).End, 60u);
}

TEST(identifier, capitalsConstantByTheLetterModels) {
    const struct { const char* Word; double English, Russian; bool Want; } cases[] = {
        {"ENOENT",  61, 73, true},
        {"ENOENT",  61, 68, false},   // English fits better, not by the margin
        {"ENOENT",  73, 61, false},
        {"Enoent",  61, 73, false},   // not capitals
        {"ENO_ENT", 61, 73, false},   // letters only
        {"E",       61, 73, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Word);
        EXPECT_EQ(isCapitalsConstant(c.Word, c.English, c.Russian, 8), c.Want);
    }
}

}  // namespace
