// Where two UTF-16 texts differ: common prefix and suffix, compared a block at a time.
#include "engine/textdiff.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// memcmp finds a differing block fast; the unit inside it is then found one by one.
constexpr size_t blockUnits = 256;

size_t commonPrefix(const char16_t* a, const char16_t* b, size_t n) {
    size_t i = 0;
    while (i + blockUnits <= n && std::memcmp(a + i, b + i, blockUnits * sizeof(char16_t)) == 0) i += blockUnits;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// Units equal before aEnd and bEnd, counted backwards, at most n.
size_t commonSuffix(const char16_t* aEnd, const char16_t* bEnd, size_t n) {
    size_t k = 0;
    while (k + blockUnits <= n &&
           std::memcmp(aEnd - k - blockUnits, bEnd - k - blockUnits, blockUnits * sizeof(char16_t)) == 0)
        k += blockUnits;
    while (k < n && aEnd[-ptrdiff_t(k) - 1] == bEnd[-ptrdiff_t(k) - 1]) ++k;
    return k;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

changedSpan changedSpanOf(std::u16string_view before, std::u16string_view after) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t prefix = commonPrefix(before.data(), after.data(), shorter);
    if (prefix == before.size() && prefix == after.size()) return {prefix, 0, 0};
    // The prefix ends before the high half of a pair and before a CR, so that the first
    // replaced unit is never a low half or an LF parted from its CR.
    if (prefix > 0 && (isHighSurrogate(before[prefix - 1]) || before[prefix - 1] == u'\r')) --prefix;

    size_t suffix = commonSuffix(before.data() + before.size(), after.data() + after.size(), shorter - prefix);
    // Likewise the suffix starts after a low half and after an LF.
    if (suffix > 0) {
        const char16_t first = before[before.size() - suffix];
        if (isLowSurrogate(first) || first == u'\n') --suffix;
    }
    return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}
