// The all-time totals: conversions and replaced characters over all runs. The counter
// (stats/counter.h) keeps them in stats.json; the panel (stats/textstats.h) shows them.
#pragma once
#include <cstdint>

struct allTimeStats {
    int64_t Transliterations = 0;
    int64_t Symbols = 0;
    bool operator==(const allTimeStats&) const = default;
};

// Totals plus an increment, stopping at the ends of the 64-bit range.
allTimeStats addStats(const allTimeStats& a, const allTimeStats& b);
