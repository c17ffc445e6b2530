// The main window's procedure: commands, timers, the language switch and the colours.
#include <string>

#include "engine/pipeline.h"
#include "engine/text/textcase.h"
#include "window/controls.h"
#include "window/controltable.h"
#include "window/conversion.h"
#include "window/filecommands.h"
#include "window/keyboard.h"
#include "window/mainwindow.h"
#include "window/resultbox.h"
#include "window/resultexport.h"
#include "window/settingsview.h"
#include "window/state.h"
#include "window/statsview.h"
#include "window/texts.h"
#include "window/tray.h"
#include "window/waitcursor.h"
#include "window/win32api.h"

namespace {

void switchLanguage(uiLanguage language) {
    currentLang = language;
    settingsChanged();
    applyLanguage();
    setupMainMenu(mainWindow);
    updateNotice();
    if (!trimmedText(getWindowText(hText1)).empty())
        performTransliteration();
    else
        resetStatsLabel();
}

// The result becomes the source and the direction turns round: a quick way to check a
// text by converting it back, or to go on from the result.
void swapPanes() {
    const slowStep step;
    const std::string result = getWindowText(hText2);
    setComboSel(hDirection, getComboSel(hDirection) == 1 ? 0 : 1);
    updateNotice();
    updating = true;
    setWindowText(hText1, result);
    updating = false;
    performTransliteration();
}

void onCommand(WPARAM wParam) {
    const WORD id = LOWORD(wParam);
    const WORD code = hiword(wParam);
    switch (id) {
    case idText1:
        if (code == EN_CHANGE && !updating) performTransliteration();
        break;
    case idDirection:
    case idMode:
    case idDelimiter:
    case idRegister:
        if (code == CBN_SELCHANGE) {
            settingsChanged();
            updateNotice();
            performTransliteration();
        }
        break;
    case idText2:
        // The user's own edit: the next conversion must not trust what it wrote last.
        if (code == EN_CHANGE && !updating) resultBoxEdited();
        break;
    case idClear1:
        if (code == BN_CLICKED) {
            updating = true;
            setWindowText(hText1, "");
            clearResultBox();
            updating = false;
            resetStatsLabel();
        }
        break;
    case idClear2:
        // The statistics keep describing the source; a pending count finds no result.
        if (code == BN_CLICKED) clearResultBox();
        break;
    case idSwap:
        if (code == BN_CLICKED) swapPanes();
        break;
    case idCopy:
        if (code == BN_CLICKED) copyResult();
        break;
    case idSave:
        if (code == BN_CLICKED) saveResult();
        break;
    case idCustomDelimiter:
        if (code == EN_CHANGE && !updating) {
            settingsChanged();
            performTransliteration();
        }
        break;
    case idCustomMap:
        if (code != EN_CHANGE || updating) break;
        settingsChanged();
        // The scheme is parsed again only after a pause, not on every keystroke.
        if (modeFor(selectedValue(hMode, modeValues)).CustomText) restartTimer(timerCustomMap, 450);
        break;
    case idMenuFeatures:
        showProgramFeatures();
        break;
    case idMenuAbout:
        showAboutProgram();
        break;
    case idMenuRussian:
        switchLanguage(uiLanguage::Russian);
        break;
    case idMenuEnglish:
        switchLanguage(uiLanguage::English);
        break;
    case idMenuOpen:
        openWithDialog();
        break;
    case idMenuSaveAs:
        saveResultAsWithDialog();
        break;
    case idQuickSaveKey:
        saveResult();
        break;
    case idMenuExit:
        sendMessage(mainWindow, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

void onTimer(HWND hwnd, WPARAM id) {
    if (id == timerCustomMap) {
        procKillTimer(hwnd, timerCustomMap);
        if (modeFor(selectedValue(hMode, modeValues)).CustomText) performTransliteration();
        return;
    }
    if (id == timerSettings) {
        procKillTimer(hwnd, timerSettings);
        saveChangedSettings();
        return;
    }
    procKillTimer(hwnd, timerStats);
    maybeCountAllTime();
}

LRESULT onColour(UINT msg, WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    const controlColours c = coloursOf(msg, reinterpret_cast<HWND>(lParam));
    if (c.BkMode) procSetBkMode(dc, c.BkMode);
    procSetTextColor(dc, c.Text);
    return reinterpret_cast<LRESULT>(*c.Brush ? *c.Brush : hWindowBrush);
}

}  // namespace

LRESULT CALLBACK wndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Hotkeys, the notification area and the clipboard lent to a paste.
    if (LRESULT result; handleDesktopMessage(hwnd, msg, wParam, lParam, result)) return result;
    switch (msg) {
    case WM_CREATE:
        createControls(hwnd);
        setupMainMenu(hwnd);
        acceptDroppedFiles(hwnd);
        startDesktop(hwnd);
        return 0;
    case WM_DESTROY:
        stopDesktop(hwnd);
        saveSettingsAtExit();
        freeWindowIcons();
        procPostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        onCommand(wParam);
        return 0;
    case WM_TIMER:
        onTimer(hwnd, wParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            rememberFocus();
        } else if (HIWORD(wParam) == 0 && restoreFocus()) {
            return 0;   // not the window itself, as the default handling would
        }
        return procDefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        // Activated while minimised, the window gets the focus itself once it is restored.
        restoreFocus();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) layOutControls();
        return 0;
    case WM_GETMINMAXINFO:
        if (mainWindow == hwnd) limitWindowSize(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_DPICHANGED:
        changeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        // Moved, resized, maximised or restored: the placement to remember changed.
        settingsChanged();
        return procDefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_DROPFILES:
        openDroppedFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        return onColour(msg, wParam, lParam);
    default:
        return procDefWindowProcW(hwnd, msg, wParam, lParam);
    }
}
