// Finding a mode's row by its key.
#include "engine/schemes/modes.h"

const modeRecord* findMode(std::string_view mode) {
    for (const modeRecord& m : modeTable)
        if (m.Mode == mode) return &m;
    return nullptr;
}

const modeRecord& modeFor(std::string_view mode) {
    const modeRecord* m = findMode(mode);
    return m ? *m : unlistedMode;
}

size_t modeIndex(const modeRecord& m) {
    const modeRecord* first = modeTable;
    return &m >= first && &m < first + modeCount ? size_t(&m - first) : modeCount;
}

std::span<const modeRecord> contextSchemes() {
    // The rows with context tables follow the nine; rows after them have none.
    size_t first = 0;
    while (first < modeCount && !modeTable[first].ContextTables) ++first;
    size_t end = first;
    while (end < modeCount && modeTable[end].ContextTables) ++end;
    return std::span<const modeRecord>(modeTable).subspan(first, end - first);
}

const modeRecord* findContextScheme(std::string_view mode) {
    const modeRecord* m = findMode(mode);
    return m && m->ContextTables ? m : nullptr;
}
