// UTF-8 text to UTF-16 units and back, lone surrogates kept both ways.
#include "engine/text/utf16.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/text/shortutf8.h"

namespace {

constexpr char16_t replacementUnit = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at s[i], and its code point; 0 when the
// byte at i begins none. The ranges of the second byte rule out overlong forms,
// surrogates and code points above U+10FFFF.
size_t decodeAt(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    const size_t left = s.size() - i;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left < 2 || !isContinuation(static_cast<unsigned char>(s[i + 1]))) return 0;
        cp = (char32_t(b0 & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        const auto b2 = static_cast<unsigned char>(s[i + 2]);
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
    return s.size() - i >= 3 && static_cast<unsigned char>(s[i]) == 0xED &&
           static_cast<unsigned char>(s[i + 1]) >= 0xA0 &&
           static_cast<unsigned char>(s[i + 1]) <= 0xBF &&
           isContinuation(static_cast<unsigned char>(s[i + 2]));
}

// The UTF-16 units of the character at s[i] and the bytes it takes.
struct charUnits {
    char16_t Units[2];
    size_t Count;
    size_t Length;
};
charUnits unitsAt(std::string_view s, size_t i) {
    if (char32_t cp = 0; const size_t length = decodeAt(s, i, cp)) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            const auto high = static_cast<char16_t>(0xD800 + (cp >> 10));
            return {{high, static_cast<char16_t>(0xDC00 + (cp & 0x3FF))}, 2, length};
        }
        return {{static_cast<char16_t>(cp), 0}, 1, length};
    }
    if (isEncodedSurrogate(s, i)) {
        const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
        return {{static_cast<char16_t>(0xD000 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)), 0}, 1, 3};
    }
    return {{replacementUnit, 0}, 1, 1};
}

}  // namespace

// Both directions write through a pointer into a string sized for the worst case and cut
// it to what was written: they run on the whole text of an edit box at every keystroke.

std::u16string textToUtf16(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return {};
    std::u16string out(text.size() + 1, u'\0');   // at most one unit per byte
    char16_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    // Writes the character at i and moves past it.
    const auto one = [&] {
        const charUnits c = unitsAt(text, i);
        o[0] = c.Units[0];
        o[1] = c.Units[1];   // overwritten next when the character has one unit
        o += c.Count;
        i += c.Length;
    };
    while (i < n) {
        if (n - i <= shortUtf8::stretch) {
            one();
            continue;
        }
        const unsigned char* s = p + i;
        if (shortUtf8::isAsciiStretch(s)) {
            for (size_t k = 0; k < shortUtf8::stretch; ++k) o[k] = s[k];
            o += shortUtf8::stretch;
            i += shortUtf8::stretch;
        } else if (shortUtf8::isShortStretch(s)) {
            // Every byte writes a unit; only a byte that begins a character moves on, so
            // that a continuation byte's unit is overwritten by the next one.
            char16_t each[shortUtf8::stretch];
            unsigned char begins[shortUtf8::stretch];
            for (size_t k = 0; k < shortUtf8::stretch; ++k) {
                each[k] = shortUtf8::shortCharAt(s + k);
                begins[k] = !shortUtf8::isContinuation(s[k]);
            }
            size_t written = 0;
#pragma GCC unroll 32
            for (size_t k = 0; k < shortUtf8::stretch; ++k) {
                o[written] = each[k];
                written += begins[k];
            }
            o += written;
            i += shortUtf8::stretchLength(s);
        } else {
            // The whole stretch a character at a time, so that its check is not repeated
            // at every character.
            for (const size_t end = i + shortUtf8::stretch; i < end;) one();
        }
    }
    *o++ = char16_t(0);
    out.resize(size_t(o - out.data()));
    return out;
}

