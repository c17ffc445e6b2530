// Round trip of the edit-box boundary: any UTF-16 units without a zero unit, lone
// surrogates included, go to text and back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/text/utf16.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string units;
    units.reserve(size / 2 + 1);
    for (size_t i = 0; i + 1 < size; i += 2) {
        const auto u = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (u == 0) break;   // an edit box's text ends at its first zero unit
        units += u;
    }
    const std::string text = utf16ToText(units);
    if (text.find('\0') != std::string::npos) std::abort();
    const std::u16string back = textToUtf16(text);
    if (back.size() != units.size() + 1 || back.back() != 0 || back.compare(0, units.size(), units) != 0) {
        std::abort();
    }
    // The text is already in the form utf16ToText writes, so it must come back byte for byte.
    if (utf16ToText(back) != text) std::abort();
    return 0;
}
