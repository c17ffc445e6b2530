// wintool.exe: a console helper that tools/wine/wine_e2e.sh runs under Wine beside the real
// bukvaritsa.exe, for what the X side cannot see or do: where a control is on the
// screen, what a control or a message box says, exact Unicode typing (WM_CHAR) and the
// Windows clipboard. Output is UTF-8; a failure prints a reason and exits with 1.
//
// A window is named by its exact title, or by "class=<name>" (e.g.
// class=BukvaritsaNativeWindow). A control is named by its id; 0 is the window itself.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "desktop/hotkey.h"
#include "engine/text/utf16.h"

namespace {

void writeOut(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
}

std::string toText(const std::wstring& w) {
    return utf16ToText(reinterpret_cast<const char16_t*>(w.c_str()), w.size());
}

std::wstring toWide(const std::string& text) {
    std::u16string u = textToUtf16(text);
    if (!u.empty()) u.pop_back();
    return std::wstring(u.begin(), u.end());
}

int fail(const std::string& why) {
    DWORD written = 0;
    std::string line = "wintool: " + why + "\n";
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), DWORD(line.size()), &written, nullptr);
    return 1;
}

struct topSearch {
    std::wstring Class, Title;   // one of them is looked for
    HWND Visible = nullptr, Any = nullptr;
};

BOOL CALLBACK matchTop(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<topSearch*>(param);
    wchar_t buf[512] = {};
    if (!s->Class.empty()) {
        GetClassNameW(hwnd, buf, 512);
        if (s->Class != buf) return TRUE;
    } else {
        GetWindowTextW(hwnd, buf, 512);
        if (s->Title != buf) return TRUE;
    }
    if (!s->Any) s->Any = hwnd;
    if (IsWindowVisible(hwnd)) {
        s->Visible = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A top-level window by title or class, a visible one first: a drop-down list or a menu
// keeps hidden windows of the same class around.
HWND findTop(const std::wstring& name, bool visibleOnly = false) {
    topSearch s;
    if (name.rfind(L"class=", 0) == 0) {
        s.Class = name.substr(6);
    } else {
        s.Title = name;
    }
    EnumWindows(matchTop, reinterpret_cast<LPARAM>(&s));
    return s.Visible ? s.Visible : visibleOnly ? nullptr : s.Any;
}

HWND findControl(const std::wstring& window, const std::wstring& id) {
    HWND top = findTop(window);
    if (!top) return nullptr;
    // Another program's control may have no id of its own (notepad's edit box): "class=Edit".
    if (id.rfind(L"class=", 0) == 0) return FindWindowExW(top, nullptr, id.substr(6).c_str(), nullptr);
    const int n = _wtoi(id.c_str());
    return n == 0 ? top : GetDlgItem(top, n);
}

std::wstring windowText(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 10000, &length)) return L"";
    std::wstring buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                        10000, &copied);
    buffer.resize(std::wcslen(buffer.c_str()));
    return buffer;
}

std::string readFileBytes(const std::wstring& path, bool& ok) {
    ok = false;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return {};
    std::string data;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) data.append(buf, got);
    CloseHandle(f);
    ok = true;
    return data;
}

// What a keyboard gives a multi-line edit for a text: a line break is one Enter (CR).
std::wstring keystrokes(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        out += text[i] == L'\n' ? L'\r' : text[i];
    }
    return out;
}

// Units the edit gains for the keystrokes: Enter adds CR LF.
size_t unitsAdded(const std::wstring& keys) {
    return keys.size() + size_t(std::count(keys.begin(), keys.end(), L'\r'));
}

double nowMs() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return double(c.QuadPart) * 1000.0 / double(f.QuadPart);
}

// Posts WM_CHAR per unit, as the keyboard's messages arrive, then waits until the edit
// holds them all (posted messages are handled after any sent one, so waiting matters).
int typeText(HWND ctl, const std::wstring& text) {
    const std::wstring keys = keystrokes(text);
    const size_t before = windowText(ctl).size();
    for (wchar_t unit : keys) {
        if (!PostMessageW(ctl, WM_CHAR, unit, 1)) return fail("PostMessageW(WM_CHAR) failed");
    }
    const size_t want = before + unitsAdded(keys);
    for (int waited = 0; waited < 30000; waited += 20) {
        if (windowText(ctl).size() >= want) return 0;
        Sleep(20);
    }
    return fail("the control did not take all the typed text within 30 s");
}

