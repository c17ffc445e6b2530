// Statistics labels and the all-time counter, as the window sees them.
#include "window/statsview.h"

#include "engine/pipeline.h"
#include "io/fileio.h"
#include "stats/alltimecount.h"
#include "stats/textstats.h"
#include "window/controls.h"
#include "window/state.h"
#include "window/texts.h"
#include "window/win32api.h"

namespace {

// The window's all-time counter: the totals shown and the last conversion counted.
allTimeCounter counter;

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

void startAllTimeCount(const allTimeStats& totals) { counter.State = {totals, {}}; }

const allTimeStats& allTimeTotals() { return counter.State.Stats; }

void setStatsText(const std::string& current, const std::string& alltime, const std::string& replacements) {
    if (hStatCurrent) setLabelText(hStatCurrent, current);
    if (hStatAllTime) setLabelText(hStatAllTime, alltime);
    if (hStatReplacements) setLabelText(hStatReplacements, replacements);
}

void updateStatsLabel(std::string_view value, const std::optional<reverseDetails>& details) {
    const statsTexts t =
        details ? buildStatsTexts(languageKey(currentLang), counter.State.Stats, value, *details)
                : buildStatsTexts(languageKey(currentLang), counter.State.Stats, value, selectedValue(hMode, modeValues), getWindowText(hCustomMap));
    setStatsText(t.Current, t.AllTime, t.Replacements);
}

void resetStatsLabel() {
    const statsTexts t = zeroStatsTexts(languageKey(currentLang), counter.State.Stats);
    setStatsText(t.Current, t.AllTime, t.Replacements);
}

void rememberConversion(std::string source, std::optional<reverseDetails> details) {
    ::rememberConversion(counter, std::move(source), std::move(details));
}

void maybeCountAllTime() {
    const std::string source = getWindowText(hText1);
    const std::string result = getWindowText(hText2);
    const std::string direction = selectedValue(hDirection, directionValues);
    const std::string mode = selectedValue(hMode, modeValues);
    const std::string delimiter = selectedValue(hDelimiter, delimiterValues);
    const std::string registerKey = selectedValue(hRegister, registerValues);
    const std::string customDelimiter = getWindowText(hCustomDelimiter);
    const std::string customMap = getWindowText(hCustomMap);

    const countedConversion c =
        countConversion(counter, {direction, mode, delimiter, registerKey, source, result, customDelimiter, customMap},
                        statsPath(appDataFolder()));
    if (!c.KeptAside.empty())
        setWindowText(hNotice, keptAsideNotice(utf8FromPath(pathFromUtf8(c.KeptAside).filename())));
    if (!c.Counted) return;
    updateStatsLabel(source, c.RefreshDetails);
}

void countOutsideConversion(const conversionRequest& request, const conversionResult& result) {
    const reverseDetails* details = result.Details ? &*result.Details : nullptr;
    const countedConversion c = countConversion(
        counter,
        {request.Direction, request.Mode, request.Delimiter, request.Register, request.SourceText, result.Text,
         request.CustomDelimiter, request.CustomMapText, details},
        statsPath(appDataFolder()));
    if (!c.Counted) return;
    // The panel keeps describing the source box; only the all-time line grows.
    if (hStatAllTime) setLabelText(hStatAllTime, zeroStatsTexts(languageKey(currentLang), counter.State.Stats).AllTime);
}
