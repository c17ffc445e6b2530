// The window half of the statistics panel and the all-time counter: reading the controls
// and writing the three labels over the portable computations in stats/.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/reverse/reverse.h"
#include "stats/counter.h"

// The all-time counter is this file's: a window starts it with the totals of stats.json
// (or a test with its own), nothing counted yet, and reads them back.
void startAllTimeCount(const allTimeStats& totals);
const allTimeStats& allTimeTotals();

void setStatsText(const std::string& current, const std::string& alltime, const std::string& replacements);
// value is the whole source text; details only after a reverse conversion.
void updateStatsLabel(std::string_view value, const std::optional<reverseDetails>& details);
void resetStatsLabel();
// The conversion just written to the result box, so that the counter can take a
// reverse conversion's own Replaced instead of running it again.
void rememberConversion(std::string source, std::optional<reverseDetails> details);
// The statistics timer's work: counts the current conversion once, saves and refreshes.
void maybeCountAllTime();
// A conversion made outside the boxes (a hotkey, the tray menu) counts at once, like a
// conversion of the boxes after its pause.
struct conversionRequest;
struct conversionResult;
void countOutsideConversion(const conversionRequest& request, const conversionResult& result);