// Sends WM_CHAR per unit at the end of the control's text and times each: the edit's
// EN_CHANGE reaches the program's window procedure inside the call, so a keystroke's
// time includes the whole conversion.
int typeTimed(HWND ctl, const std::wstring& text) {
    const std::wstring keys = keystrokes(text);
    DWORD_PTR length = 0, ignored = 0;
    SendMessageTimeoutW(ctl, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 60000, &length);
    SendMessageTimeoutW(ctl, EM_SETSEL, length, length, SMTO_ABORTIFHUNG, 60000, &ignored);
    std::vector<double> times;
    for (wchar_t unit : keys) {
        const double t0 = nowMs();
        DWORD_PTR r = 0;
        if (!SendMessageTimeoutW(ctl, WM_CHAR, unit, 1, SMTO_ABORTIFHUNG, 60000, &r)) return fail("WM_CHAR timed out");
        times.push_back(nowMs() - t0);
    }
    if (times.empty()) return fail("nothing to type");
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double t : times) sum += t;
    char line[160];
    std::snprintf(line, sizeof line, "keystrokes %zu mean %.2f ms median %.2f ms p95 %.2f ms max %.2f ms\n",
                  times.size(), sum / double(times.size()), sorted[sorted.size() / 2],
                  sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)], sorted.back());
    writeOut(line);
    return 0;
}

bool setClipboardText(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool ok = false;
    if (block) {
        if (void* p = GlobalLock(block)) {
            std::memcpy(p, text.c_str(), bytes);
            GlobalUnlock(block);
            ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        }
        if (!ok) GlobalFree(block);
    }
    CloseClipboard();
    return ok;
}

int getClipboardText() {
    if (!OpenClipboard(nullptr)) return fail("cannot open the clipboard");
    std::wstring text;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = p;
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (!found) return fail("no Unicode text on the clipboard");
    writeOut(toText(text));
    return 0;
}

BOOL CALLBACK listOne(HWND hwnd, LPARAM) {
    if (!IsWindowVisible(hwnd)) return TRUE;
    wchar_t cls[256] = {};
    GetClassNameW(hwnd, cls, 256);
    char handle[32];
    std::snprintf(handle, sizeof handle, "%p", static_cast<void*>(hwnd));
    writeOut(std::string(handle) + "\t" + toText(cls) + "\t" + toText(windowText(hwnd)) + "\n");
    return TRUE;
}

