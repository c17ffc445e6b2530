// open_timing.exe: how long the window takes to show a file, and to convert it again in
// another mode, for choosing the largest file it opens and when it shows the wait cursor.
// Run by tools/measure/measure_open_time.sh under Wine in a virtual display; prints one line per
// file: its size in bytes, the open time and the conversion time in milliseconds.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/pipeline.h"
#include "engine/text/utf16.h"
#include "window/filecommands.h"
#include "window/conversion.h"
#include "window/mainwindow.h"
#include "window/state.h"
#include "window/win32api.h"

namespace {

// Everything the window has to do now, painting included; timers are not waited for.
void settle() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_TIMER) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    UpdateWindow(mainWindow);
}

double millisecondsSince(LARGE_INTEGER start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (!createMainWindow(true)) return 1;
    settle();
    for (int i = 1; i < argc; ++i) {
        const std::wstring wide = argv[i];
        const std::string path = utf16ToText(reinterpret_cast<const char16_t*>(wide.c_str()), wide.size());
        const auto bytes = std::filesystem::file_size(std::filesystem::path(wide));

        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        // No limit here: the limit is what this measures for.
        if (!openSourceFile(path, ~0ull)) return 1;
        settle();
        const double openMs = millisecondsSince(start);

        // Another mode: the same text converted again, as after a change of setting.
        QueryPerformanceCounter(&start);
        sendMessage(hMode, CB_SETCURSEL, 1, 0);
        performTransliteration();
        settle();
        const double convertMs = millisecondsSince(start);
        sendMessage(hMode, CB_SETCURSEL, 0, 0);

        std::printf("%llu %.0f %.0f\n", static_cast<unsigned long long>(bytes), openMs, convertMs);
        std::fflush(stdout);
    }
    DestroyWindow(mainWindow);
    return 0;
}
