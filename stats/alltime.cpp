// The all-time totals.
#include "stats/alltime.h"

#include <limits>

namespace {

int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs both operands of the same sign, so b alone picks the end: INT64_MAX + 1 stays
    // INT64_MAX instead of wrapping negative.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

allTimeStats addStats(const allTimeStats& a, const allTimeStats& b) {
    return {saturatingAdd(a.Transliterations, b.Transliterations), saturatingAdd(a.Symbols, b.Symbols)};
}
