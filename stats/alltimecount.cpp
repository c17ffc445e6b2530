// The all-time counter between two counts.
#include "stats/alltimecount.h"

#include <utility>

#include "engine/pipeline.h"

void rememberConversion(allTimeCounter& counter, std::string source, std::optional<reverseDetails> details) {
    counter.LastDetailsSource = details ? std::move(source) : std::string();
    counter.LastDetails = std::move(details);
}

countedConversion countConversion(allTimeCounter& counter, countRequest request, const std::string& statsFile) {
    // The reverse conversion already told us what it replaced; the counter runs it again
    // only when the source has changed since (which no path through the window does).
    request.Details = nullptr;
    if (readsLatin(request.Direction) && counter.LastDetails && counter.LastDetailsSource == request.SourceText)
        request.Details = &*counter.LastDetails;

    const countDecision d = decideAllTimeCount(request, counter.State);
    if (!d.Count) return {};
    counter.State.LastSignature = d.State.LastSignature;
    counter.Unsaved = addStats(counter.Unsaved, {1, d.Added});
    const addedToFile saved = addToStatsFile(counter.Unsaved, statsFile);
    if (saved.Stats) {
        counter.State.Stats = *saved.Stats;
        counter.Unsaved = {};
    } else {
        counter.State.Stats = d.State.Stats;
    }
    return {true, d.RefreshDetails, saved.KeptAside};
}
