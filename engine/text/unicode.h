// Unicode 15.0 character data (generated tables) and UTF-8 handling for the engine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr char32_t replacementChar = 0xFFFD;

// Generated tables (engine/text/unicode_data.cpp, by tools/gen/gen_unicode.py): the properties of
// code point cp are unicodeProps[unicodeStage2[unicodeStage1[cp >> 8] * 256 + (cp & 0xFF)]].
struct unicodeCharProps {
    uint8_t Flags;        // unicodeLetterFlag | unicodeUpperFlag | unicodeSpaceFlag
    int32_t UpperDelta;   // simple upper-case mapping minus the code point
    int32_t LowerDelta;   // simple lower-case mapping minus the code point
};
constexpr uint8_t unicodeLetterFlag = 1, unicodeUpperFlag = 2, unicodeSpaceFlag = 4;
extern const uint8_t unicodeStage1[0x1100];
extern const uint8_t unicodeStage2[];
extern const unicodeCharProps unicodeProps[];

// Past U+10FFFF: entry 0, no properties and no mappings.
inline const unicodeCharProps& unicodePropsOf(char32_t cp) {
    if (cp > 0x10FFFF) return unicodeProps[0];
    return unicodeProps[unicodeStage2[size_t(unicodeStage1[cp >> 8]) << 8 | (cp & 0xFF)]];
}

// General category L (Lu, Ll, Lt, Lm, Lo).
inline bool isLetter(char32_t cp) {
    if (cp < 0x80) return char32_t((cp | 0x20) - 'a') < 26;
    return unicodePropsOf(cp).Flags & unicodeLetterFlag;
}
// General category Lu only.
inline bool isUpperLetter(char32_t cp) {
    if (cp < 0x80) return char32_t(cp - 'A') < 26;
    return unicodePropsOf(cp).Flags & unicodeUpperFlag;
}
// Simple one-to-one mappings from UnicodeData.txt; a code point without one maps to itself.
inline char32_t toUpperCp(char32_t cp) {
    if (cp < 0x80) return char32_t(cp - 'a') < 26 ? cp - 0x20 : cp;
    return char32_t(int32_t(cp) + unicodePropsOf(cp).UpperDelta);
}
inline char32_t toLowerCp(char32_t cp) {
    if (cp < 0x80) return char32_t(cp - 'A') < 26 ? cp + 0x20 : cp;
    return char32_t(int32_t(cp) + unicodePropsOf(cp).LowerDelta);
}
// The White_Space property (25 code points).
inline bool isWhiteSpace(char32_t cp) {
    if (cp < 0x80) return cp == ' ' || char32_t(cp - 0x09) < 5;   // space, U+0009..U+000D
    return unicodePropsOf(cp).Flags & unicodeSpaceFlag;
}

struct decodedChar {
    char32_t Cp;
    size_t Length;   // bytes taken from the text, at least 1
};

// A byte that does not begin a valid UTF-8 sequence (a stray continuation byte, a cut or
// overlong sequence, an encoded surrogate, a value past U+10FFFF) decodes as U+FFFD of
// length 1, so every byte of the text is accounted for exactly once.
inline decodedChar decodeUtf8At(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return {b0, 1};
    const size_t left = text.size() - i;
    const auto cont = [&](size_t k) { return k < left && (byte(i + k) & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (cont(1)) return {char32_t((b0 & 0x1F) << 6 | (byte(i + 1) & 0x3F)), 2};
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (cont(1) && cont(2)) {
            const unsigned char b1 = byte(i + 1);
            const bool overlong = b0 == 0xE0 && b1 < 0xA0;
            const bool surrogate = b0 == 0xED && b1 >= 0xA0;
            if (!overlong && !surrogate)
                return {char32_t((b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (byte(i + 2) & 0x3F)), 3};
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (cont(1) && cont(2) && cont(3)) {
            const unsigned char b1 = byte(i + 1);
            const bool overlong = b0 == 0xF0 && b1 < 0x90;
            const bool tooBig = b0 == 0xF4 && b1 >= 0x90;
            if (!overlong && !tooBig)
                return {char32_t((b0 & 0x07) << 18 | (b1 & 0x3F) << 12 | (byte(i + 2) & 0x3F) << 6 |
                                 (byte(i + 3) & 0x3F)),
                        4};
        }
    }
    return {replacementChar, 1};
}

// The three-byte form of a lone UTF-16 surrogate (ED A0..BF 80..BF), which an edit box
// can hand us; it is not valid UTF-8.
inline bool isSurrogateForm(std::string_view text, size_t i) {
    return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xED &&
           (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0 &&
           (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80;
}

// Writes cp as UTF-8 at p (room for 4 bytes) and returns the end.
inline char* putUtf8(char* p, char32_t cp) {
    if (cp < 0x80) {
        *p++ = char(cp);
    } else if (cp < 0x800) {
        *p++ = char(0xC0 | cp >> 6);
        *p++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *p++ = char(0xE0 | cp >> 12);
        *p++ = char(0x80 | (cp >> 6 & 0x3F));
        *p++ = char(0x80 | (cp & 0x3F));
    } else {
        *p++ = char(0xF0 | cp >> 18);
        *p++ = char(0x80 | (cp >> 12 & 0x3F));
        *p++ = char(0x80 | (cp >> 6 & 0x3F));
        *p++ = char(0x80 | (cp & 0x3F));
    }
    return p;
}

inline void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
        return;
    }
    char bytes[4];
    out.append(bytes, size_t(putUtf8(bytes, cp) - bytes));
}

std::u32string decodeUtf8(std::string_view text);
// Whether every byte belongs to a valid sequence (decodeUtf8At's rule).
bool isValidUtf8(std::string_view text);
// The text with each byte that begins no valid sequence replaced by U+FFFD, as the
// conversion treats the source text; a valid text comes back as it is.
std::string validUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view cps);
size_t countCodePoints(std::string_view text);

// Whole-text simple case mappings; invalid bytes come out as U+FFFD.
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);
// The first code point in upper case, the rest exactly as it stands.
std::string upperFirst(std::string_view text);
