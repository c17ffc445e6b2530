// Output building for the conversion loops: a growing buffer written through a pointer,
// and short texts kept inline so that appending one is a single fixed-size copy.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#if defined(__linux__)
#include <sys/mman.h>
#endif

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

// Fewer page faults on the first touch of a large buffer, where transparent huge pages are on.
inline void adviseHugePages([[maybe_unused]] char* data, [[maybe_unused]] size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t hugePage = size_t{2} << 20;
    if (size >= 2 * hugePage) {
        const uintptr_t start = (reinterpret_cast<uintptr_t>(data) + hugePage - 1) & ~(hugePage - 1);
        const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(hugePage - 1);
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
#endif
}

// The bytes are never initialised: every byte up to Used was written, and the slack past
// it is only ever overwritten. A buffer can be cleared and filled again, so a conversion
// in blocks reuses the same pages.
struct textBuffer {
    static constexpr size_t slack = 16;
    char* Data = nullptr;
    size_t Capacity = 0;
    size_t Used = 0;

    textBuffer() = default;
    explicit textBuffer(size_t expected) { reserveTotal(expected + slack); }
    textBuffer(const textBuffer&) = delete;
    textBuffer& operator=(const textBuffer&) = delete;
    textBuffer(textBuffer&& o) noexcept : Data(o.Data), Capacity(o.Capacity), Used(o.Used) {
        o.Data = nullptr;
        o.Capacity = o.Used = 0;
    }
    textBuffer& operator=(textBuffer&& o) noexcept {
        std::swap(Data, o.Data);
        std::swap(Capacity, o.Capacity);
        std::swap(Used, o.Used);
        return *this;
    }
    ~textBuffer() { std::free(Data); }

    // Room for `extra` more bytes plus the slack that a 16-byte copy may touch.
    void ensure(size_t extra) {
        if (Used + extra + slack > Capacity) [[unlikely]]
            grow(extra);
    }
    [[gnu::noinline]] void grow(size_t extra) { reserveTotal(std::max(Capacity * 2, Used + extra + slack)); }
    void reserveTotal(size_t total) {
        if (total <= Capacity) return;
        // realloc moves large blocks by remapping their pages, not by copying them.
        char* p = static_cast<char*>(std::realloc(Data, total));
        if (!p) throw std::bad_alloc();
        Data = p;
        Capacity = total;
        adviseHugePages(Data, total);
    }
    void put(const char* p, size_t n) {
        ensure(n);
        if (n == 0) return;   // p may be null then
        std::memcpy(Data + Used, p, n);
        Used += n;
    }
    void put(std::string_view s) { put(s.data(), s.size()); }
    void putByte(char c) {
        ensure(1);
        Data[Used++] = c;
    }
    // Appends a short text with one 16-byte copy.
    [[gnu::always_inline]] void put(const shortText& s) {
        ensure(sizeof s.Bytes);
        std::memcpy(Data + Used, s.Bytes, sizeof s.Bytes);
        Used += s.Size;
    }
    // The short form when it holds the text, else the full text kept beside it.
    void put(const shortText& s, std::string_view full) {
        if (s.Fits)
            put(s);
        else
            put(full);
    }
    std::string_view view() const { return {Data, Used}; }
    void clear() { Used = 0; }
    std::string finish() {
        std::string text(view());
        Used = 0;
        return text;
    }
};
