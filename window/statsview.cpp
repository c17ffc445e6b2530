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
// Counts that could not reach stats.json yet (its lock was busy, or the write failed).
allTimeStats unsavedCounts;

}  // namespace

namespace {

// A label is written only when its text changes: each write makes it lay out and paint
// again, and most keystrokes leave at least the breakdown as it was. The label itself is
// asked, so that nothing else that wrote it can leave it behind.
void setLabelText(HWND label, std::string_view text) {
    const std::u16string units = utf16Slice(text);   // terminating zero included
    const size_t n = size_t(sendMessage(label, WM_GETTEXTLENGTH, 0, 0));
    if (!units.empty() && n + 1 == units.size()) {
        std::u16string shown(n + 1, u'\0');
        sendMessage(label, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(shown.data()));
        if (shown == units) return;
    }
    procSetWindowTextW(label, reinterpret_cast<const wchar_t*>(units.empty() ? nullptr : units.c_str()));
}

}  // namespace

void setStatsText(const std::string& current, const std::string& alltime, const std::string& replacements) {
    if (hStatCurrent) setLabelText(hStatCurrent, current);
    if (hStatAllTime) setLabelText(hStatAllTime, alltime);
    if (hStatReplacements) setLabelText(hStatReplacements, replacements);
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

void rememberConversion(std::string source, std::optional<reverseDetails> details) {
    lastDetailsSource = details ? std::move(source) : std::string();
    lastDetails = std::move(details);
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
    lastSignature = d.State.LastSignature;
    // Another copy of the program may have counted since; the file has the sum of all.
    unsavedCounts = addStats(unsavedCounts, {1, d.Added});
    const addedToFile saved = addToStatsFile(unsavedCounts, statsPath(appDataFolder()));
    if (saved.Stats) {
        stats = *saved.Stats;
        unsavedCounts = {};
    } else {
        stats = d.State.Stats;   // shown grown; the increment waits for the next count
    }
    updateStatsLabel(source, d.RefreshDetails);
}
