// Stretches of UTF-8 made of one- and two-byte characters only (ASCII, Latin, Greek,
// Cyrillic), which long texts mostly are. Such a stretch is checked, and then walked, a
// byte at a time without a branch: walking it a character at a time waits on each
// character's length before it can read the next, and mispredicts at every space.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace shortUtf8 {

// Bytes in one stretch.
constexpr size_t stretch = 32;

inline bool isLead(unsigned char b) { return static_cast<unsigned char>(b - 0xC2) <= 0xDF - 0xC2; }
inline bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Eight bytes from p, in the machine's order: the checks below work on each byte alone.
inline uint64_t eightBytes(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}
constexpr uint64_t topBits = 0x8080808080808080u;
// The top bit of each byte that is a continuation byte (10xxxxxx).
inline uint64_t continuations(uint64_t w) { return w & ~(w << 1) & topBits; }

// Whether p[0, stretch) is ASCII.
inline bool isAsciiStretch(const unsigned char* p) {
    uint64_t any = 0;
    for (size_t k = 0; k < stretch; k += 8) any |= eightBytes(p + k);
    return (any & topBits) == 0;
}

// Whether p[0, stretch) holds whole one- and two-byte characters and nothing else, p[0]
// beginning one; the last may end at p[stretch], which must be readable. Eight bytes at a
// time: each byte's top three bits are moved to the top bit of the byte with shifts.
inline bool isShortStretch(const unsigned char* p) {
    uint64_t bad = 0;
    for (size_t k = 0; k < stretch; k += 8) {
        const uint64_t w = eightBytes(p + k);
        const uint64_t bit6 = w << 1, bit5 = w << 2;
        const uint64_t leads = w & bit6 & ~bit5 & topBits;   // 110xxxxx
        const uint64_t longer = w & bit6 & bit5 & topBits;   // 111xxxxx: three bytes or more
        // C0 and C1, the leads of overlong forms: bits 1 to 4 all clear.
        const uint64_t overlong = leads & ~((w & 0x1E1E1E1E1E1E1E1Eu) + 0x7E7E7E7E7E7E7E7Eu);
        // A lead exactly where the next byte continues.
        bad |= longer | overlong | (leads ^ continuations(eightBytes(p + k + 1)));
    }
    return bad == 0 && !isContinuation(p[0]);
}

// Bytes taken by a short stretch: the continuation byte past it too when its last
// character has one.
inline size_t stretchLength(const unsigned char* p) { return stretch + size_t(isLead(p[stretch - 1])); }

// The code point of the character beginning at p in a short stretch; any value for a
// continuation byte.
inline char16_t shortCharAt(const unsigned char* p) {
    const uint16_t b = p[0];
    // A mask rather than a condition: the compiler would branch on it, as unpredictably
    // as the text mixes letters and spaces.
    const uint16_t two = uint16_t(0 - (b >> 7));
    return char16_t((b & ~two) | (((b & 0x1F) << 6 | (p[1] & 0x3F)) & two));
}

}  // namespace shortUtf8
