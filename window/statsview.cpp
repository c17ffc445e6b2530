// Statistics labels and the all-time counter, as the window sees them.
#include "window/statsview.h"

#include "engine/pipeline.h"
#include "export/savefile.h"
#include "stats/counter.h"
#include "stats/textstats.h"
#include "window/mainwindow.h"
#include "window/win32api.h"

namespace {

// The last conversion's reverse details and the source they belong to.
std::optional<reverseDetails> lastDetails;
std::string lastDetailsSource;

}  // namespace

void setStatsText(const std::string& current, const std::string& alltime, const std::string& replacements) {
    if (hStatCurrent) setWindowText(hStatCurrent, current);
    if (hStatAllTime) setWindowText(hStatAllTime, alltime);
    if (hStatReplacements) setWindowText(hStatReplacements, replacements);
}

void updateStatsLabel(std::string_view value, const std::optional<reverseDetails>& details) {
    const statsTexts t =
        details ? buildStatsTexts(currentLang, stats, value, *details)
                : buildStatsTexts(currentLang, stats, value, selectedValue(hMode, modeValues), getWindowText(hCustomMap));
    setStatsText(t.Current, t.AllTime, t.Replacements);
}

void resetStatsLabel() {
    const statsTexts t = zeroStatsTexts(currentLang, stats);
    setStatsText(t.Current, t.AllTime, t.Replacements);
}

void rememberConversion(std::string_view source, const std::optional<reverseDetails>& details) {
    lastDetails = details;
    lastDetailsSource = details ? std::string(source) : std::string();
}

std::string appDataFolder() { return environmentValue("APPDATA"); }

void maybeCountAllTime() {
    const std::string source = getWindowText(hText1);
    const std::string result = getWindowText(hText2);
    const std::string direction = selectedValue(hDirection, directionValues);
    const std::string mode = selectedValue(hMode, modeValues);
    const std::string delimiter = selectedValue(hDelimiter, delimiterValues);
    const std::string registerKey = selectedValue(hRegister, registerValues);
    const std::string customDelimiter = getWindowText(hCustomDelimiter);
    const std::string customMap = getWindowText(hCustomMap);

    countRequest request{direction, mode, delimiter, registerKey, source, result, customDelimiter, customMap};
    // The reverse conversion already told us what it replaced; the counter runs it again
    // only when the source has changed since (which no path through the window does).
    if (direction == "reverse" && lastDetails && lastDetailsSource == source) request.Details = &*lastDetails;

    const countDecision d = decideAllTimeCount(request, counterState{stats, lastSignature});
    if (!d.Count) return;
    stats = d.State.Stats;
    lastSignature = d.State.LastSignature;
    saveStats(stats, appDataFolder());   // a failed write keeps the totals in memory
    updateStatsLabel(source, d.RefreshDetails);
}
