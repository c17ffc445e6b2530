// The window half of a conversion.
#include "window/conversion.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/pipeline.h"
#include "window/controls.h"
#include "window/state.h"
#include "window/resultbox.h"
#include "window/statsview.h"
#include "window/waitcursor.h"
#include "window/win32api.h"

// Gathers the source text and settings into one request, converts it, then passes the outcome to
// the result box, the statistics and the remembered conversion. An empty source resets these
// instead and returns before the settings are read or the timer restarted.
void performTransliteration() {
    // Reading, converting and showing a large text can take the window seconds under Wine.
    const slowStep step;
    conversionRequest request;
    request.SourceText = getWindowText(hText1);
    if (request.SourceText.empty()) {
        // Marks the change to the box as the program's own while it is being cleared.
        updating = true;
        clearResultBox();
        updating = false;
        rememberConversion({}, std::nullopt);
        resetStatsLabel();
        return;
    }
    request.Mode = selectedValue(hMode, modeValues);
    request.Direction = selectedValue(hDirection, directionValues);
    request.Delimiter = selectedValue(hDelimiter, delimiterValues);
    request.Register = selectedValue(hRegister, registerValues);
    request.CustomDelimiter = getWindowText(hCustomDelimiter);
    request.CustomMapText = getWindowText(hCustomMap);

    conversionResult result = convertText(request);
    writeResultBox(std::move(result.Text));
    updateStatsLabel(request.SourceText, result.Details);
    // Comes last because it moves away the source text and details that updateStatsLabel reads.
    rememberConversion(std::move(request.SourceText), std::move(result.Details));
    restartTimer(timerStats, 700);
}
