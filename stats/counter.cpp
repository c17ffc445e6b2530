// The all-time counter: conversions and replaced characters over all runs, kept in stats.json.
#include "counter.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/pipeline.h"
#include "io/fileio.h"
#include "io/filelock.h"
#include "stats/textstats.h"
#include "engine/text/textcase.h"

namespace {

// A stats file is a few dozen bytes; anything this large is not ours.
constexpr size_t statsFileLimit = 16u << 20;

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Reads the top-level object as events, without building a tree: only the two
// counter keys matter, and nesting elsewhere costs nothing but a depth count.
class statsReader {
public:
    using json = nlohmann::json;
    using string_t = json::string_t;

    bool null() { return take(0); }
    bool boolean(bool) { return other(); }
    bool number_integer(json::number_integer_t v) { return take(v); }
    bool number_unsigned(json::number_unsigned_t v) {
        // 2^63 and above do not fit the counter's signed field.
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int64_t>::max())) return other();
        return take(static_cast<int64_t>(v));
    }
    // Fractions and exponents, 1.0 and 1e3 included; also integers past the 64-bit range.
    bool number_float(json::number_float_t, const string_t&) { return other(); }
    bool string(string_t&) { return other(); }
    bool binary(json::binary_t&) { return other(); }
    bool start_object(size_t) {
        if (Depth == 0)
            SawObject = true;
        else if (!other())
            return false;
        ++Depth;
        return true;
    }
    bool start_array(size_t) {
        if (Depth == 0) return false;   // the file must hold an object
        if (!other()) return false;
        ++Depth;
        return true;
    }
    bool end_object() { return --Depth, true; }
    bool end_array() { return --Depth, true; }
    bool key(string_t& k) {
        if (Depth != 1) return true;
        Target = nullptr;
        static constexpr std::string_view names[] = {"transliterations", "symbols"};
        for (size_t i = 0; i < 2; ++i) {
            if (k == names[i]) {
                Target = &Slots[i];
                TargetExact = true;
            } else if (equalsIgnoringAsciiCase(k, names[i])) {
                Target = &Slots[i];
                TargetExact = false;
            }
        }
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    std::optional<allTimeStats> result() const {
        if (!SawObject) return std::nullopt;
        return allTimeStats{Slots[0].value(), Slots[1].value()};
    }

private:
    // A key that matches only when letter case is ignored counts only without an exact
    // one; among several of a kind, the last one in the file wins.
    struct slot {
        bool HaveExact = false, HaveFolded = false;
        int64_t Exact = 0, Folded = 0;
        int64_t value() const { return HaveExact ? Exact : HaveFolded ? Folded : 0; }
    };

    // A whole number (or null, as 0) for the counter key whose value this is.
    bool take(int64_t v) {
        if (Depth == 0) return false;   // a bare number or null is not an object
        if (Depth == 1 && Target) {
            (TargetExact ? Target->Exact : Target->Folded) = v;
            (TargetExact ? Target->HaveExact : Target->HaveFolded) = true;
            Target = nullptr;
        }
        return true;
    }
    // Any other value: fine under other keys, fatal under a counter key or alone.
    bool other() {
        if (Depth == 0) return false;
        return !(Depth == 1 && Target);
    }

    int Depth = 0;
    bool SawObject = false;
    slot Slots[2];
    slot* Target = nullptr;
    bool TargetExact = false;
};

}  // namespace

std::string conversionSignature(std::string_view direction, std::string_view mode, std::string_view delimiter,
                                std::string_view registerKey, std::string_view source, std::string_view result) {
    std::string sig;
    for (std::string_view part : {direction, mode, delimiter, registerKey, trimmedText(source)}) {
        sig += part;
        sig += '|';
    }
    sig += trimmedText(result);
    return sig;
}

