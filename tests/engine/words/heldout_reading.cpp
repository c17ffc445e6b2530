// The reading by words on held-out text of each kind (the ctest words.heldout): each text is
// written in Latin, read back by words, and its words that come back exactly are counted,
// beside what the plain dictionary reading gets; a row below its floor fails, so that a
// regression shows. The texts were held out of the lexicon (cmake/words.cmake).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>

#include "bench/wordshare.h"

namespace {

// The floors sit a little under what the reading reached when they were set; raise them
// when it gets better. A kind without Latin words has no floor for keeping them.
struct heldOutRow {
    const char* Kind;
    const char* Text;        // heldOutText's name; file names are made from it
    const char* Mode;
    const char* Delimiter;   // file names: defis (-) or nignee (_)
    bool YoAsE;              // ё and е counted alike: the scheme writes both as e
    std::optional<double> ExactFloor, LatinKeptFloor;   // %
    informalStyle Style = informalStyle::Plain;   // how informal Latin is typed
};

constexpr std::nullopt_t none = std::nullopt;
const heldOutRow rows[] = {
    // kind         text        mode            delimiter  ё=е    exact  Latin kept
    {"prose",      "fortunes", "seo",          "probel",  false, 98.8,  92.9},
    {"prose",      "fortunes", "wikipedia",    "probel",  false, 98.6,  92.9},
    {"prose",      "fortunes", "gost",         "probel",  false, 99.3,  90.7},
    {"prose",      "fortunes", "iso9",         "probel",  false, 99.3,  91.5},
    {"prose",      "fortunes", "mvd",          "probel",  true,  98.6,  92.9},
    {"prose",      "fortunes", "bgn-pcgn-alt", "probel",  true,  99.2,  92.7},
    {"prose",      "fortunes", "informal",     "probel",  false, 98.2,  91.3},
    {"chat",       "fortunes", "informal",     "probel",  false, 96.7,  91.3, informalStyle::Digits},
    {"prose",      "guides",   "seo",          "probel",  false, 98.2,  96.9},
    {"prose",      "guides",   "wikipedia",    "probel",  false, 97.9,  96.9},
    {"prose",      "guides",   "gost",         "probel",  false, 98.9,  96.6},
    {"prose",      "guides",   "iso9",         "probel",  false, 98.9,  96.9},
    {"prose",      "guides",   "mvd",          "probel",  true,  97.6,  96.9},
    {"prose",      "guides",   "bgn-pcgn-alt", "probel",  true,  98.8,  97.0},
    {"prose",      "guides",   "informal",     "probel",  false, 97.3,  96.9},
    {"developer",  "manpages", "seo",          "probel",  false, 98.0,  89.9},
    // file names' Latin words are their extensions
    {"file names", "fortunes", "seo",          "defis",   false, 96.4,  98.0},
    {"file names", "fortunes", "seo",          "nignee",  false, 96.4,  98.0},
    // full names, one a line: floors come with the name list that brings the text
    {"names",      "names",    "mvd",          "probel",  true,  97.4,  99.5},
    {"names",      "names",    "gost",         "probel",  false, 99.5,  99.5},
    {"names",      "names",    "iso9",         "probel",  false, 99.5,  99.5},
};

constexpr size_t fileNameCount = 4000;
constexpr uint32_t fileNameSeed = 20270105;

const std::string& rowText(const heldOutRow& row) {
    static std::map<std::string, std::string> texts;
    const std::string key = std::string(row.Kind) + "/" + row.Text;
    auto it = texts.find(key);
    if (it == texts.end()) {
        const std::string text = heldOutText(row.Text);
        it = texts.emplace(key, std::string_view(row.Kind) == "file names" ? fileNamePhrases(text, fileNameCount, fileNameSeed) : text)
                 .first;
    }
    return it->second;
}

std::string percentText(std::optional<double> percent) {
    if (!percent) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", *percent);
    return text;
}

TEST(HeldOutReading, EachKindReadsBackAboveItsFloor) {
    // words: the Cyrillic words; dictionary: the plain dictionary reading's exact %; Latin: the
    // Latin words, and the share of them kept; then the floors of exact % and kept %.
    std::printf("%-10s %-8s %-12s %-6s %7s %8s %10s %7s %8s %6s %6s\n", "kind", "text", "mode", "delim", "words",
                "exact %", "dictionary", "Latin", "kept %", "floor", "floor");
    for (const heldOutRow& row : rows) {
        const std::string& russian = rowText(row);
        if (russian.empty()) {
            std::printf("%-10s %-8s %-12s %-6s   no held-out text yet\n", row.Kind, row.Text, row.Mode, row.Delimiter);
            EXPECT_FALSE(row.ExactFloor || row.LatinKeptFloor)
                << row.Kind << " " << row.Text << ": no held-out text; its packages are installed by tools/install_deps.sh";
            continue;
        }
        const heldOutShare s = measureHeldOut(russian, row.Mode, row.Delimiter, row.Style);
        const double exact = exactPercent(s.Words, row.YoAsE), kept = latinKeptPercent(s.Words);
        std::printf("%-10s %-8s %-12s %-6s %7zu %8.2f %10.2f %7zu %8s %6s %6s\n", row.Kind, row.Text, row.Mode,
                    row.Delimiter, s.Words.Cyrillic, exact, exactPercent(s.Dictionary, row.YoAsE), s.Words.Latin,
                    percentText(s.Words.Latin ? std::optional(kept) : none).c_str(), percentText(row.ExactFloor).c_str(),
                    percentText(row.LatinKeptFloor).c_str());
        std::fflush(stdout);
        const std::string name = std::string(row.Kind) + " " + row.Text + " " + row.Mode + " " + row.Delimiter;
        if (row.ExactFloor) EXPECT_GE(exact, *row.ExactFloor) << name << ": words read back exactly";
        if (row.LatinKeptFloor) {
            EXPECT_GT(s.Words.Latin, 0u) << name;
            EXPECT_GE(kept, *row.LatinKeptFloor) << name << ": Latin words kept";
        }
    }
}

}  // namespace
