// Saving and restoring the clipboard, format by format.
#include "window/clipboardsave.h"

#include <cstring>

#include "engine/text/utf16.h"
#include "window/desktopapi.h"

namespace {

// The clipboard is held by another program for a moment now and then (a copy, a paste,
// a clipboard manager): opening it is tried for a while before giving up.
bool openClipboard(HWND owner) {
    return waitAnswering([&] { return procOpenClipboard(owner) != FALSE; }, 500);
}

// Formats whose data is no memory block: they cannot be copied into one and back.
bool isHandleFormat(UINT format) {
    switch (format) {
    case CF_BITMAP:
    case CF_METAFILEPICT:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_OWNERDISPLAY:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE:
        return true;
    default:
        // The GDI-object range holds handles; the private range belongs to its owner alone.
        return (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) ||
               (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST);
    }
}

// Formats that the system makes again from one that was kept.
bool remadeFrom(UINT format, const savedClipboard& saved) {
    // Only formats whose bytes were really copied count: a CF_DIB that could not be read is in
    // Lost, so it does not stand for a bitmap.
    auto kept = [&](UINT f) {
        for (const savedFormat& s : saved.Formats)
            if (s.Format == f) return true;
        return false;
    };
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
        return kept(CF_DIB) || kept(CF_DIBV5);
    default:
        return false;
    }
}

// Copies a clipboard handle's memory; empty for a null handle or a failed lock. The clipboard must
// still be open, and the handle stays the clipboard's, so it is unlocked but not freed.
std::optional<std::string> blockBytes(HANDLE data) {
    if (!data) return std::nullopt;
    const SIZE_T size = procGlobalSize(data);
    const void* memory = procGlobalLock(data);
    if (!memory) return std::nullopt;
    std::string bytes(static_cast<const char*>(memory), size);
    procGlobalUnlock(data);
    return bytes;
}

// Needs the clipboard open and already emptied by the caller.
bool putBlock(UINT format, const std::string& bytes) {
    // A movable block of zero bytes comes back discarded and cannot be locked, so empty data still
    // asks for one byte.
    HGLOBAL block = procGlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
    if (!block) return false;
    void* memory = procGlobalLock(block);
    if (!memory) {
        procGlobalFree(block);
        return false;
    }
    std::memcpy(memory, bytes.data(), bytes.size());
    procGlobalUnlock(block);
    // On success the system owns the block, and freeing it here would corrupt the clipboard; only
    // a refused block is still ours.
    if (procSetClipboardData(format, block)) return true;
    procGlobalFree(block);
    return false;
}

}  // namespace

// Empty only when the clipboard could not be opened; a format that could not be copied is listed
// in Lost instead.
std::optional<savedClipboard> saveClipboard(HWND owner) {
    if (!openClipboard(owner)) return std::nullopt;
    savedClipboard saved;
    std::vector<UINT> handles;
    for (UINT format = procEnumClipboardFormats(0); format; format = procEnumClipboardFormats(format)) {
        if (isHandleFormat(format)) {
            // Judged after the loop, because the format it can be remade from may come later:
            // CF_BITMAP listed before CF_DIB would otherwise count as lost.
            handles.push_back(format);
            continue;
        }
        if (std::optional<std::string> bytes = blockBytes(procGetClipboardData(format)))
            saved.Formats.push_back({format, std::move(*bytes)});
        else
            saved.Lost.push_back(format);
    }
    procCloseClipboard();
    for (UINT format : handles)
        if (!remadeFrom(format, saved)) saved.Lost.push_back(format);
    return saved;
}

// False also after a partial restore: the old contents are gone by then, and the formats that
// could be placed stay.
bool restoreClipboard(HWND owner, const savedClipboard& saved) {
    if (!openClipboard(owner)) return false;
    procEmptyClipboard();
    bool all = true;
    // putBlock stands before && so that one failure does not skip the formats after it.
    for (const savedFormat& f : saved.Formats) all = putBlock(f.Format, f.Bytes) && all;
    procCloseClipboard();
    return all;
}

std::optional<std::string> clipboardText(HWND owner) {
    if (!openClipboard(owner)) return std::nullopt;
    std::optional<std::string> bytes = blockBytes(procGetClipboardData(CF_UNICODETEXT));
    procCloseClipboard();
    if (!bytes) return std::nullopt;
    const auto* units = reinterpret_cast<const char16_t*>(bytes->data());
    // The block's size bounds the scan in case no terminating zero is there; 7 bytes give at most
    // 3 units.
    size_t n = 0;
    while (n < bytes->size() / 2 && units[n]) ++n;   // up to the terminating zero
    return utf16ToText(units, n);
}

std::string formatNames(const std::vector<UINT>& formats) {
    struct named {
        UINT Format;
        const char* Name;
    };
    static constexpr named standard[] = {
        {CF_BITMAP, "CF_BITMAP"}, {CF_METAFILEPICT, "CF_METAFILEPICT"}, {CF_PALETTE, "CF_PALETTE"},
        {CF_ENHMETAFILE, "CF_ENHMETAFILE"}, {CF_OWNERDISPLAY, "CF_OWNERDISPLAY"},
    };
    std::string out;
    for (UINT f : formats) {
        if (!out.empty()) out += ", ";
        std::string name;
        for (const named& n : standard)
            if (n.Format == f) name = n.Name;
        if (name.empty()) {
            wchar_t buffer[128] = {};
            const int len = procGetClipboardFormatNameW(f, buffer, 128);
            // Predefined formats have no registered name, so one missing from the table shows as
            // its number: CF_DIB gives "#8".
            name = len > 0 ? utf16ToText(reinterpret_cast<const char16_t*>(buffer), size_t(len)) : "#" + std::to_string(f);
        }
        out += name;
    }
    return out;
}
