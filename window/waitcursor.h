// The hourglass while the window works on something the user will notice.
#pragma once
#include <windows.h>

// While alive (and when busy is true), the pointer is the wait cursor; afterwards it is
// what it was. For steps that may take longer than about a tenth of a second: the window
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
