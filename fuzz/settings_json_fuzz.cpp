// The settings.json reader with arbitrary bytes: it must never crash, every value it keeps
// must be one the window can show, and what it gives must survive being written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const parsedSettings got = parseSettingsJson(bytes);
    const parsedSettings again = parseSettingsJson(formatSettingsJson(got.Settings));
    if (!again.Whole || again.Settings != got.Settings) std::abort();
    if (got.Settings.Language != "ru" && got.Settings.Language != "en") std::abort();
    return 0;
}
