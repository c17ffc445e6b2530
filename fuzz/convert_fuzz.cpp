// convertText with arbitrary bytes in every field of the request: source, custom delimiter,
// custom scheme text, and the four setting keys (valid ones, or garbage); and the same
// conversion in blocks, which must give the same bytes and figures. Whatever comes in, the
// result and the replacement keys are valid UTF-8.
//
// Input layout, so that seeds can be written by hand:
//   4 selector bytes: direction, mode, delimiter, register. Below 0xF0 a selector picks the
//     valid key (selector % number of keys); 0xF0 and above takes the key from a field.
//   the custom delimiter field, then the custom scheme text field;
//   one key field for each selector of 0xF0 and above, in the order above;
//   the source text: every byte that is left.
// A field ends at a backslash followed by any byte but a backslash (that byte is dropped);
// two backslashes stand for one, so a field may hold any byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "engine/pipeline.h"
#include "engine/text/unicode.h"

namespace {

struct reader {
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;

    std::string field() {
        std::string out;
        while (Pos < Size) {
            const char ch = static_cast<char>(Data[Pos++]);
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (Pos >= Size) break;
            if (Data[Pos++] != '\\') break;
            out += '\\';
        }
        return out;
    }

    std::string rest() {
        std::string out(reinterpret_cast<const char*>(Data) + Pos, Size - Pos);
        Pos = Size;
        return out;
    }
};

std::string keyFor(uint8_t selector, std::span<const std::string_view> keys, reader& in) {
    if (selector >= 0xF0) return in.field();
    return std::string(keys[selector % keys.size()]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    reader in{data + 4, size - 4};
    conversionRequest r;
    r.CustomDelimiter = in.field();
    r.CustomMapText = in.field();
    r.Direction = keyFor(data[0], directionValues, in);
    r.Mode = keyFor(data[1], modeValues, in);
    r.Delimiter = keyFor(data[2], delimiterValues, in);
    r.Register = keyFor(data[3], registerValues, in);
    r.SourceText = in.rest();

    const conversionResult result = convertText(r);

    // What a caller relies on besides not crashing.
    if (!isValidUtf8(result.Text)) std::abort();
    const bool reverse = readsLatin(r.Direction);
    if (result.Details.has_value() != reverse) std::abort();
    if (reverse) {
        const reverseDetails& d = *result.Details;
        int64_t counted = 0;
        for (const auto& [key, count] : d.Replacements) {
            if (count <= 0 || key.find("→") == std::string::npos || !isValidUtf8(key)) std::abort();
            counted += count;
        }
        if (counted != d.Replaced || d.Omitted < 0) std::abort();
        // every replaced segment and every copied character takes at least one byte of the source
        if (static_cast<uint64_t>(d.Replaced + d.Omitted) > r.SourceText.size()) std::abort();
        const bool caseStep = r.Register == "niz" || r.Register == "verh" || r.Register == "sentence";
        if (!caseStep && result.Text != d.Result) std::abort();
    }
    if (r.SourceText.empty() && !result.Text.empty()) std::abort();

    // In small blocks (the smallest unless bit 4 of the register selector is set), handed
    // over a byte at a time, the same text and figures; one thread, so a run stays quick.
    std::string streamed;
    size_t at = 0;
    const std::optional<reverseDetails> details = convertStream(
        r, data[3] & 0x10 ? 1 + 4 * (data[2] >> 4) : 1,
        [&] {
            const std::string_view piece = std::string_view(r.SourceText).substr(at, 1);
            at += piece.size();
            return piece;
        },
        [&](std::string_view, std::string_view block) {
            streamed += block;
            return true;
        },
        1);
    if (streamed != result.Text || details.has_value() != reverse) std::abort();
    if (reverse && (details->Replaced != result.Details->Replaced || details->Omitted != result.Details->Omitted ||
                    details->Replacements != result.Details->Replacements))
        std::abort();
    return 0;
}
