// bukvaritsa-cli on inputs larger than its blocks, from a file and through a pipe: the
// same bytes and statistics as converting the whole text at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/schemes/custom.h"
#include "engine/pipeline.h"
#include "stats/textstats.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison and not as an error here. Binary mode keeps CR LF and odd bytes as they are.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines of Russian and Latin words with CR LF, lone CR, long runs without a line break
// and bytes that are not UTF-8, several times the tool's block.
std::string largeText(size_t size) {
    // "\xFF" can never occur in valid UTF-8, so the text has broken bytes scattered all through
    // it.
    const std::vector<std::string> words = {"Съешь", "же", "ещё", "ЦЕХ", "цирк", "shchuka", "Yaroslavl", "Nikolai",
                                            "\xFF", "—", "«ёлка».", "1.", "a-b", "x_y"};
    const std::vector<std::string> gaps = {" ", " ", "\r\n", "\n", "\r", "\t", ", "};
    // A fixed seed, with plain remainders in place of library distributions, gives the same text
    // on every run and with every standard library.
    std::mt19937 rng(8);
    std::string s;
    while (s.size() < size) {
        s += words[rng() % words.size()];
        // One gap in about 5000 is a run of 300000 letters with no break. The loop checks the size
        // only between steps, so the text may end well past size.
        s += rng() % 5000 == 0 ? std::string(300000, 'z') : gaps[rng() % gaps.size()];
    }
    return s;
}

// Keeps spaces and $ literal for the shell. The string must hold no single quote itself, as that
// would end the quoting early.
std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

TEST(cliStream, largeInputFromAFileAndAPipeIsConvertedAsAWhole) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("cli_stream_test." + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path in = dir / "in.txt", out = dir / "out.txt", err = dir / "err.txt";
    const std::string text = largeText(7 << 20);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(in, std::ios::binary) << text;

    const std::vector<std::vector<std::string>> settings = {
        {"forward", "gost", "defis", "sentence"},
        {"forward", "seo", "probel", "format"},
        {"reverse", "seo", "nignee", "verh"},
        {"reverse", "mvd", "probel", "format"},
        {"reverse-words", "informal", "probel", "format"},
    };
    for (const auto& s : settings) {
        conversionRequest r;
        r.Direction = s[0];
        r.Mode = s[1];
        r.Delimiter = s[2];
        r.Register = s[3];
        // The command line names no custom map, so the expected result is built with the default
        // one.
        r.CustomMapText = defaultCustomMapText();
        r.SourceText = text;
        const conversionResult whole = convertText(r);
        const statsTexts t = buildStatsTexts("en", allTimeStats(), text, whole.Details, r.Mode, r.CustomMapText);
        const std::string wantStats = t.Current + "\n" + t.AllTime + "\n" + t.Replacements + "\n";
        const std::string args = " --direction " + s[0] + " --mode " + s[1] + " --delimiter " + s[2] +
                                 " --register " + s[3] + " --stats --lang en";
        for (const bool piped : {false, true}) {
            SCOPED_TRACE(args + (piped ? " through a pipe" : " from a file"));
            // A pipeline's exit status is that of its last command, so both forms report the
            // tool's own status, and the redirections apply to the tool and not to cat.
            const std::string command =
                (piped ? "cat " + shellQuoted(in.string()) + " | " + CLI_BINARY + args
                       : std::string(CLI_BINARY) + args + " " + shellQuoted(in.string())) +
                " > " + shellQuoted(out.string()) + " 2> " + shellQuoted(err.string());
            ASSERT_EQ(std::system(command.c_str()), 0);
            // Compared as a bool because EXPECT_EQ would put texts of several megabytes into the
            // failure message.
            EXPECT_TRUE(readFile(out) == whole.Text);
            EXPECT_EQ(readFile(err), wantStats);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
