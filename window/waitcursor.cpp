// The hourglass while the window works on something the user will notice.
#include "window/waitcursor.h"

#include "window/win32api.h"

namespace {
winProc<decltype(SetCursor)> procSetCursor{&user32, "SetCursor", nullptr};
}  // namespace

waitCursor::waitCursor(bool busy) : Set(busy) {
    if (Set) Before = procSetCursor(procLoadCursorW(nullptr, IDC_WAIT));
}

waitCursor::~waitCursor() {
    if (Set) procSetCursor(Before);
}
