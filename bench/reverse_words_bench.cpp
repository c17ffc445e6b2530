// The reading by words: the share of words that come back exactly after forward and back
// (counters, on the held-out texts of words.heldout's kinds, beside the rules' and the plain
// dictionary's), its speed, and the lexicon's first load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/words/lexicon.h"
#include "engine/text/unicode.h"
#include "engine/words/wordcontext.h"
#include "russianprose.h"
#include "wordshare.h"

namespace {

// The fortunes' training part: distinct paragraphs, as the lexicon's generator reads them.
const std::string& trainingText() {
    static const std::string text = [] {
        std::string out;
        if (FILE* p = popen("python3 '" BUKVARITSA_SOURCE_DIR "/tools/gen/training_text.py' train fortunes", "r")) {
            char buffer[1 << 16];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
            pclose(p);
        }
        return out;
    }();
    return text;
}

// The held-out fortunes; WORDS_TEXT=training measures on the fortunes' training part
// instead, for tuning; WORDS_TEXT=/a/file.txt on that file's Russian text (UTF-8), for a look
// at another kind of text.
const std::string& measuredText() {
    static const std::string text = [] {
        const std::string_view which = std::getenv("WORDS_TEXT") ? std::getenv("WORDS_TEXT") : "";
        if (which.starts_with('/')) {
            std::ifstream in{std::string(which), std::ios::binary};
            return std::string(std::istreambuf_iterator<char>(in), {});
        }
        return which == "training" ? trainingText() : heldOutText("fortunes");
    }();
    return text;
}

// The texts of the kinds that words.heldout measures: the fortunes (measuredText), the
// guides, the manual pages, and file names made from the fortunes.
const std::string& kindText(std::string_view kind) {
    static const std::string guides = heldOutText("guides"), manpages = heldOutText("manpages"),
                             fileNames = fileNamePhrases(measuredText(), 4000, 20270105);
    return kind == "guides" ? guides : kind == "manpages" ? manpages : kind == "file names" ? fileNames : measuredText();
}

void exactShare(benchmark::State& state, const char* kind, const char* mode, const char* delimiter,
                informalStyle style = informalStyle::Plain) {
    const std::string& russian = kindText(kind);
    if (russian.empty()) {
        state.SkipWithError("no held-out text: tools/install_deps.sh installs its packages");
        return;
    }
    const std::string latin = latinFor(russian, mode, delimiter, style);
    wordShare words, rules, dictionary;
    for (auto _ : state) {
        const std::string back = readBack(latin, mode, "reverse-words", delimiter);
        words = compareWords(russian, back);
        rules = compareWords(russian, readBack(latin, mode, "reverse", delimiter));
        dictionary = compareWords(russian, dictionaryReadBack(latin, mode, delimiter));
    }
    state.counters["cyrillic_words"] = double(words.Cyrillic);
    state.counters["exact_pct"] = exactPercent(words, false);
    // how many more would come back if ё and е counted alike: the text's own choice between them
    state.counters["yo_as_e_exact_pct"] = exactPercent(words, true);
    state.counters["rules_exact_pct"] = exactPercent(rules, false);
    state.counters["dictionary_exact_pct"] = exactPercent(dictionary, false);
    state.counters["latin_words"] = double(words.Latin);
    state.counters["latin_kept_pct"] = latinKeptPercent(words);
    state.counters["rules_latin_kept_pct"] = latinKeptPercent(rules);
}

#define EXACT_SHARE(name, kind, mode, ...) \
    BENCHMARK_CAPTURE(exactShare, name, kind, mode, __VA_ARGS__)->Iterations(1)->Unit(benchmark::kMillisecond)
EXACT_SHARE(seo, "prose", "seo", "probel");
EXACT_SHARE(mvd, "prose", "mvd", "probel");
EXACT_SHARE(wikipedia, "prose", "wikipedia", "probel");
EXACT_SHARE(bgn_pcgn_alt, "prose", "bgn-pcgn-alt", "probel");
EXACT_SHARE(gost, "prose", "gost", "probel");
EXACT_SHARE(iso9, "prose", "iso9", "probel");
EXACT_SHARE(informal, "prose", "informal", "probel");
// informal as chats type it, with digits for letters (4 for ч)
EXACT_SHARE(informal_digits, "prose", "informal", "probel", informalStyle::Digits);
EXACT_SHARE(guides_seo, "guides", "seo", "probel");
EXACT_SHARE(manpages_seo, "manpages", "seo", "probel");
EXACT_SHARE(file_names_seo_hyphen, "file names", "seo", "defis");
EXACT_SHARE(file_names_seo_underscore, "file names", "seo", "nignee");

// Reading 6 MiB of SEO Latin by words, once the words are known (as in a long text).
void readingSpeed(benchmark::State& state) {
    const std::string latin = repeatedTo(latinFor(measuredText(), "seo"), size_t{6} << 20);
    const conversionRequest request{latin, "reverse-words", "seo", "probel", "format", "", ""};
    // Untimed: the first reading meets every word for the first time.
    convertText(request);
    for (auto _ : state) {
        const conversionResult r = convertText(request);
        benchmark::DoNotOptimize(r.Text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(latin.size()));
}
BENCHMARK(readingSpeed)->Unit(benchmark::kMillisecond);

// The choice by the neighbours, for words of the measured text that the schemes write alike,
// each with its neighbours in the text: calls per second, most of them remembered after the
// first round, as in a long text.
void neighbourChoice(benchmark::State& state) {
    const lexicon& lx = wordLexicon();
    const std::vector<std::vector<std::string>> groups{
        {"любит", "любить"}, {"говорит", "говорить"}, {"все", "всё"}, {"ее", "её"}, {"свои", "свой"}, {"е", "э"}};
    struct call {
        const std::vector<std::string>* Readings;
        std::string TwoBefore, Before, After;
    };
    std::vector<call> calls;
    std::vector<std::string> words;
    const std::string text = measuredText();
    std::string word;
    for (size_t k = 0; k < text.size();) {
        const decodedChar d = decodeUtf8At(text, k);
        k += d.Length;
        if (isLetter(d.Cp)) {
            appendUtf8(word, toLowerCp(d.Cp));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    for (size_t i = 0; i < words.size(); ++i)
        for (const auto& g : groups)
            if (words[i] == g[0] || words[i] == g[1])
                calls.push_back({&g, i > 1 ? words[i - 2] : "", i > 0 ? words[i - 1] : "",
                                 i + 1 < words.size() ? words[i + 1] : ""});
    for (auto _ : state)
        for (const call& c : calls)
            benchmark::DoNotOptimize(readingByNeighbours(lx, *c.Readings, c.Before, c.After, c.TwoBefore));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(calls.size()));
}
BENCHMARK(neighbourChoice)->Unit(benchmark::kMillisecond);

// Runs that a reading could take time in the square of their length for: one word of
// many parts at apostrophes (informal reads ' as a soft sign), a line of many tags, a run
// of quoted words without white space, and runs of words joined by underscores or digits,
// each of which asks the name around it; 1 MiB each, bytes per second.
void hostileRun(benchmark::State& state, const char* piece, const char* mode) {
    const std::string text = repeatedTo(piece, size_t{1} << 20);
    const conversionRequest request{text, "reverse-words", mode, "probel", "format", "", ""};
    for (auto _ : state) {
        const conversionResult r = convertText(request);
        benchmark::DoNotOptimize(r.Text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK_CAPTURE(hostileRun, apostrophes, "mama'", "informal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileRun, tags, "<b>x", "seo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileRun, quotedWords, "'privet'", "informal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileRun, underscores, "max_", "seo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(hostileRun, lettersAndDigits, "x8", "seo")->Unit(benchmark::kMillisecond);

// bukvaritsa-cli reading by words as a user runs it, a new process each time, its input fed
// through a pipe: bytes per second, and the process's peak memory (peakMB, the most of any
// run). Timed as a whole: the start, the lexicon's first use, and every word met first.
void wholeProgram(benchmark::State& state, const std::string& input, const char* mode) {
    const std::string modeArg = mode;
    const char* const argv[] = {BUKVARITSA_CLI, "--direction", "reverse-words", "--mode", modeArg.c_str(), nullptr};
    long peakKb = 0;
    for (auto _ : state) {
        int in[2];
        if (pipe(in) != 0) return state.SkipWithError("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, BUKVARITSA_CLI, &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        for (size_t at = 0; !failed && at < input.size();) {
            const ssize_t n = write(in[1], input.data() + at, input.size() - at);
            if (n <= 0) break;
            at += size_t(n);
        }
        close(in[1]);
        int status = 0;
        rusage usage{};
        if (failed || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("bukvaritsa-cli failed");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peakMB"] = double(peakKb) / 1024;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

// The fortunes' training part in Latin: 1.6 MB of distinct paragraphs, most of their words
// met for the first time.
void distinctText(benchmark::State& state, const char* mode) {
    static const std::string seo = latinFor(trainingText(), "seo"), informal = latinFor(trainingText(), "informal");
    wholeProgram(state, std::string_view(mode) == "informal" ? informal : seo, mode);
}
BENCHMARK_CAPTURE(distinctText, seo, "seo")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(distinctText, informal, "informal")->Unit(benchmark::kMillisecond)->UseRealTime();

// 24 MiB of words that no text repeats (letters drawn at random, seeded), as a pipe of
// endless new words brings them: the memory that the words met keep must stay bounded.
void endlessNewWords(benchmark::State& state) {
    static const std::string text = [] {
        std::mt19937 rng(20270105);
        const std::string_view letters = "abvgdezhiklmnoprstufhcyaeiou";
        std::string out;
        while (out.size() < (size_t{24} << 20)) {
            for (int w = 0; w < 12; ++w) {
                for (size_t n = 3 + rng() % 8; n-- > 0;) out += letters[rng() % letters.size()];
                out += w < 11 ? ' ' : '\n';
            }
        }
        return out;
    }();
    wholeProgram(state, text, "seo");
}
BENCHMARK(endlessNewWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The lexicon's first use: reading it out of the program.
void lexiconLoad(benchmark::State& state) {
    for (auto _ : state) {
        const lexicon lx = loadLexicon();
        benchmark::DoNotOptimize(lx.Frequency.Size);
    }
}
BENCHMARK(lexiconLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
