// UTF-8 text to UTF-16 units and back, lone surrogates kept both ways.
#include "engine/utf16.h"

namespace {

// Each direction is one forward pass that appends to a fresh string and keeps no state between
// calls. textToUtf16 tries decodeAt, then isEncodedSurrogate, then falls back to the replacement
// unit, so each round consumes at least one byte. utf16ToText joins surrogate pairs and hands the
// code points to appendUtf8. Both directions must agree on the three-byte surrogate form, or lone
// surrogates stop surviving the round trip.
constexpr char16_t replacementUnit = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at s[i], and its code point; 0 when the
// byte at i begins none. The ranges of the second byte rule out overlong forms,
// surrogates and code points above U+10FFFF.
size_t decodeAt(std::string_view s, size_t i, char32_t& cp) {
    // Needs i < s.size(), as this read is unchecked. cp is set only when the result is nonzero.
    const auto b0 = static_cast<unsigned char>(s[i]);
    const size_t left = s.size() - i;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // C0 and C1 could only encode values below 0x80, so they begin nothing. D0 96 gives 0x400 |
    // 0x16 = U+0416.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left < 2 || !isContinuation(static_cast<unsigned char>(s[i + 1]))) return 0;
        cp = (char32_t(b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        const auto b2 = static_cast<unsigned char>(s[i + 2]);
        // E0 9F BF would be 0x7FF, which fits two bytes; ED A0 80 would be 0xD800, refused here
        // and left to isEncodedSurrogate.
        const unsigned char lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = b0 == 0xED ? 0x9F : 0xBF;
        if (b1 < lo || b1 > hi || !isContinuation(b2)) return 0;
        cp = (char32_t(b0 & 0x0F) << 12) | (char32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        const auto b2 = static_cast<unsigned char>(s[i + 2]);
        const auto b3 = static_cast<unsigned char>(s[i + 3]);
        // F0 8F BF BF would be 0xFFFF, which fits three bytes; F4 90 80 80 would be 0x110000.
        const unsigned char lo = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (b1 < lo || b1 > hi || !isContinuation(b2) || !isContinuation(b3)) return 0;
        cp = (char32_t(b0 & 0x07) << 18) | (char32_t(b1 & 0x3F) << 12) |
             (char32_t(b2 & 0x3F) << 6) | (b3 & 0x3F);
        return 4;
    }
    return 0;
}

// The three-byte form of a surrogate, as utf16ToText writes a lone one.
bool isEncodedSurrogate(std::string_view s, size_t i) {
    // The length test comes first because it guards the reads at i + 1 and i + 2.
    return s.size() - i >= 3 && static_cast<unsigned char>(s[i]) == 0xED &&
           static_cast<unsigned char>(s[i + 1]) >= 0xA0 &&
           static_cast<unsigned char>(s[i + 1]) <= 0xBF &&
           isContinuation(static_cast<unsigned char>(s[i + 2]));
}

// Surrogate values are not refused: they take the three-byte branch, which utf16ToText relies on
// for lone ones.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string textToUtf16(std::string_view text) {
    // This result lacks even the terminator, so it differs from that of an empty text, which has
    // size 1.
    if (text.find('\0') != std::string_view::npos) return {};
    std::u16string out;
    // Enough without regrowth: no byte yields more than one unit, as four bytes make two.
    out.reserve(text.size() + 1);
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        if (const size_t n = decodeAt(text, i, cp)) {
            if (cp >= 0x10000) {
                // U+1F600 leaves 0xF600: the top bits 0x3D give D83D, the low ten 0x200 give DE00.
                cp -= 0x10000;
                out += static_cast<char16_t>(0xD800 + (cp >> 10));
                out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            } else {
                out += static_cast<char16_t>(cp);
            }
            i += n;
        } else if (isEncodedSurrogate(text, i)) {
            // 0xD000 is the lead byte ED's low four bits in place; ED A0 BD gives D000 | 0x800 |
            // 0x3D = D83D.
            out += static_cast<char16_t>(0xD000 | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                         (static_cast<unsigned char>(text[i + 2]) & 0x3F));
            i += 3;
        } else {
            // Only one byte is skipped, so a cut-off E2 82 at the end becomes two replacement
            // units.
            out += replacementUnit;
            i += 1;
        }
    }
    out += char16_t(0);
    return out;
}

std::string utf16ToText(const char16_t* units, size_t count) {
    std::string out;
    if (units == nullptr) return out;
    size_t end = 0;
    while (end < count && units[end] != 0) ++end;
    // An estimate, not a bound: a unit may take three bytes, and the string then grows.
    out.reserve(end + end / 2);
    for (size_t i = 0; i < end; ++i) {
        const char32_t u = units[i];
        // The bound is tested before units[i + 1] is read; a high half in last place counts as
        // lone.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < end && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            // Lone surrogates fall through to the three-byte form of their value.
            appendUtf8(out, u);
        }
    }
    return out;
}

std::string utf16ToText(std::u16string_view units) {
    return utf16ToText(units.data(), units.size());
}
