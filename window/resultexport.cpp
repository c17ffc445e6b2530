// Copy and save of the trimmed result box, with the message that tells the user how it went.
#include "window/resultexport.h"

#include <string>

#include "window/clipboard.h"
#include "export/savefile.h"
#include "window/controls.h"
#include "window/mainwindow.h"
#include "window/win32api.h"

namespace {
constexpr const char* messageTitle = "Bukvaritsa";
}

void copyResult() {
    messageBox(messageTitle, copyResultText(getWindowText(hText2), currentLang, copyToClipboard));
}

void saveResult() {
    const saveOutcome outcome = saveResultText(getWindowText(hText2), currentSaveEnvironment(), localNow());
    messageBox(messageTitle, outcome.Message);
}
