// The hourglass while the window works on something the user will notice.
#include "window/waitcursor.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "window/win32api.h"

namespace {
winProc<decltype(SetCursor)> procSetCursor{&user32, "SetCursor", nullptr};
winProc<decltype(AttachThreadInput)> procAttachThreadInput{&user32, "AttachThreadInput", nullptr};
winProc<decltype(CallWindowProcW)> procCallWindowProcW{&user32, "CallWindowProcW", nullptr};
winProc<decltype(SetWindowLongPtrW)> procSetWindowLongPtrW{&user32, "SetWindowLongPtrW", nullptr};
winProc<decltype(GetCurrentThreadId)> procGetCurrentThreadId{&kernel32, "GetCurrentThreadId", nullptr};

// The watch: one thread for the process, waiting for a step to outlast its delay.
struct stepWatch {
    std::mutex Lock;
    std::condition_variable Changed;
    bool Running = false;                               // a step is being watched
    unsigned Serial = 0;                                // which step
    std::chrono::steady_clock::time_point Due;          // when its cursor shows
    DWORD StepThread = 0;                               // the window thread
    DWORD WatchThread = 0;
    bool Shown = false;                                 // the wait cursor is up
    bool Attached = false;                              // this thread shares the window thread's input
    HCURSOR Before = nullptr;
    int Depth = 0;                                      // steps inside steps
    bool Started = false;
};

stepWatch watch;

void watchSteps() {
    std::unique_lock<std::mutex> hold(watch.Lock);
    watch.WatchThread = procGetCurrentThreadId();
    for (;;) {
        watch.Changed.wait(hold, [] { return watch.Running && !watch.Shown; });
        const unsigned step = watch.Serial;
        if (watch.Changed.wait_until(hold, watch.Due, [step] { return !watch.Running || watch.Serial != step; }))
            continue;
        // The cursor belongs to a thread's input; sharing the window thread's, this thread
        // sets it there. The step's end gives the old cursor back and ends the sharing.
        if (procAttachThreadInput(watch.WatchThread, watch.StepThread, TRUE)) {
            watch.Attached = true;
            watch.Before = procSetCursor(procLoadCursorW(nullptr, IDC_WAIT));
            watch.Shown = true;
        } else {
            watch.Running = false;   // nothing to show on this system
        }
    }
}

void startWatch() {
    if (watch.Started) return;
    watch.Started = true;
    std::thread(watchSteps).detach();
}

WNDPROC editProc = nullptr;

LRESULT CALLBACK pasteWatcher(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PASTE) {
        const slowStep step;
        return procCallWindowProcW(editProc, hwnd, msg, wParam, lParam);
    }
    return procCallWindowProcW(editProc, hwnd, msg, wParam, lParam);
}

}  // namespace

DWORD slowStepDelay = 100;

waitCursor::waitCursor(bool busy) : Set(busy) {
    if (Set) Before = procSetCursor(procLoadCursorW(nullptr, IDC_WAIT));
}

waitCursor::~waitCursor() {
    if (Set) procSetCursor(Before);
}

slowStep::slowStep() {
    startWatch();
    std::lock_guard<std::mutex> hold(watch.Lock);
    if (watch.Depth++ > 0) return;
    Outermost = true;
    watch.StepThread = procGetCurrentThreadId();
    watch.Shown = false;
    watch.Attached = false;
    if (slowStepDelay == 0) {
        // No delay: the cursor shows at once, from this thread.
        watch.Before = procSetCursor(procLoadCursorW(nullptr, IDC_WAIT));
        watch.Shown = true;
        return;
    }
    watch.Due = std::chrono::steady_clock::now() + std::chrono::milliseconds(slowStepDelay);
    watch.Running = true;
    ++watch.Serial;
    watch.Changed.notify_all();
}

slowStep::~slowStep() {
    std::lock_guard<std::mutex> hold(watch.Lock);
    --watch.Depth;
    if (!Outermost) return;
    watch.Running = false;
    if (watch.Shown) {
        procSetCursor(watch.Before);
        if (watch.Attached) procAttachThreadInput(watch.WatchThread, watch.StepThread, FALSE);
        watch.Shown = false;
        watch.Attached = false;
    }
    watch.Changed.notify_all();
}

void watchPastes(HWND edit) {
    if (!edit) return;
    const auto before = reinterpret_cast<WNDPROC>(
        procSetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pasteWatcher)));
    // Every new window's source box is an edit box of the same class procedure.
    if (before != pasteWatcher) editProc = before;
}
