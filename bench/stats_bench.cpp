// Speed of the statistics texts on Russian prose, which are rebuilt after every keystroke,
// in bytes of source per second; and of the counter's decision on the same text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/schemes/custom.h"
#include "engine/pipeline.h"
#include "stats/counter.h"
#include "stats/textstats.h"
#include "russianprose.h"

namespace {

constexpr size_t MiB = size_t{1} << 20;

const std::string& prose() {
    // 1 MiB of the fortunes with Windows line breaks, as the source box holds them.
    static const std::string text = [] {
        const std::string base = fortunesText("\r\n");
        return base.empty() ? base : repeatedTo(base, MiB);
    }();
    return text;
}

void forwardStats(benchmark::State& state, const char* mode) {
    const std::string& text = prose();
    if (text.empty()) return state.SkipWithError("no Russian prose: install Debian's fortunes-ru");
    const std::string customMap = defaultCustomMapText();
    for (auto _ : state) {
        statsTexts t = buildStatsTexts("ru", allTimeStats{12, 3456}, text, mode, customMap);
        benchmark::DoNotOptimize(t.Replacements.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// After a reverse conversion the figures come with the details; only the text is scanned.
void reverseStats(benchmark::State& state) {
    const std::string& text = prose();
    if (text.empty()) return state.SkipWithError("no Russian prose: install Debian's fortunes-ru");
    conversionRequest r{text, "reverse", "seo", "probel", "format", "", ""};
    const std::optional<reverseDetails> details = convertText(r).Details;
    for (auto _ : state) {
        statsTexts t = buildStatsTexts("en", allTimeStats{}, text, *details);
        benchmark::DoNotOptimize(t.Replacements.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The statistics timer: trim, signature, and the forward count.
void counterDecision(benchmark::State& state) {
    const std::string& text = prose();
    if (text.empty()) return state.SkipWithError("no Russian prose: install Debian's fortunes-ru");
    const std::string result = convertText({text, "forward", "seo", "probel", "format", "", ""}).Text;
    const countRequest request{"forward", "seo", "probel", "format", text, result, "", ""};
    for (auto _ : state) {
        countDecision d = decideAllTimeCount(request, counterState{});
        benchmark::DoNotOptimize(d.Added);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK_CAPTURE(forwardStats, seo, "seo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(forwardStats, gost, "gost")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(forwardStats, custom, "custom")->Unit(benchmark::kMillisecond);
BENCHMARK(reverseStats)->Unit(benchmark::kMillisecond);
BENCHMARK(counterDecision)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