std::string utf16ToText(const char16_t* units, size_t count) {
    std::string out;
    if (units == nullptr) return out;
    // The length up to the first zero unit and the bytes it needs at most (a pair counted
    // as two three-byte units, and one to spare), a block at a time so that the loop runs
    // without a branch per unit.
    constexpr size_t block = 32;
    size_t length = 0;
    size_t most = 1;
    for (; length + block <= count; length += block) {
        // Sums as narrow as the unit, so that they run many to a vector.
        uint16_t zeros = 0;
        uint16_t bytes = 0;
        for (size_t k = 0; k < block; ++k) {
            const char16_t u = units[length + k];
            zeros += uint16_t(u == 0);
            bytes += uint16_t(1 + (u >= 0x80) + (u >= 0x800));
        }
        if (zeros) break;
        most += bytes;
    }
    for (; length < count && units[length] != 0; ++length)
        most += 1 + size_t(units[length] >= 0x80) + size_t(units[length] >= 0x800);
    out.resize(most);
    char* o = out.data();
    size_t i = 0;
    // Writes the character at i and moves past it.
    const auto one = [&] {
        const char32_t u = units[i];
        if (u < 0x800) {
            // One or two bytes without a branch between them; the second byte written for
            // an ASCII unit is overwritten next (or cut off at the end).
            const bool two = u >= 0x80;
            o[0] = static_cast<char>(two ? 0xC0 | (u >> 6) : u);
            o[1] = static_cast<char>(0x80 | (u & 0x3F));
            o += 1 + size_t(two);
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            *o++ = static_cast<char>(0xF0 | (cp >> 18));
            *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (cp & 0x3F));
            ++i;
        } else {
            // Lone surrogates fall through to the three-byte form of their value.
            *o++ = static_cast<char>(0xE0 | (u >> 12));
            *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (u & 0x3F));
        }
        ++i;
    };
    while (i + block <= length) {
        // A block of one- and two-byte characters, the bulk of any Russian or Latin
        // text, without a branch per unit; ASCII alone is a plain copy.
        char16_t high = 0;
        for (size_t k = 0; k < block; ++k) high |= units[i + k];
        if (high < 0x80) {
            for (size_t k = 0; k < block; ++k) o[k] = static_cast<char>(units[i + k]);
            o += block;
            i += block;
        } else if (high < 0x800) {
            // Each unit's two bytes, in memory order, and its length side by side, then
            // written in order; the second byte written for an ASCII unit is overwritten next.
            uint16_t pairs[block];
            unsigned char lengths[block];
            for (size_t k = 0; k < block; ++k) {
                const char16_t u = units[i + k];
                const bool two = u >= 0x80;
                const auto first = static_cast<uint16_t>(two ? 0xC0 | (u >> 6) : u);
                const auto second = static_cast<uint16_t>(0x80 | (u & 0x3F));
                pairs[k] = std::endian::native == std::endian::little ? uint16_t(first | second << 8)
                                                                      : uint16_t(first << 8 | second);
                lengths[k] = static_cast<unsigned char>(1 + two);
            }
#pragma GCC unroll 32
            for (size_t k = 0; k < block; ++k) {
                std::memcpy(o, &pairs[k], 2);
                o += lengths[k];
            }
            i += block;
        } else {
            for (const size_t end = i + block; i < end;) one();
        }
    }
    while (i < length) one();
    out.resize(size_t(o - out.data()));
    return out;
}

std::string utf16ToText(std::u16string_view units) {
    return utf16ToText(units.data(), units.size());
}

size_t utf16Length(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t units = 0;
    size_t i = 0;
    while (i < n) {
        if (n - i <= shortUtf8::stretch) {
            const charUnits c = unitsAt(text, i);
            units += c.Count;
            i += c.Length;
            continue;
        }
        const unsigned char* s = p + i;
        if (shortUtf8::isAsciiStretch(s)) {
            units += shortUtf8::stretch;
            i += shortUtf8::stretch;
        } else if (shortUtf8::isShortStretch(s)) {
            // One unit for each byte that is not a continuation byte; the multiplication
            // adds up the eight bytes' flags in the top byte.
            uint64_t continuing = 0;
            for (size_t k = 0; k < shortUtf8::stretch; k += 8)
                continuing += (shortUtf8::continuations(shortUtf8::eightBytes(s + k)) >> 7) * 0x0101010101010101u >> 56;
            units += shortUtf8::stretch - continuing;
            i += shortUtf8::stretchLength(s);
        } else {
            for (const size_t end = i + shortUtf8::stretch; i < end;) {
                const charUnits c = unitsAt(text, i);
                units += c.Count;
                i += c.Length;
            }
        }
    }
    return units;
}
