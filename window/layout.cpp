// The window's sizes, in one place.
#include "window/layout.h"

#include "window/mainwindow.h"
#include "window/win32api.h"

SIZE mainWindowSize() { return {1220, 790}; }

layoutBox placed(const layoutBox& box) { return box; }

void createFonts() {
    hFont = createFont(-16, FW_NORMAL);
    hBoldFont = createFont(-17, FW_BOLD);
    hTitleFont = createFont(-34, FW_BOLD);
}

int droppedListExtraWidth() {
    return 8 + 2 * procGetSystemMetrics(SM_CXEDGE) + procGetSystemMetrics(SM_CXVSCROLL);
}
