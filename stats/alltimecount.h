// The all-time counter as a program keeps it between two counts: when a conversion counts,
// what it adds, and how the increment reaches stats.json, which several copies share.
#pragma once
#include <optional>
#include <string>

#include "engine/reverse/reverse.h"
#include "stats/counter.h"

struct allTimeCounter {
    counterState State;        // the totals shown and the last conversion counted
    allTimeStats Unsaved;      // counts that could not reach stats.json yet
    // The last conversion's reverse details and the source they belong to, so that a count
    // takes its Replaced instead of running the conversion again.
    std::optional<reverseDetails> LastDetails;
    std::string LastDetailsSource;
};

// The conversion just shown; details only after a reverse conversion.
void rememberConversion(allTimeCounter& counter, std::string source, std::optional<reverseDetails> details);

struct countedConversion {
    bool Counted = false;   // false: nothing changed, nothing was saved
    // After a counted reverse conversion: the panel keeps the reverse figures.
    std::optional<reverseDetails> RefreshDetails;
    std::string KeptAside;  // where an unreadable stats.json was moved before this count, if it was
};
// Counts the conversion of request once (decideAllTimeCount) and adds it, with any counts
// still unsaved, to the file at statsFile. Another copy may have counted since: the totals
// become the file's. When the file cannot take them, the totals shown grow all the same and
// the increment waits for the next count.
countedConversion countConversion(allTimeCounter& counter, countRequest request, const std::string& statsFile);