BOOL CALLBACK findOpenList(HWND hwnd, LPARAM found) {
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    if (IsWindowVisible(hwnd) && std::wcscmp(cls, L"ComboLBox") == 0) {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The screen point in the middle of entry index of the opened list of a drop-down list.
int openListItem(HWND combo, int index) {
    HWND list = nullptr;
    EnumWindows(findOpenList, reinterpret_cast<LPARAM>(&list));
    if (!list) return fail("no drop-down list is open");
    DWORD_PTR itemHeight = 0;
    SendMessageTimeoutW(combo, CB_GETITEMHEIGHT, 0, 0, SMTO_ABORTIFHUNG, 10000, &itemHeight);
    RECT r{};
    GetWindowRect(list, &r);
    POINT inside{0, 0};
    ClientToScreen(list, &inside);   // past the list's border
    char line[64];
    std::snprintf(line, sizeof line, "%ld %ld\n", (r.left + r.right) / 2,
                  inside.y + long(itemHeight) * index + long(itemHeight) / 2);
    writeOut(line);
    return 0;
}

// A window that ignores WM_CLOSE, as a copy of the program would that hangs or waits for
// the user: it stays until the given time is up or the process is ended.
LRESULT CALLBACK stubbornProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) return 0;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int stubbornWindow(const std::wstring& className, int seconds) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = stubbornProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className.c_str();
    if (!RegisterClassExW(&wc)) return fail("RegisterClassExW failed");
    HWND w = CreateWindowExW(0, className.c_str(), L"wintool: refuses to close", WS_OVERLAPPEDWINDOW, 10, 10, 300,
                             100, nullptr, nullptr, wc.hInstance, nullptr);
    if (!w) return fail("CreateWindowExW failed");
    ShowWindow(w, SW_SHOWNOACTIVATE);
    const DWORD end = GetTickCount() + DWORD(seconds) * 1000;
    while (GetTickCount() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    return 0;
}

int usage() {
    return fail(
        "usage: wintool <command> ...\n"
        "  wait <window> [seconds]        until the window exists and is visible\n"
        "  gone <window> [seconds]        until no such window is visible\n"
        "  rect <window> <id>             screen rectangle: x y w h\n"
        "  menubar <window>               screen point in the middle of the menu bar's left end: x y\n"
        "  gettext <window> <id>          the control's text\n"
        "  sel <window> <id>              a drop-down list's selected index\n"
        "  item <window> <id> <index>     screen point of an entry of the opened list: x y\n"
        "  type <window> <id> <text>      post WM_CHAR for each unit (LF types Enter)\n"
        "  typefile <window> <id> <file>  the same with a UTF-8 file's text\n"
        "  typetimed <window> <id> <file> send WM_CHAR per unit at the text's end and report the times\n"
        "  pastetimed <window> <id> <file> put the file's text on the clipboard, send WM_PASTE, report the time\n"
        "  settimed <window> <id> <file>  send WM_SETTEXT with the file's text, report the time\n"
        "  select <window> <id> <from> <to> select units from..to of an edit box (to -1: the end)\n"
        "  changed <window> <id> <seconds> wait until the control's text changes; print when, in Unix ms\n"
        "  command <window> <id>          post WM_COMMAND with the id, as a menu item would\n"
        "  holdkey <keys>                 hold a global hotkey (\"Ctrl+Shift+F12\") until standard input ends\n"
        "  foreground                     the title of the window in front (Windows' own view)\n"
        "  list                           visible top-level windows: handle, class, title\n"
        "  getclip | setclip <text>       the clipboard's Unicode text\n"
        "  close <window>                 post WM_CLOSE\n"
        "  hold <file>                    keep the file open without sharing until standard input ends\n"
        "  stubborn <class> <seconds>     show a window of that class that ignores WM_CLOSE\n"
        "  maximize <window>              maximise the window");
}

// Holds a file open without sharing it, as an editor that locks its file does, until
// standard input ends; "held" on standard output says that it is open.
int holdFile(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return fail("cannot open " + toText(path));
    writeOut("held\n");
    char buffer[64];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
    CloseHandle(h);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // The program's windows measured in real pixels at any scale, as a screenshot has them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc < 2) return usage();
    const std::wstring cmd = argv[1];
    auto arg = [&](int i) { return i < argc ? std::wstring(argv[i]) : std::wstring(); };
    auto need = [&](int n) { return argc >= n; };

    if (cmd == L"list") {
        EnumWindows(listOne, 0);
        return 0;
    }
    if (cmd == L"getclip") return getClipboardText();
    if (cmd == L"foreground") {
        writeOut(toText(windowText(GetForegroundWindow())) + "\n");
        return 0;
    }
    if (cmd == L"hold" && need(3)) return holdFile(arg(2));
    if (cmd == L"setclip" && need(3)) return setClipboardText(arg(2)) ? 0 : fail("cannot set the clipboard");
    if ((cmd == L"wait" || cmd == L"gone") && need(3)) {
        const int seconds = argc > 3 ? _wtoi(argv[3]) : 30;
        for (int waited = 0; waited <= seconds * 1000; waited += 50) {
            HWND w = findTop(arg(2), true);
            if (cmd == L"wait" ? w != nullptr : w == nullptr) return 0;
            Sleep(50);
        }
        return fail((cmd == L"wait" ? "no visible window " : "still there: ") + toText(arg(2)));
    }
    if (cmd == L"holdkey" && need(3)) {
        const std::optional<hotkey> key = parseHotkey(toText(arg(2)));
        if (!key) return fail("no such key: " + toText(arg(2)));
        if (!RegisterHotKey(nullptr, 1, key->Modifiers, key->Key)) return fail("the key is taken already");
        writeOut("held\n");
        char buffer[64];
        DWORD got = 0;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got > 0) {
        }
        UnregisterHotKey(nullptr, 1);
        return 0;
    }
    if (cmd == L"command" && need(4)) {
        HWND w = findTop(arg(2));
        if (!w) return fail("no window " + toText(arg(2)));
        return PostMessageW(w, WM_COMMAND, _wtoi(argv[3]), 0) ? 0 : fail("PostMessageW(WM_COMMAND) failed");
    }
    if (cmd == L"stubborn" && need(4)) return stubbornWindow(arg(2), _wtoi(argv[3]));
    if (cmd == L"close" && need(3)) {
        HWND w = findTop(arg(2));
        if (!w) return fail("no window " + toText(arg(2)));
        return PostMessageW(w, WM_CLOSE, 0, 0) ? 0 : fail("PostMessageW(WM_CLOSE) failed");
    }
    if (cmd == L"maximize" && need(3)) {
        HWND w = findTop(arg(2));
        if (!w) return fail("no window " + toText(arg(2)));
        ShowWindow(w, SW_MAXIMIZE);
        return 0;
    }
    if (cmd == L"menubar" && need(3)) {
        HWND w = findTop(arg(2));
        if (!w) return fail("no window " + toText(arg(2)));
        POINT origin{0, 0};
        ClientToScreen(w, &origin);
        char line[64];
        std::snprintf(line, sizeof line, "%ld %ld\n", origin.x, origin.y - GetSystemMetrics(SM_CYMENU) / 2);
        writeOut(line);
        return 0;
    }
    if (!need(4)) return usage();
    HWND ctl = findControl(arg(2), arg(3));
    if (!ctl) return fail("no control " + toText(arg(3)) + " in window " + toText(arg(2)));

    if (cmd == L"rect") {
        RECT r{};
        GetWindowRect(ctl, &r);
        char line[96];
        std::snprintf(line, sizeof line, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        writeOut(line);
        return 0;
    }
    if (cmd == L"gettext") {
        writeOut(toText(windowText(ctl)));
        return 0;
    }
    if (cmd == L"sel") {
        DWORD_PTR sel = 0;
        SendMessageTimeoutW(ctl, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 10000, &sel);
        writeOut(std::to_string(static_cast<long long>(static_cast<LRESULT>(sel))) + "\n");
        return 0;
    }
    if (cmd == L"type" && need(5)) return typeText(ctl, arg(4));
    if (cmd == L"select" && need(6)) {
        DWORD_PTR r = 0;
        SendMessageTimeoutW(ctl, EM_SETSEL, _wtoi(argv[4]), _wtoi(argv[5]), SMTO_ABORTIFHUNG, 10000, &r);
        return 0;
    }
    if (cmd == L"changed" && need(5)) {
        // The system clock in Unix milliseconds, so that a script can set it beside date +%s%3N.
        auto unixMs = [] {
            FILETIME ft;
            GetSystemTimePreciseAsFileTime(&ft);
            const unsigned long long t = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
            return (t - 116444736000000000ULL) / 10000;
        };
        const std::wstring before = windowText(ctl);
        writeOut("ready\n");
        const double end = nowMs() + 1000.0 * _wtoi(argv[4]);
        while (nowMs() < end) {
            if (windowText(ctl) != before) {
                writeOut(std::to_string(unixMs()) + "\n");
                return 0;
            }
            Sleep(1);
        }
        return fail("the text did not change");
    }
    if (cmd == L"item" && need(5)) return openListItem(ctl, _wtoi(argv[4]));
    if ((cmd == L"typefile" || cmd == L"typetimed" || cmd == L"pastetimed" || cmd == L"settimed") && need(5)) {
        bool ok = false;
        const std::string bytes = readFileBytes(arg(4), ok);
        if (!ok) return fail("cannot read " + toText(arg(4)));
        const std::wstring text = toWide(bytes);
        if (cmd == L"typefile") return typeText(ctl, text);
        if (cmd == L"typetimed") return typeTimed(ctl, text);
        if (cmd == L"settimed") {
            // WM_SETTEXT alone: what the edit box itself costs for a text, with no
            // notification to the program (a multi-line edit sends none for it).
            const double t0 = nowMs();
            DWORD_PTR r = 0;
            if (!SendMessageTimeoutW(ctl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                     600000, &r)) {
                return fail("WM_SETTEXT timed out");
            }
            char line[96];
            std::snprintf(line, sizeof line, "WM_SETTEXT of %zu units %.1f ms\n", text.size(), nowMs() - t0);
            writeOut(line);
            return 0;
        }
        if (!setClipboardText(text)) return fail("cannot set the clipboard");
        const double t0 = nowMs();
        DWORD_PTR r = 0;
        if (!SendMessageTimeoutW(ctl, WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, 600000, &r)) return fail("WM_PASTE timed out");
        char line[96];
        std::snprintf(line, sizeof line, "paste of %zu units %.1f ms\n", text.size(), nowMs() - t0);
        writeOut(line);
        return 0;
    }
    return usage();
}
