// The main window's procedure: commands, timers, the language switch and the colours.
#include <string>

#include "engine/pipeline.h"
#include "engine/textcase.h"
#include "window/filecommands.h"
#include "window/keyboard.h"
#include "window/mainwindow.h"
#include "window/resultbox.h"
#include "window/resultexport.h"
#include "window/statsview.h"
#include "window/texts.h"
#include "window/win32api.h"

namespace {

constexpr int TRANSPARENT_BK = TRANSPARENT;   // 1
constexpr int OPAQUE_BK = OPAQUE;             // 2

constexpr COLORREF editText = 0x00342F2A;     /* RGB(42, 47, 52) */
constexpr COLORREF accentText = 0x00548719;   /* RGB(25, 135, 84) */
constexpr COLORREF headerText = 0x003F433E;   /* RGB(62, 67, 63) */
constexpr COLORREF settingText = 0x00321F18;  /* RGB(24, 31, 50) */
constexpr COLORREF buttonText = 0x00556516;   /* RGB(22, 101, 85) */

void restartTimer(UINT_PTR id, UINT ms) {
    procKillTimer(mainWindow, id);
    procSetTimer(mainWindow, id, ms, nullptr);
}

void switchLanguage(const char* code) {
    currentLang = code;
    applyLanguage();
    updateNotice();
    if (!trimmedText(getWindowText(hText1)).empty())
        performTransliteration();
    else
        resetStatsLabel();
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
    case idCopy:
        if (code == BN_CLICKED) copyResult();
        break;
    case idSave:
        if (code == BN_CLICKED) saveResult();
        break;
    case idCustomDelimiter:
        if (code == EN_CHANGE && !updating) performTransliteration();
        break;
    case idCustomMap:
        // The scheme is parsed again only after a pause, not on every keystroke.
        if (code == EN_CHANGE && !updating && selectedValue(hMode, modeValues) == "custom")
            restartTimer(timerCustomMap, 450);
        break;
    case idMenuFeatures:
        showProgramFeatures();
        break;
    case idMenuAbout:
        showAboutProgram();
        break;
    case idMenuRussian:
        switchLanguage("ru");
        break;
    case idMenuEnglish:
        switchLanguage("en");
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
        if (selectedValue(hMode, modeValues) == "custom") performTransliteration();
        return;
    }
    procKillTimer(hwnd, timerStats);
    maybeCountAllTime();
}

HBRUSH orBrush(HBRUSH first, HBRUSH fallback) { return first ? first : fallback; }

LRESULT onColour(UINT msg, WPARAM wParam, LPARAM lParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    HBRUSH brush = nullptr;
    switch (msg) {
    case WM_CTLCOLOREDIT:
        procSetBkMode(dc, OPAQUE_BK);
        procSetTextColor(dc, editText);
        brush = hWhiteBrush;
        break;
    case WM_CTLCOLORLISTBOX:
        procSetBkMode(dc, OPAQUE_BK);
        procSetTextColor(dc, accentText);
        brush = orBrush(hSelectBrush, hWhiteBrush);
        break;
    case WM_CTLCOLORBTN:
        if (control == hGroupSettings) {
            procSetBkMode(dc, TRANSPARENT_BK);
            brush = orBrush(hPanelBrush, hWindowBrush);
        } else if (control == hGroupStats) {
            procSetBkMode(dc, TRANSPARENT_BK);
            brush = orBrush(hStatsBrush, hWindowBrush);
        } else if (control == hGroupSource || control == hGroupResult) {
            procSetBkMode(dc, TRANSPARENT_BK);
            brush = hWindowBrush;
        } else {
            brush = hWindowBrush;   // the push buttons keep their background mode
        }
        procSetTextColor(dc, buttonText);
        break;
    default:   // WM_CTLCOLORSTATIC
        procSetBkMode(dc, TRANSPARENT_BK);
        if (control == hTitle || control == hEdition) {
            procSetTextColor(dc, accentText);
            brush = hWindowBrush;
        } else if (control == hSubtitle || control == hHint) {
            procSetTextColor(dc, headerText);
            brush = hWindowBrush;
        } else if (control == hLblDirection || control == hLblMode || control == hLblDelimiter ||
                   control == hLblCustomDelimiter || control == hLblRegister || control == hLblCustomMap ||
                   control == hNotice) {
            procSetTextColor(dc, settingText);
            brush = hPanelBrush;
        } else if (control == hStatCurrent || control == hStatAllTime || control == hStatReplacements) {
            procSetTextColor(dc, accentText);
            brush = hStatsBrush;
        } else {
            procSetTextColor(dc, editText);
            brush = hWindowBrush;
        }
        break;
    }
    return reinterpret_cast<LRESULT>(brush);
}

}  // namespace

void performTransliteration() {
    conversionRequest request;
    request.SourceText = getWindowText(hText1);
    if (request.SourceText.empty()) {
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
    rememberConversion(std::move(request.SourceText), std::move(result.Details));
    restartTimer(timerStats, 700);
}

LRESULT CALLBACK wndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        createControls(hwnd);
        setupMainMenu(hwnd);
        acceptDroppedFiles(hwnd);
        return 0;
    case WM_DESTROY:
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
