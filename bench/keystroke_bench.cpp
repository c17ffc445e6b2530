// The window's own work for one keystroke, without Win32: the source box's UTF-16 text
// to UTF-8, the conversion, the span that changed against the previous result and that
// span in UTF-16, and the statistics texts. The source is Russian prose with CR LF line
// breaks (its SEO transliteration for the reverse direction), and the keystroke adds one
// letter at its end. Each step also runs alone, to show where the time goes.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/schemes/custom.h"
#include "engine/pipeline.h"
#include "desktop/textdiff.h"
#include "engine/text/utf16.h"
#include "stats/textstats.h"
#include "russianprose.h"

namespace {

constexpr size_t KiB = size_t{1} << 10;

// The fortunes with CR LF, as the source box holds them; empty when absent.
const std::string& prose() {
    static const std::string text = fortunesText("\r\n");
    return text;
}

std::u16string units(std::string_view text) {
    std::u16string u = textToUtf16(text);
    if (!u.empty()) u.pop_back();   // the terminating zero
    return u;
}

conversionRequest requestFor(std::string_view direction) {
    conversionRequest r;
    r.Direction = std::string(direction);
    r.Mode = "seo";
    r.Delimiter = "probel";
    r.Register = "format";
    r.CustomMapText = defaultCustomMapText();
    return r;
}

// The source box after the keystroke, and the result the window wrote before it.
struct keystrokeFixture {
    std::u16string Source;
    std::string PreviousResult;
    size_t PreviousUnits = 0;   // its length in the box, which the window keeps
};

const keystrokeFixture& fixture(std::string_view direction, size_t size) {
    static std::map<std::pair<std::string, size_t>, keystrokeFixture> made;
    const auto key = std::make_pair(std::string(direction), size);
    if (auto it = made.find(key); it != made.end()) return it->second;
    std::string base = prose();
    if (base.empty()) return made[key];
    const bool latin = direction != "forward";
    if (latin) {
        conversionRequest r = requestFor("forward");
        r.SourceText = base;
        base = convertText(r).Text;
    }
    const std::string text = repeatedTo(base, size);
    conversionRequest before = requestFor(direction);
    before.SourceText = text;
    keystrokeFixture f;
    f.PreviousResult = convertText(before).Text;
    f.PreviousUnits = utf16Length(f.PreviousResult);
    f.Source = units(text + (latin ? "zh" : "ж"));
    return made[key] = f;
}

// What performTransliteration and writeResultBox do after reading the box and before
// writing the changed span into it.
changedSpan resultSpan(const keystrokeFixture& f, const std::string& result) {
    benchmark::DoNotOptimize(result.find('\0'));   // a result with a NUL byte empties the box
    const changedText change = changedTextOf(f.PreviousResult, result, f.PreviousUnits);
    const std::string_view newBytes = std::string_view(result).substr(change.Bytes.Start, change.Bytes.NewLength);
    const std::u16string middle = textToUtf16(newBytes);
    benchmark::DoNotOptimize(middle.data());
    return change.Units;
}

void keystroke(benchmark::State& state, const char* direction) {
    const keystrokeFixture& f = fixture(direction, size_t(state.range(0)) * KiB);
    if (f.Source.empty()) return state.SkipWithError("no Russian prose: install Debian's fortunes-ru");
    for (auto _ : state) {
        // WM_GETTEXT copies the box's text into a buffer of ours.
        const std::u16string box = f.Source;
        conversionRequest request = requestFor(direction);
        request.SourceText = utf16ToText(box);
        conversionResult result = convertText(request);
        const changedSpan span = resultSpan(f, result.Text);
        const statsTexts t = buildStatsTexts("ru", allTimeStats{12, 3456}, request.SourceText, result.Details,
                                             request.Mode, request.CustomMapText);
        benchmark::DoNotOptimize(span);
        benchmark::DoNotOptimize(t.Replacements.data());
    }
    state.counters["source_KiB"] = double(f.Source.size() * 2) / KiB;
}

enum step { readSource, convert, diff, statistics };

// One step of the same path alone.
void keystrokeStep(benchmark::State& state, const char* direction, step which) {
    const keystrokeFixture& f = fixture(direction, size_t(state.range(0)) * KiB);
    if (f.Source.empty()) return state.SkipWithError("no Russian prose: install Debian's fortunes-ru");
    conversionRequest request = requestFor(direction);
    request.SourceText = utf16ToText(f.Source);
    const conversionResult result = convertText(request);
    for (auto _ : state) {
        switch (which) {
        case readSource: benchmark::DoNotOptimize(utf16ToText(std::u16string(f.Source)).data()); break;
        case convert: benchmark::DoNotOptimize(convertText(request).Text.data()); break;
        case diff: benchmark::DoNotOptimize(resultSpan(f, result.Text)); break;
        case statistics:
            benchmark::DoNotOptimize(buildStatsTexts("ru", allTimeStats{}, request.SourceText, result.Details,
                                                     request.Mode, request.CustomMapText).Current.data());
            break;
        }
    }
}

}  // namespace

// Arguments are the source size in KiB: 10 KB and 1 MB.
BENCHMARK_CAPTURE(keystroke, forward_seo, "forward")->Arg(10)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, reverse_seo, "reverse")->Arg(10)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystroke, reverse_words_seo, "reverse-words")->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeStep, forward_read_source, "forward", readSource)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeStep, forward_convert, "forward", convert)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeStep, forward_diff, "forward", diff)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeStep, forward_statistics, "forward", statistics)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeStep, reverse_read_source, "reverse", readSource)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeStep, reverse_convert, "reverse", convert)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeStep, reverse_diff, "reverse", diff)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keystrokeStep, reverse_statistics, "reverse", statistics)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
