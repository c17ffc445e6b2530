// Bytes of a text file in the encodings Russian text comes in, decoded to the program's UTF-8.
#include "engine/text/decode.h"

#include <algorithm>

#include "engine/text/unicode.h"

namespace {

// The upper halves of the two code pages, byte 0x80 to 0xFF, sixteen to a row; the lower
// halves are ASCII. 0xFFFD marks the one byte Windows-1251 leaves without a character.
constexpr char16_t cp1251High[128] = {
//  _0      _1      _2      _3      _4      _5      _6      _7      _8      _9      _A      _B      _C      _D      _E      _F
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 8_ Ђ Ѓ ‚ ѓ „ … † ‡ € ‰ Љ ‹ Њ Ќ Ћ Џ
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 9_ ђ ‘ ’ “ ” • – — (none) ™ љ › њ ќ ћ џ
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A_ nbsp Ў ў Ј ¤ Ґ ¦ § Ё © Є « ¬ shy ® Ї
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B_ ° ± І і ґ µ ¶ · ё № є » ј Ѕ ѕ ї
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C_ А Б В Г Д Е Ж З И Й К Л М Н О П
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D_ Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E_ а б в г д е ж з и й к л м н о п
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F_ р с т у ф х ц ч ш щ ъ ы ь э ю я
};

constexpr char16_t koi8rHigh[128] = {
//  _0      _1      _2      _3      _4      _5      _6      _7      _8      _9      _A      _B      _C      _D      _E      _F
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,  // 8_ ─ │ ┌ ┐ └ ┘ ├ ┤ ┬ ┴ ┼ ▀ ▄ █ ▌ ▐
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248, 0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,  // 9_ ░ ▒ ▓ ⌠ ■ ∙ √ ≈ ≤ ≥ nbsp ⌡ ° ² · ÷
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556, 0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,  // A_ ═ ║ ╒ ё ╓ ╔ ╕ ╖ ╗ ╘ ╙ ╚ ╛ ╜ ╝ ╞
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565, 0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,  // B_ ╟ ╠ ╡ Ё ╢ ╣ ╤ ╥ ╦ ╧ ╨ ╩ ╪ ╫ ╬ ©
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, 0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,  // C_ ю а б ц д е ф г х и й к л м н о
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,  // D_ п я р с т у ж в ь ы з ш э щ ч ъ
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413, 0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,  // E_ Ю А Б Ц Д Е Ф Г Х И Й К Л М Н О
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412, 0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,  // F_ П Я Р С Т У Ж В Ь Ы З Ш Э Щ Ч Ъ
};

char32_t codePageChar(const char16_t (&high)[128], unsigned char b) { return b < 0x80 ? b : high[b - 0x80]; }

const char16_t (&highHalf(textEncoding e))[128] { return e == textEncoding::koi8r ? koi8rHigh : cp1251High; }

// --- Windows-1251 or KOI8-R -----------------------------------------------------------
// Read in the wrong one of the two, Russian text turns into pairs of letters that Russian
// seldom has, its capitals into small letters and back, and Windows-1251 punctuation
// (« » — №) into box drawing. The guess scores each pair of adjacent letters by how often
// Russian has it, whatever their case, so a line in capitals reads as well as one in small
// letters; a capital right after a small letter within a word, and a character Russian
// text does not have, count against a reading.

// The 33 letters а..я and ё as 0..32; -1 for anything else. Upper case folds to lower.
int russianLetter(char32_t c) {
    if (c >= 0x0430 && c <= 0x044F) return int(c - 0x0430);
    if (c >= 0x0410 && c <= 0x042F) return int(c - 0x0410);
    if (c == 0x0451 || c == 0x0401) return 32;
    return -1;
}

bool isLowerRussian(char32_t c) { return (c >= 0x0430 && c <= 0x044F) || c == 0x0451; }
bool isUpperRussian(char32_t c) { return (c >= 0x0410 && c <= 0x042F) || c == 0x0401; }

// Box drawing and the Cyrillic letters of other languages.
bool unlikelyInRussian(char32_t c) {
    if (c >= 0x2500 && c <= 0x25A0) return true;
    if (c == 0x2320 || c == 0x2321 || c == 0x2219 || c == 0x221A) return true;
    if ((c >= 0x0400 && c <= 0x040F && c != 0x0401) || (c >= 0x0450 && c <= 0x045F && c != 0x0451)) return true;
    return c == 0x0490 || c == 0x0491;
}

// How often Russian has each pair of letters, by first letter (row) and second (column):
// 6 is as often as chance, each step up or down a factor of 2^1.5, 9 eight times chance or
// more, 0 a pair Russian hardly has. Counted over Debian's fortunes-ru.
constexpr int chancePairGrade = 6;
constexpr const char* letterPairGrades[33] = {
// BEGIN letter pairs (tools/gen/gen_letter_pairs.py)
//   абвгдежзийклмнопрстуфхцчшщъыьэюяё      second letter; the first ends each row
    "367677775688783678855656670002774",   // а
    "635227217056458075170410154733362",   // б
    "813758058056468467660233520760054",   // в
    "712177106046258062361004100000302",   // г
    "836248537056478476470353402662354",   // д
    "578778675778895688844656660000555",   // е
    "642178207043275024050006000041203",   // ж
    "856565325045676053260102102650352",   // з
    "567677576877785577834777650002570",   // и
    "022254020044452036501233400000030",   // й
    "804236237036358076770131400022200",   // к
    "833548528055358305471004210682775",   // л
    "742308027045578535173023010743363",   // м
    "942569339051179056674155370871463",   // н
    "288887776778885788855657650004564",   // о
    "700007007046048483460033300551141",   // п
    "846568538054568446674444520752563",   // р
    "747358227088667756963536403562485",   // с
    "837148028065379377462234131782463",   // т
    "566776754566753667713536660004640",   // у
    "500005006013115052353000000200200",   // ф
    "605014005004347053450001100011000",   // х
    "704116036041005002040020300500000",   // ц
    "702008107053063020760001500052004",   // ч
    "603007007065255321454010000060103",   // ш
    "600008007000031010040000000040004",   // щ
    "000004000000000000000000000000041",   // ъ
    "056447342756650456610625520000020",   // ы
    "053446054070572207503033620000653",   // ь
    "023320030344440343702210300000000",   // э
    "172362242433440244700235260002300",   // ю
    "035456453455660345700534250000540",   // я
    "013220230023450142500100310000000",   // ё
// END letter pairs
};

constexpr long capitalAfterSmallLetter = -8;
constexpr long unlikelyCharacter = -5;

long russianScore(std::string_view bytes, textEncoding e) {
    const auto& high = highHalf(e);
    long score = 0;
    int previous = -1;
    bool previousSmall = false;
    for (unsigned char b : bytes) {
        const char32_t c = codePageChar(high, b);
        const int letter = russianLetter(c);
        if (letter >= 0) {
            if (previous >= 0) {
                score += letterPairGrades[previous][letter] - '0' - chancePairGrade;
                if (previousSmall && isUpperRussian(c)) score += capitalAfterSmallLetter;
            }
        } else if (unlikelyInRussian(c)) {
            score += unlikelyCharacter;
        }
        previous = letter;
        previousSmall = isLowerRussian(c);
    }
    return score;
}

// --- UTF-8 ----------------------------------------------------------------------------

size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// Where a sequence that the end of a prefix cuts begins; size() when none is cut.
size_t cutSequenceStart(std::string_view s) {
    for (size_t back = 1; back <= 3 && back <= s.size(); ++back) {
        const auto b = static_cast<unsigned char>(s[s.size() - back]);
        if ((b & 0xC0) == 0x80) continue;
        return utf8SequenceLength(b) > back ? s.size() - back : s.size();
    }
    return s.size();
}

// UTF-8 apart from a few bytes: fewer than one in mostlyUtf8Bytes, and fewer than the
// characters of two bytes or more, so that a text in a code page with a chance pair of
// UTF-8 in it, or an English text with a word in a code page, is not taken for UTF-8.
constexpr size_t mostlyUtf8Bytes = 1000;

bool isMostlyUtf8(std::string_view s) {
    size_t stray = 0, longer = 0;
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        const decodedChar d = decodeUtf8At(s, i);
        if (d.Cp == replacementChar && d.Length == 1)
            ++stray;
        else
            ++longer;
        i += d.Length;
    }
    return stray == 0 || (stray * mostlyUtf8Bytes < s.size() && stray < longer);
}

