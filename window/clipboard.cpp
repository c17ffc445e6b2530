// Copying a text to the Windows clipboard as Unicode text.
#include "window/clipboard.h"

#include <cstring>
#include <string>

#include "window/state.h"
#include "window/win32api.h"

bool copyToClipboard(std::string_view text) {
    if (!procOpenClipboard(mainWindow)) return false;   // not opened, so not closed either
    procEmptyClipboard();
    const std::u16string data = utf16Slice(text);   // terminating zero included
    const size_t bytes = 2 * data.size();
    HGLOBAL block = procGlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) {
        procCloseClipboard();
        return false;
    }
    void* memory = procGlobalLock(block);
    if (!memory) {
        // Nobody else will ever own this block: free it rather than leak it.
        procGlobalFree(block);
        procCloseClipboard();
        return false;
    }
    std::memcpy(memory, data.data(), bytes);
    procGlobalUnlock(block);
    const bool placed = procSetClipboardData(CF_UNICODETEXT, block) != nullptr;
    // After a successful SetClipboardData the block belongs to the clipboard.
    if (!placed) procGlobalFree(block);
    procCloseClipboard();
    return placed;
}
