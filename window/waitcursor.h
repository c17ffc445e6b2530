// The hourglass while the window works on something the user will notice.
#pragma once
#include <windows.h>

// While alive (and when busy is true), the pointer is the wait cursor; afterwards it is
// what it was. For steps that are always slow enough to notice (opening a file): the window
// answers no messages meanwhile, so the cursor stays as set.
class waitCursor {
public:
    explicit waitCursor(bool busy = true);
    ~waitCursor();
    waitCursor(const waitCursor&) = delete;
    waitCursor& operator=(const waitCursor&) = delete;

private:
    bool Set = false;
    HCURSOR Before = nullptr;
};

// How long a step runs before the wait cursor shows, in milliseconds: about the time
// after which a user notices that the window does not answer.
extern DWORD slowStepDelay;

// While alive, the pointer becomes the wait cursor once the step has run for
// slowStepDelay, and is given back when the step ends; a short step shows nothing. The
// window's thread is busy with the step, so a watch thread of its own sets the cursor on
// the window thread's input. Steps inside a step are part of it.
class slowStep {
public:
    slowStep();
    ~slowStep();
    slowStep(const slowStep&) = delete;
    slowStep& operator=(const slowStep&) = delete;

private:
    bool Outermost = false;
};

// Makes a paste into the edit box a slow step, the conversion it starts included.
void watchPastes(HWND edit);
