// The input decoder on any bytes: block by block it gives what it gives on the whole text,
// and every encoding but UTF-8 (which passes as it is) gives valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/decode.h"
#include "engine/text/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte picks the encoding, the second the block size.
    const std::string_view key = inputEncodingValues[data[0] % inputEncodingValues.size()];
    const size_t blockSize = data[1] % 16 + 1;
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::optional<decodedText> whole = decodeText(bytes, key);
    if (!whole) std::abort();

    textDecoder d;
    d.Encoding = whole->Encoding;
    std::string joined;
    for (size_t i = 0; i < bytes.size(); i += blockSize)
        joined += decodeBlock(d, std::string_view(bytes).substr(i, blockSize), false);
    joined += decodeBlock(d, {}, true);
    if (joined != whole->Text) std::abort();

    if (whole->Encoding != textEncoding::utf8) {
        for (size_t i = 0; i < joined.size();) {
            const decodedChar c = decodeUtf8At(joined, i);
            if (c.Cp == replacementChar && c.Length == 1) std::abort();
            i += c.Length;
        }
    }
    return 0;
}
