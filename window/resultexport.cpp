// Copy and save of the trimmed result box. What worked is told in the notice line, so that
// the user need not close a box after every copy; what did not, in a message box.
#include "window/resultexport.h"

#include <string>

#include "window/clipboard.h"
#include "export/savefile.h"
#include "window/controls.h"
#include "window/state.h"
#include "window/win32api.h"

namespace {
constexpr const char* messageTitle = "Bukvaritsa";
}

void copyResult() {
    const copyOutcome outcome = copyTrimmedResult(getWindowText(hText2), copyToClipboard);
    const char* message = copyMessage(outcome, languageKey(currentLang));
    if (outcome == copyOutcome::copied)
        setWindowText(hNotice, message);
    else
        messageBox(messageTitle, message);
}

void saveResult() {
    tellSaveOutcome(saveResultText(getWindowText(hText2), currentSaveEnvironment(), localNow(), languageKey(currentLang)));
}

void tellSaveOutcome(const saveOutcome& outcome) {
    if (!outcome.Path.empty())
        setWindowText(hNotice, outcome.Message);
    else
        messageBox(messageTitle, outcome.Message);
}
