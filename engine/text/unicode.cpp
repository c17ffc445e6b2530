// UTF-8 handling for the engine; the character lookups are inline in unicode.h.
#include "engine/text/unicode.h"

#include <algorithm>

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += char32_t(b);
            ++i;
            continue;
        }
        const decodedChar d = decodeUtf8At(text, i);
        out += d.Cp;
        i += d.Length;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (const char32_t cp : cps) appendUtf8(out, cp);
    return out;
}

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const decodedChar d = decodeUtf8At(text, i);
        if (d.Cp == replacementChar && d.Length == 1) return false;
        i += d.Length;
    }
    return true;
}

std::string validUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        const decodedChar d = decodeUtf8At(text, i);
        if (d.Cp == replacementChar && d.Length == 1)
            appendUtf8(out, replacementChar);
        else
            out.append(text.substr(i, d.Length));
        i += d.Length;
    }
    return out;
}

size_t countCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else {
            i += decodeUtf8At(text, i).Length;
        }
        ++count;
    }
    return count;
}

namespace {

// The output is written through a raw buffer: a simple case mapping can change the length
// of a character (U+0131 -> U+0049, U+023A -> U+2C65), and an invalid byte becomes the three
// bytes of U+FFFD, so the buffer grows when fewer than the worst case of bytes are left.
template <bool upper>
std::string mapText(std::string_view text) {
    std::string out;
    // Room for a quarter more; a word as short as most stays within the string's own buffer.
    out.resize(std::max(text.size() + text.size() / 4, out.capacity()));
    char* o = out.data();
    char* end = o + out.size();
    const auto grow = [&] {
        const size_t pos = size_t(o - out.data());
        out.resize(out.size() * 2);
        o = out.data() + pos;
        end = out.data() + out.size();
    };
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = in[i];
        if (b < 0x80) {
            if (o == end) grow();
            const unsigned first = upper ? 'a' : 'A';
            *o++ = char(unsigned(b) - first < 26u ? b ^ 0x20 : b);
            ++i;
            continue;
        }
        if (end - o < 4) grow();   // the most one step writes
        const decodedChar d = decodeUtf8At(text, i);
        o = putUtf8(o, upper ? toUpperCp(d.Cp) : toLowerCp(d.Cp));
        i += d.Length;
    }
    out.resize(size_t(o - out.data()));
    return out;
}

}  // namespace

std::string upperText(std::string_view text) { return mapText<true>(text); }
std::string lowerText(std::string_view text) { return mapText<false>(text); }

std::string upperFirst(std::string_view text) {
    std::string out;
    if (text.empty()) return out;
    const decodedChar first = decodeUtf8At(text, 0);
    appendUtf8(out, toUpperCp(first.Cp));
    out.append(text.substr(first.Length));
    return out;
}
