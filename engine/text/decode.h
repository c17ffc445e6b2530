// Bytes of a text file in the encodings Russian text comes in, decoded to the program's UTF-8.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What "auto" reads of a text before it decides, unless the text is shorter.
constexpr size_t encodingSampleSize = size_t{64} << 10;

// What a caller may ask for: "auto" finds the encoding, the others name it.
inline constexpr std::array<std::string_view, 5> inputEncodingValues{"auto", "utf-8", "utf-16", "cp1251", "koi8-r"};

enum class textEncoding { utf8, utf16le, utf16be, cp1251, koi8r };

// "UTF-8", "UTF-16 LE", "UTF-16 BE", "Windows-1251", "KOI8-R": the names people know.
const char* encodingName(textEncoding e);

// The encoding that the key (one of inputEncodingValues) stands for, judged on the first
// bytes of the text; complete says whether prefix is the whole text (a character cut at
// its end is then no sign of a wrong guess). Nothing for an unknown key.
//   "utf-16": a byte-order mark says LE or BE; little-endian without one.
//   "auto":   a UTF-8 or UTF-16 byte-order mark decides; else UTF-8 is UTF-8, even with a
//             few stray bytes (under one in a thousand, which become U+FFFD); else
//             Windows-1251 or KOI8-R, whichever reads as the more likely Russian text, in
//             either letter case. A caller judges at least encodingSampleSize bytes, or all.
std::optional<textEncoding> resolveEncoding(std::string_view key, std::string_view prefix, bool complete);

// Decodes a text block by block; a character cut at a block's edge waits for the next
// block, so the blocks may be cut anywhere. A leading byte-order mark of the encoding is
// dropped. UTF-8 passes as it is, invalid bytes included: the engine and the window turn
// them into U+FFFD by their own rule. In UTF-16 an unpaired surrogate or a lone last byte,
// in the code pages a byte with no character, becomes U+FFFD.
struct textDecoder {
    textEncoding Encoding = textEncoding::utf8;
    bool AtStart = true;     // a byte-order mark may still come
    std::string Pending;     // the start of a character cut at the last block's edge
};

std::string decodeBlock(textDecoder& d, std::string_view block, bool last);

// Whether the bytes, read in the encoding, hold a NUL character: the mark of a file that is
// not text. In UTF-16 that is a zero unit, not a zero byte, which every ASCII character has.
bool hasNulCharacter(std::string_view bytes, textEncoding e);

struct decodedText {
    std::string Text;
    textEncoding Encoding = textEncoding::utf8;
};

// The whole text at once; nothing for an unknown key. UTF-8 is handed back without a copy.
std::optional<decodedText> decodeText(std::string bytes, std::string_view key);