// --- UTF-16 ---------------------------------------------------------------------------

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Decodes whole units; returns how many bytes it took. Without last, a high surrogate at
// the very end is left for the next block, whose first unit may be its partner.
size_t appendUtf16(std::string& out, std::string_view s, bool bigEndian, bool last) {
    const auto unitAt = [&](size_t i) {
        const auto b0 = static_cast<unsigned char>(s[i]), b1 = static_cast<unsigned char>(s[i + 1]);
        return char16_t(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0));
    };
    const size_t whole = s.size() & ~size_t(1);
    size_t i = 0;
    while (i < whole) {
        const char16_t u = unitAt(i);
        if (isHigh(u)) {
            if (i + 2 >= whole) {
                if (!last) break;
                appendUtf8(out, replacementChar);
                i += 2;
                continue;
            }
            const char16_t next = unitAt(i + 2);
            if (isLow(next)) {
                appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(next) - 0xDC00));
                i += 4;
                continue;
            }
            appendUtf8(out, replacementChar);
        } else {
            appendUtf8(out, isLow(u) ? replacementChar : char32_t(u));
        }
        i += 2;
    }
    if (last && i < s.size()) {   // a lone last byte
        appendUtf8(out, replacementChar);
        i = s.size();
    }
    return i;
}

std::string_view byteOrderMark(textEncoding e) {
    switch (e) {
    case textEncoding::utf8: return "\xEF\xBB\xBF";
    case textEncoding::utf16le: return "\xFF\xFE";
    case textEncoding::utf16be: return "\xFE\xFF";
    default: return {};
    }
}

}  // namespace

