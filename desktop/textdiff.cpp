// Where two UTF-16 texts differ: common prefix and suffix, compared a block at a time.
#include "desktop/textdiff.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/text/utf16.h"

namespace {

// memcmp finds a differing block fast; the unit inside it is then found one by one.
constexpr size_t blockUnits = 256;

template <typename unit>
size_t commonPrefix(const unit* a, const unit* b, size_t n) {
    size_t i = 0;
    while (i + blockUnits <= n && std::memcmp(a + i, b + i, blockUnits * sizeof(unit)) == 0) i += blockUnits;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

// Units equal before aEnd and bEnd, counted backwards, at most n.
template <typename unit>
size_t commonSuffix(const unit* aEnd, const unit* bEnd, size_t n) {
    size_t k = 0;
    while (k + blockUnits <= n &&
           std::memcmp(aEnd - k - blockUnits, bEnd - k - blockUnits, blockUnits * sizeof(unit)) == 0)
        k += blockUnits;
    while (k < n && aEnd[-ptrdiff_t(k) - 1] == bEnd[-ptrdiff_t(k) - 1]) ++k;
    return k;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
// Where a character begins: a continuation byte never does, any other byte always does.
bool beginsAt(std::string_view s, size_t i) { return i == s.size() || !isContinuation(s[i]); }
// The three-byte form of a lone surrogate at s[i], high (ED A0..AF) or low (ED B0..BF).
bool isSurrogateFormAt(std::string_view s, size_t i, bool high) {
    if (s.size() - i < 3 || static_cast<unsigned char>(s[i]) != 0xED || !isContinuation(s[i + 2])) return false;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    return high ? b1 >= 0xA0 && b1 <= 0xAF : b1 >= 0xB0 && b1 <= 0xBF;
}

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

changedText changedTextOf(std::string_view before, std::string_view after, size_t beforeUnits) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t prefix = commonPrefix(before.data(), after.data(), shorter);
    if (prefix == before.size() && prefix == after.size()) return {{prefix, 0, 0}, {beforeUnits, 0, 0}};
    // A byte decodes the same in both texts when the first byte that differs begins a
    // character in both: a sequence takes only continuation bytes after its lead.
    while (prefix > 0 && !(beginsAt(before, prefix) && beginsAt(after, prefix))) --prefix;
    if (prefix > 0 && before[prefix - 1] == '\r') {
        --prefix;
    } else if (prefix >= 3 && isSurrogateFormAt(before, prefix - 3, true)) {
        prefix -= 3;
    }

    size_t suffix = commonSuffix(before.data() + before.size(), after.data() + after.size(), shorter - prefix);
    // The suffix is the same bytes in both texts, so one of them tells where it may start.
    const auto alignSuffix = [&] {
        while (suffix > 0 && isContinuation(before[before.size() - suffix])) --suffix;
    };
    alignSuffix();
    if (suffix > 0) {
        const size_t first = before.size() - suffix;
        if (before[first] == '\n') {
            --suffix;
        } else if (isSurrogateFormAt(before, first, false)) {
            suffix -= 3;
        }
        alignSuffix();
    }

    changedText c;
    c.Bytes = {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
    c.Units.OldLength = utf16Length(before.substr(prefix, c.Bytes.OldLength));
    c.Units.NewLength = utf16Length(after.substr(prefix, c.Bytes.NewLength));
    // The pieces count alone as in the whole text: each starts where a character begins.
    const size_t end = prefix + c.Bytes.OldLength;
    c.Units.Start = prefix <= suffix ? utf16Length(before.substr(0, prefix))
                                     : beforeUnits - c.Units.OldLength - utf16Length(before.substr(end));
    return c;
}
