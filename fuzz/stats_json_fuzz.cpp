// The stats.json reader with arbitrary bytes: it must give a record or nothing, never
// crash, and a record it gives must survive being written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stats/counter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<allTimeStats> got = parseStatsJson(bytes);
    if (got) {
        const std::string written = formatStatsJson(*got);
        if (parseStatsJson(written) != got) std::abort();
        // A file with a byte-order mark is never read, whatever follows it.
        if (bytes.starts_with("\xEF\xBB\xBF")) std::abort();
    }
    return 0;
}
