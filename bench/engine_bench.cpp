// Speed of convertText on Russian prose (and its Latin form), in bytes of input per second.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/schemes/custom.h"
#include "engine/pipeline.h"
#include "russianprose.h"

namespace {

constexpr size_t MiB = size_t{1} << 20;

// The fortunes with line feeds, read once.
const std::string& russianProse() {
    static const std::string prose = fortunesText("\n");
    return prose;
}

conversionRequest requestFor(const char* direction, const char* mode) {
    conversionRequest r;
    r.Direction = direction;
    r.Mode = mode;
    r.Delimiter = "probel";
    r.Register = "format";
    r.CustomMapText = defaultCustomMapText();
    return r;
}

// The benchmark inputs: the prose, or for the reverse direction its SEO transliteration.
const std::string& fixture(bool latin, size_t size) {
    static std::map<std::pair<bool, size_t>, std::string> made;
    auto it = made.find({latin, size});
    if (it != made.end()) return it->second;
    std::string base = russianProse();
    if (latin && !base.empty()) {
        conversionRequest r = requestFor("forward", "seo");
        r.SourceText = base;
        base = convertText(r).Text;
    }
    return made[{latin, size}] = base.empty() ? std::string() : repeatedTo(base, size);
}

void convertBench(benchmark::State& state, const char* direction, const char* mode) {
    const size_t size = static_cast<size_t>(state.range(0)) * MiB;
    conversionRequest request = requestFor(direction, mode);
    request.SourceText = fixture(std::string_view(direction) == "reverse", size);
    if (request.SourceText.empty()) {
        state.SkipWithError("no Russian prose: install Debian's fortunes-ru");
        return;
    }
    for (auto _ : state) {
        conversionResult result = convertText(request);
        benchmark::DoNotOptimize(result.Text.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(request.SourceText.size()));
    state.counters["input_MiB"] = static_cast<double>(request.SourceText.size()) / MiB;
}

// A custom value of `length` letters x and 200 KB of lines that match all of it but its
// last letter: the cost must not grow with the value's length.
void longValueBench(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0));
    conversionRequest request = requestFor("reverse", "custom");
    request.CustomMapText = "а=" + std::string(length, 'x') + "\n";
    const std::string line = std::string(9999, 'x') + "\n";
    while (request.SourceText.size() < 200 * 1024) request.SourceText += line;
    request.SourceText.resize(200 * 1024);
    for (auto _ : state) {
        conversionResult result = convertText(request);
        benchmark::DoNotOptimize(result.Text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(request.SourceText.size()));
}

}  // namespace

BENCHMARK(longValueBench)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// Arguments are the input size in MiB; reverse runs 1 and 10 to show that time grows linearly.
BENCHMARK_CAPTURE(convertBench, forward_seo, "forward", "seo")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertBench, forward_gost, "forward", "gost")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
// A scheme with context tables: to stay within 1.5 times forward_seo.
BENCHMARK_CAPTURE(convertBench, forward_wikipedia, "forward", "wikipedia")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertBench, forward_custom, "forward", "custom")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertBench, reverse_seo, "reverse", "seo")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertBench, reverse_mvd, "reverse", "mvd")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertBench, reverse_custom, "reverse", "custom")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
