// The File menu, its shortcuts and dropped files: a text file into the source box, in
// whatever encoding it came, and the result saved where the user chooses.
#include "window/filecommands.h"

#include <commdlg.h>

#include <optional>
#include <string_view>

#include "engine/text/decode.h"
#include "engine/text/unicode.h"
#include "engine/text/utf16.h"
#include "export/savefile.h"
#include "io/fileio.h"
#include "window/controls.h"
#include "window/conversion.h"
#include "window/state.h"
#include "window/resultexport.h"
#include "window/texts.h"
#include "window/waitcursor.h"
#include "window/win32api.h"

namespace {

constexpr const char* messageTitle = "Bukvaritsa";

// The dialogs and drops, looked up at their first use like the rest of Win32.
winLibrary comdlg32{L"comdlg32.dll", nullptr};
winLibrary shell32{L"shell32.dll", nullptr};
winProc<decltype(GetOpenFileNameW)> procGetOpenFileNameW{&comdlg32, "GetOpenFileNameW", nullptr};
winProc<decltype(GetSaveFileNameW)> procGetSaveFileNameW{&comdlg32, "GetSaveFileNameW", nullptr};
winProc<decltype(DragAcceptFiles)> procDragAcceptFiles{&shell32, "DragAcceptFiles", nullptr};
winProc<decltype(DragQueryFileW)> procDragQueryFileW{&shell32, "DragQueryFileW", nullptr};
winProc<decltype(DragFinish)> procDragFinish{&shell32, "DragFinish", nullptr};

std::wstring wideUnits(std::string_view text) {
    const std::u16string u = textToUtf16(text);
    return u.empty() ? std::wstring() : std::wstring(u.begin(), u.end() - 1);
}

std::string textOfUnits(const wchar_t* units) {
    return utf16ToText(reinterpret_cast<const char16_t*>(units), std::wstring_view(units).size());
}

// "Text files (*.txt)", "*.txt", "All files (*.*)", "*.*", each ended by a zero unit,
// and one more zero at the end.
std::wstring dialogFilter() {
    std::wstring filter;
    for (std::string_view part : {std::string_view(textFilesFilter()), std::string_view("*.txt"),
                                  std::string_view(allFilesFilter()), std::string_view("*.*")}) {
        filter += wideUnits(part);
        filter += L'\0';
    }
    filter += L'\0';
    return filter;
}

// An edit box shows only CR LF as a line break: a lone LF or CR becomes CR LF. It cannot
// hold a NUL character, which would end the text there: that becomes U+FFFD.
std::string textForSourceBox(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (ch == '\n') {
            out += "\r\n";
        } else if (ch == '\0') {
            appendUtf8(out, replacementChar);
        } else {
            out += ch;
        }
    }
    return out;
}

bool askYesNo(const std::string& question) {
    return procMessageBoxW(mainWindow, utf16Ptr(question), utf16Ptr(messageTitle), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

}  // namespace

bool openSourceFile(const std::string& path, unsigned long long limit) {
    const std::filesystem::path p = pathFromUtf8(path);
    const std::string name = utf8FromPath(p.filename());
    std::optional<waitCursor> busy(std::in_place);
    fileBytes file = readFileBytes(p, limit);
    if (file.TooBig) {
        busy.reset();
        messageBox(messageTitle, fileTooLargeMessage(name, file.Size, limit));
        return false;
    }
    if (!file.Err.empty()) {
        busy.reset();
        messageBox(messageTitle, openFailedMessage(path, file.Err));
        return false;
    }
    const textEncoding encoding = *resolveEncoding("auto", file.Data, true);
    if (hasNulCharacter(std::string_view(file.Data).substr(0, notTextProbeBytes), encoding)) {
        busy.reset();
        if (!askYesNo(notTextQuestion(name))) return false;
        busy.emplace();
    }

    textDecoder decoder;
    decoder.Encoding = encoding;
    std::string text = textForSourceBox(decodeBlock(decoder, file.Data, true));
    file.Data = std::string();
    // Written without the change notification's conversion; the one below runs once.
    updating = true;
    setWindowText(hText1, text);
    updating = false;
    performTransliteration();
    setWindowText(hNotice, openedFileNotice(name, encodingName(encoding), countCodePoints(text)));
    return true;
}

// What the open and save dialogs share: owner, filter, name buffer and title.
OPENFILENAMEW dialogFields(std::wstring& file, const std::wstring& filter, const wchar_t* title) {
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = mainWindow;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = DWORD(file.size());
    ofn.lpstrTitle = title;
    return ofn;
}

void openWithDialog() {
    std::wstring file(32768, L'\0');
    const std::wstring filter = dialogFilter();
    const utf16Text title = utf16Ptr(openDialogTitle());
    OPENFILENAMEW ofn = dialogFields(file, filter, title);
    // NOCHANGEDIR: the quick save may use the working directory; a dialog must not move it.
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!procGetOpenFileNameW(&ofn)) return;
    openSourceFile(textOfUnits(file.c_str()));
}

void saveResultAs(const std::string& path) {
    std::optional<waitCursor> busy(std::in_place);
    const saveOutcome saved = saveResultTextAs(getWindowText(hText2), path, languageKey(currentLang));
    busy.reset();
    tellSaveOutcome(saved);
}

void saveResultAsWithDialog() {
    const std::string result = getWindowText(hText2);
    if (!hasTextToSave(result)) {
        // Nothing to save: the same message as the quick save, before any dialog.
        messageBox(messageTitle, saveResultTextAs(result, "", languageKey(currentLang)).Message);
        return;
    }
    std::wstring file = wideUnits(saveFileName(localNow()));
    file.resize(32768, L'\0');
    const std::wstring filter = dialogFilter();
    const utf16Text title = utf16Ptr(saveAsDialogTitle());
    OPENFILENAMEW ofn = dialogFields(file, filter, title);
    ofn.lpstrDefExt = L"txt";
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!procGetSaveFileNameW(&ofn)) return;
    saveResultAs(textOfUnits(file.c_str()));
}

void openDroppedFiles(HDROP drop) {
    std::string path;
    if (procDragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
        const UINT length = procDragQueryFileW(drop, 0, nullptr, 0);
        std::wstring units(size_t(length) + 1, L'\0');
        procDragQueryFileW(drop, 0, units.data(), length + 1);
        path = textOfUnits(units.c_str());
    }
    // Released before any message box, so that the program the files came from is not held.
    procDragFinish(drop);
    if (!path.empty()) openSourceFile(path);
}

void acceptDroppedFiles(HWND hwnd) { procDragAcceptFiles(hwnd, TRUE); }