countDecision decideAllTimeCount(const countRequest& request, const counterState& state) {
    countDecision d;
    d.State = state;
    const std::string_view src = trimmedText(request.SourceText);
    const std::string_view out = trimmedText(request.ResultText);
    if (src.empty() || out.empty()) return d;
    std::string sig =
        conversionSignature(request.Direction, request.Mode, request.Delimiter, request.Register, src, out);
    if (sig == state.LastSignature) return d;

    if (readsLatin(request.Direction)) {
        // What a reverse conversion replaced is the reverse conversion's own count; the
        // scheme's Cyrillic keys would find nothing in a Latin source.
        if (request.Details) {
            d.RefreshDetails = *request.Details;
        } else {
            const conversionRequest again{std::string(request.SourceText), std::string(request.Direction),
                                          std::string(request.Mode),       std::string(request.Delimiter),
                                          std::string(request.Register),   std::string(request.CustomDelimiter),
                                          std::string(request.CustomMapText)};
            d.RefreshDetails = convertText(again).Details;
        }
        d.Added = d.RefreshDetails ? d.RefreshDetails->Replaced : 0;
    } else {
        d.Added = countReplaced(src, request.Mode, request.CustomMapText);
    }
    d.Count = true;
    d.State.Stats = addStats(state.Stats, {1, d.Added});
    d.State.LastSignature = std::move(sig);
    return d;
}

std::string statsPath(std::string_view appData) {
    return appFilePath(appData, "stats.json");
}

std::optional<allTimeStats> parseStatsJson(std::string_view bytes) {
    // The library would skip a byte-order mark; the file must not have one.
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::nullopt;
    // The reader would take a NUL byte for the end of the input and ignore what follows;
    // JSON has no place for one anywhere.
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    statsReader reader;
    try {
        if (!nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &reader, nlohmann::json::input_format_t::json,
                                       /*strict=*/true, /*ignore_comments=*/false))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return reader.result();
}

std::string formatStatsJson(const allTimeStats& s) {
    return "{\n  \"transliterations\": " + std::to_string(s.Transliterations) + ",\n  \"symbols\": " +
           std::to_string(s.Symbols) + "\n}";
}

statsFileContent readStatsFile(const std::string& path) {
    const std::filesystem::path p = pathFromUtf8(path);
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(p, ec);
    statsFileContent r;
    // A name that cannot even be looked at counts as taken: nothing may be written over it.
    r.Present = ec ? ec != std::errc::no_such_file_or_directory : std::filesystem::exists(st);
    if (!r.Present) return r;
    const fileBytes file = readFileBytes(p, statsFileLimit);
    if (!file.TooBig && file.Err.empty()) r.Stats = parseStatsJson(file.Data);
    return r;
}

allTimeStats loadStatsFrom(const std::string& path) { return readStatsFile(path).Stats.value_or(allTimeStats{}); }

allTimeStats loadStats(std::string_view appData) { return loadStatsFrom(statsPath(appData)); }

addedToFile addToStatsFile(const allTimeStats& increment, const std::string& path, std::chrono::milliseconds lockWait) {
    allTimeStats sum;
    const updatedFile u = updateFileUnderLock(pathFromUtf8(path), lockWait, [&] {
        const statsFileContent old = readStatsFile(path);
        sum = addStats(old.Stats.value_or(allTimeStats{}), increment);
        return fileUpdate{old.Present && !old.Stats, formatStatsJson(sum)};
    });
    addedToFile r;
    r.Err = u.Err;
    r.KeptAside = u.KeptAside;
    if (r.Err.empty()) r.Stats = sum;
    return r;
}

std::string saveStatsTo(const allTimeStats& s, const std::string& path) {
    const std::filesystem::path p = pathFromUtf8(path);
    if (p.has_parent_path()) {
        if (const fileFailure f = createFolders(p.parent_path())) return describeFailure(f);
    }
    return describeFailure(replaceFile(p, formatStatsJson(s)));
}

std::string saveStats(const allTimeStats& s, std::string_view appData) {
    return saveStatsTo(s, statsPath(appData));
}