const char* encodingName(textEncoding e) {
    switch (e) {
    case textEncoding::utf8: return "UTF-8";
    case textEncoding::utf16le: return "UTF-16 LE";
    case textEncoding::utf16be: return "UTF-16 BE";
    case textEncoding::cp1251: return "Windows-1251";
    case textEncoding::koi8r: return "KOI8-R";
    }
    return "UTF-8";
}

namespace {

// Windows-1251 against KOI8-R alone, for bytes that are not UTF-8.
textEncoding guessCyrillicCodePage(std::string_view bytes) {
    // A megabyte of text is more than enough to tell them apart.
    bytes = bytes.substr(0, size_t{1} << 20);
    return russianScore(bytes, textEncoding::koi8r) > russianScore(bytes, textEncoding::cp1251) ? textEncoding::koi8r
                                                                                               : textEncoding::cp1251;
}

}  // namespace

std::optional<textEncoding> resolveEncoding(std::string_view key, std::string_view prefix, bool complete) {
    if (key == "utf-8") return textEncoding::utf8;
    if (key == "cp1251") return textEncoding::cp1251;
    if (key == "koi8-r") return textEncoding::koi8r;
    if (key == "utf-16") return prefix.starts_with("\xFE\xFF") ? textEncoding::utf16be : textEncoding::utf16le;
    if (key != "auto") return std::nullopt;
    if (prefix.starts_with("\xEF\xBB\xBF")) return textEncoding::utf8;
    if (prefix.starts_with("\xFF\xFE")) return textEncoding::utf16le;
    if (prefix.starts_with("\xFE\xFF")) return textEncoding::utf16be;
    if (isMostlyUtf8(complete ? prefix : prefix.substr(0, cutSequenceStart(prefix)))) return textEncoding::utf8;
    return guessCyrillicCodePage(prefix);
}

std::string decodeBlock(textDecoder& d, std::string_view block, bool last) {
    std::string joined;
    std::string_view s = block;
    if (!d.Pending.empty()) {
        joined = std::move(d.Pending);
        joined += block;
        s = joined;
        d.Pending.clear();
    }
    if (d.AtStart) {
        const std::string_view bom = byteOrderMark(d.Encoding);
        if (!last && s.size() < bom.size() && bom.starts_with(s)) {   // too early to tell
            d.Pending = std::string(s);
            return {};
        }
        if (!bom.empty() && s.starts_with(bom)) s.remove_prefix(bom.size());
        d.AtStart = false;
    }

    std::string out;
    switch (d.Encoding) {
    case textEncoding::utf8:
        out = s;
        break;
    case textEncoding::utf16le:
    case textEncoding::utf16be: {
        out.reserve(s.size() / 2 * 3);
        const size_t used = appendUtf16(out, s, d.Encoding == textEncoding::utf16be, last);
        d.Pending = std::string(s.substr(used));
        break;
    }
    case textEncoding::cp1251:
    case textEncoding::koi8r: {
        const auto& high = highHalf(d.Encoding);
        out.reserve(s.size() * 2);
        for (unsigned char b : s) appendUtf8(out, codePageChar(high, b));
        break;
    }
    }
    return out;
}

bool hasNulCharacter(std::string_view bytes, textEncoding e) {
    if (e != textEncoding::utf16le && e != textEncoding::utf16be) return bytes.find('\0') != std::string_view::npos;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        if (bytes[i] == '\0' && bytes[i + 1] == '\0') return true;
    return false;
}

std::optional<decodedText> decodeText(std::string bytes, std::string_view key) {
    const std::optional<textEncoding> e = resolveEncoding(key, bytes, true);
    if (!e) return std::nullopt;
    decodedText r;
    r.Encoding = *e;
    if (*e == textEncoding::utf8) {
        if (std::string_view(bytes).starts_with(byteOrderMark(*e))) bytes.erase(0, byteOrderMark(*e).size());
        r.Text = std::move(bytes);
        return r;
    }
    textDecoder d;
    d.Encoding = *e;
    r.Text = decodeBlock(d, bytes, true);
    return r;
}
