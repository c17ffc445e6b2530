// The three statistics texts of the source text and its conversion, in both languages.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reverse/reverse.h"
#include "stats/alltime.h"

// "piece→replacement" to the number of times it occurred.
using replacementMap = std::map<std::string, int64_t>;

// The forward figures of a text: each code point that is a one-code-point key of the
// scheme counts as replaced, under "key→value" ("key→∅" for an empty value).
struct forwardCount {
    int64_t Replaced = 0;
    replacementMap Replacements;
};

struct statsTexts {
    std::string Current;        // characters, letters, lines
    std::string AllTime;        // replaced, skipped and the all-time totals
    std::string Replacements;   // the breakdown
};

// What the statistics panel shows for a text that is not empty. lang picks English
// exactly when it is "en". With details (a reverse conversion) the replacement
// figures are taken from them; without, the code points of value are counted against
// the scheme of mode (and, for "custom", customMapText).
statsTexts buildStatsTexts(std::string_view lang, const allTimeStats& totals, std::string_view value,
                           const reverseDetails& details);
statsTexts buildStatsTexts(std::string_view lang, const allTimeStats& totals, std::string_view value,
                           std::string_view mode, std::string_view customMapText);
// The window's call: details after a reverse conversion, none after a forward one.
statsTexts buildStatsTexts(std::string_view lang, const allTimeStats& totals, std::string_view value,
                           const std::optional<reverseDetails>& details, std::string_view mode,
                           std::string_view customMapText);

// The figures of a text handed over in blocks (cut between characters, never inside a
// CR LF), summed block by block; for the command line's inputs of any size.
struct statsTally {
    bool Any = false;
    int64_t Chars = 0;
    int64_t Letters = 0;
    int64_t LineBreaks = 0;
    forwardCount Forward;   // counted only when the tally is told to
};
void addToTally(statsTally& tally, std::string_view block, bool countForward, std::string_view mode,
                std::string_view customMapText);
// What buildStatsTexts gives for the whole text: details after a reverse conversion, the
// forward counts otherwise. A tally of nothing gives the zero panel.
statsTexts tallyStatsTexts(std::string_view lang, const allTimeStats& totals, const statsTally& tally,
                           const std::optional<reverseDetails>& details);

// The panel with no source text; only the totals vary.
statsTexts zeroStatsTexts(std::string_view lang, const allTimeStats& totals);

// The twelve most frequent replacements, "key (count)" joined with "; ", "..." after
// them when there are more; a fixed text when the map is empty.
std::string breakdownText(const replacementMap& m, std::string_view lang);

forwardCount countForward(std::string_view value, std::string_view mode, std::string_view customMapText);
// How many code points of value are one-code-point keys of the mode's scheme.
int64_t countReplaced(std::string_view value, std::string_view mode, std::string_view customMapText);
