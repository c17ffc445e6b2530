// Output building for the conversion loops: a growing buffer written through a pointer,
// and short texts kept inline so that appending one is a single fixed-size copy.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A text of up to 16 bytes, stored with room so that it can be copied as 16 bytes at once.
struct shortText {
    char Bytes[16] = {};
    uint8_t Size = 0;
    bool Fits = true;   // false: too long, the caller keeps the full text elsewhere

    shortText() = default;
    explicit shortText(std::string_view s) {
        Fits = s.size() <= sizeof Bytes;
        if (Fits) {
            std::memcpy(Bytes, s.data(), s.size());
            Size = uint8_t(s.size());
        }
    }
};

struct textBuffer {
    static constexpr size_t slack = 16;
    std::string Text;
    size_t Used = 0;

    explicit textBuffer(size_t expected) { Text.resize(expected + slack); }

    // Room for `extra` more bytes plus the slack that a 16-byte copy may touch.
    void ensure(size_t extra) {
        if (Used + extra + slack > Text.size()) [[unlikely]]
            grow(extra);
    }
    [[gnu::noinline]] void grow(size_t extra) { Text.resize(std::max(Text.size() * 2, Used + extra + slack)); }
    void put(const char* p, size_t n) {
        ensure(n);
        std::memcpy(Text.data() + Used, p, n);
        Used += n;
    }
    void put(std::string_view s) { put(s.data(), s.size()); }
    void putByte(char c) {
        ensure(1);
        Text[Used++] = c;
    }
    // Appends a short text with one 16-byte copy.
    [[gnu::always_inline]] void put(const shortText& s) {
        ensure(sizeof s.Bytes);
        std::memcpy(Text.data() + Used, s.Bytes, sizeof s.Bytes);
        Used += s.Size;
    }
    // The short form when it holds the text, else the full text kept beside it.
    void put(const shortText& s, std::string_view full) {
        if (s.Fits)
            put(s);
        else
            put(full);
    }
    std::string finish() {
        Text.resize(Used);
        return std::move(Text);
    }
};
