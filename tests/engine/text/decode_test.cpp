// The input decoder: both code pages byte by byte against glibc's iconv, byte-order marks,
// UTF-16 edge cases, the automatic choice on prose, and blocks cut anywhere.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/text/decode.h"

namespace {

// Writes each byte as two hex digits and a space, so a failed comparison shows the exact bytes
// even where they are invalid UTF-8 or NUL.
std::string hexBytes(std::string_view s) {
    std::string out;
    // The bytes are taken as unsigned char because a signed char above 0x7F would widen to
    // FFFFFFxx, and the four-byte buffer would cut that to FFF, making all such bytes look alike.
    for (unsigned char c : s) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X ", unsigned(c));
        out += buf;
    }
    return out;
}

// glibc's conversion of bytes between two encodings; nothing when it refuses them.
std::optional<std::string> iconvConvert(const char* from, const char* to, std::string_view bytes) {
    // iconv_open takes the target encoding first, the reverse of this function's own parameter
    // order.
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return std::nullopt;
    // iconv wants a writable input pointer, hence the copy. Four output bytes for each input byte,
    // and 16 to spare, leave room for every conversion made here: a code page byte becomes at most
    // three bytes of UTF-8.
    std::string in(bytes), out(bytes.size() * 4 + 16, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    // The call moves both pointers on and lowers both counts. It returns size_t(-1) for a
    // character that the target lacks, for a broken or cut sequence, or for a full output buffer.
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the result is looked at, so the refusal path releases the descriptor too.
    iconv_close(cd);
    if (r == size_t(-1)) return std::nullopt;
    // outLeft is the unused tail: for the one byte "A" the buffer has 20 bytes, 19 stay free, and
    // the string shrinks to 1.
    out.resize(out.size() - outLeft);
    return out;
}

// An unknown key yields a marker text instead of an empty optional being dereferenced, so a
// mistyped key shows up as a plain mismatch.
std::string decodedAs(std::string_view bytes, std::string_view key) {
    std::optional<decodedText> d = decodeText(std::string(bytes), key);
    return d ? d->Text : "<unknown key>";
}

const std::string fffd = "\xEF\xBF\xBD";

}  // namespace

// Each byte is decoded alone and compared with what iconv makes of it; a byte that iconv refuses
// must come out as U+FFFD. Counting the refusals guards the reference itself: if iconv did not
// know a page, all 256 bytes would be refused and the count would fail.
TEST(decode, everyByteOfBothCodePagesAsIconv) {
    const struct {
        const char* Key;
        const char* IconvName;
    } pages[] = {{"cp1251", "CP1251"}, {"koi8-r", "KOI8-R"}};
    for (const auto& page : pages) {
        int undefined = 0;
        for (int b = 0; b < 256; ++b) {
            // Built from a count and a character, so that byte 0 gives a string of length 1 and
            // not an empty one.
            const std::string byte(1, char(b));
            SCOPED_TRACE(std::string(page.Key) + " byte " + hexBytes(byte));
            const std::optional<std::string> want = iconvConvert(page.IconvName, "UTF-8", byte);
            if (!want) ++undefined;
            EXPECT_EQ(hexBytes(decodedAs(byte, page.Key)), hexBytes(want.value_or(fffd)));
        }
        // Windows-1251 leaves 0x98 empty; KOI8-R fills every byte.
        EXPECT_EQ(undefined, std::string(page.Key) == "cp1251" ? 1 : 0);
    }
}

TEST(decode, byteOrderMarksAndTheirAbsence) {
    const struct {
        const char* Name;
        // Bytes with a NUL among them need the explicit length, as a string built from a bare
        // literal ends at the first NUL. Literals are split before a letter such as "a" because a
        // hex escape swallows every hex digit that follows it.
        std::string Bytes;
        const char* Key;
        std::string Want;
        textEncoding Found;
    } cases[] = {
        {"utf-8 mark dropped",             "\xEF\xBB\xBFПривет",               "utf-8",  "Привет",       textEncoding::utf8},
        {"only the first mark",            "\xEF\xBB\xBF\xEF\xBB\xBF" "a",     "utf-8",  "\xEF\xBB\xBF" "a", textEncoding::utf8},
        {"utf-8 without mark",             "Привет",                           "utf-8",  "Привет",       textEncoding::utf8},
        {"utf-8 invalid bytes kept",            "a\xFF\xC3(\xED\xA0\x80z",          "utf-8",  "a\xFF\xC3(\xED\xA0\x80z", textEncoding::utf8},
        {"utf-8 mark alone",               "\xEF\xBB\xBF",                     "utf-8",  "",             textEncoding::utf8},
        {"utf-16 LE mark",                 std::string("\xFF\xFE\x1F\x04\x40\x04", 6), "utf-16", "Пр", textEncoding::utf16le},
        {"utf-16 BE mark",                 std::string("\xFE\xFF\x04\x1F\x04\x40", 6), "utf-16", "Пр", textEncoding::utf16be},
        {"utf-16 no mark is LE",           std::string("\x1F\x04\x40\x04", 4), "utf-16", "Пр",           textEncoding::utf16le},
        {"auto: utf-8 mark",               "\xEF\xBB\xBF\xCF\xF0",             "auto",   "\xCF\xF0",     textEncoding::utf8},
        {"auto: utf-16 LE mark",           std::string("\xFF\xFE" "a\0", 4),   "auto",   "a",            textEncoding::utf16le},
        {"auto: utf-16 BE mark",           std::string("\xFE\xFF\0a", 4),      "auto",   "a",            textEncoding::utf16be},
        {"auto: valid utf-8",              "Ёлка 😀",                           "auto",   "Ёлка 😀",       textEncoding::utf8},
        {"auto: ascii",                    "plain",                            "auto",   "plain",        textEncoding::utf8},
        {"auto: empty",                    "",                                 "auto",   "",             textEncoding::utf8},
        {"cp1251 has no mark to drop",     "\xEF\xBB\xBF",                     "cp1251", "п»ї",          textEncoding::cp1251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<decodedText> d = decodeText(c.Bytes, c.Key);
        // ASSERT rather than EXPECT: the lines below dereference the result, so the test must stop
        // here when it is empty.
        ASSERT_TRUE(d);
        EXPECT_EQ(hexBytes(d->Text), hexBytes(c.Want));
        EXPECT_EQ(int(d->Encoding), int(c.Found));
    }
    EXPECT_FALSE(decodeText("x", "latin1"));
    EXPECT_FALSE(decodeText("x", "UTF-8")) << "keys are case-sensitive, like the other options";
}

// A surrogate without its partner costs one U+FFFD and decoding goes on with the next unit; a
// single byte left at the end costs one as well. The valid pair D83D DE00 gives 0x10000 + (0x3D <<
// 10) + 0x200 = 0x1F600, the 😀 of the table.
TEST(decode, utf16OddLengthAndSurrogates) {
    const struct {
        const char* Name;
        std::string Le;   // little-endian units; the big-endian case swaps each pair
        std::string Want;
    } cases[] = {
        {"pair",                  std::string("\x3D\xD8\x00\xDE", 4),             "😀"},
        {"lone high at the end",  std::string("a\0\x3D\xD8", 4),                  "a" + fffd},
        {"lone high then letter", std::string("\x3D\xD8" "b\0", 4),               fffd + "b"},
        {"lone low",              std::string("\x00\xDE" "c\0", 4),               fffd + "c"},
        {"low then high",         std::string("\x00\xDE\x3D\xD8", 4),             fffd + fffd},
        {"two highs then low",    std::string("\x3D\xD8\x3D\xD8\x00\xDE", 6),     fffd + "😀"},
        {"odd last byte",         std::string("a\0b", 3),                         "a" + fffd},
        {"one byte only",         std::string("a", 1),                            fffd},
        {"high, then odd byte",   std::string("\x3D\xD8x", 3),                    fffd + fffd},
        {"NUL unit kept",         std::string("a\0\0\0b\0", 6),                   std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // No mark is put in front, so this also relies on unmarked UTF-16 being read as
        // little-endian.
        EXPECT_EQ(hexBytes(decodedAs(c.Le, "utf-16")), hexBytes(c.Want));
        std::string be = c.Le;
        // Only whole pairs are swapped, so an odd last byte stays last: 61 00 62 becomes 00 61 62.
        for (size_t i = 0; i + 1 < be.size(); i += 2) std::swap(be[i], be[i + 1]);
        EXPECT_EQ(hexBytes(decodedAs("\xFE\xFF" + be, "utf-16")), hexBytes(c.Want)) << "big-endian";
    }
}

// Prose as it is met: paragraphs, one line, a short line, capitals, Latin words and
// figures among the Russian, ё and the typographic signs.
const char* const proseSamples[] = {
    "Вчера вечером мы долго гуляли по старому парку и говорили о том, что будет летом.",
    "Привет, как дела?",
    "Съешь же ещё этих мягких французских булок, да выпей чаю.",
    "Скачайте файл report.pdf с сайта example.com и откройте его в Adobe Reader 11.",
    "ВНИМАНИЕ! ЗАВТРА С 9:00 ДО 18:00 ВОДА БУДЕТ ОТКЛЮЧЕНА.",
    "Москва",
    "«Ёлки-палки, — сказал он, — опять №5 не пришёл!»",
    "\"Ёлки-палки\", - сказал он, - опять ничего не пришёл ёжик!",
    "Глава 1\r\n\r\nВ начале было слово. Потом пришли письма, и каждое из них было написано "
    "в своей кодировке, так что читать их приходилось с осторожностью.\r\n",
    "Server: nginx/1.18, uptime 42 days; ошибка подключения к базе данных",
};

TEST(decode, autoTellsTheCodePagesApartOnProse) {
    for (const char* sample : proseSamples) {
        for (const auto& [iconvName, want] : {std::pair{"CP1251", textEncoding::cp1251},
                                              std::pair{"KOI8-R", textEncoding::koi8r}}) {
            SCOPED_TRACE(std::string(iconvName) + ": " + sample);
            // The sample is encoded by iconv and not by the engine, so an error in the engine's
            // own tables cannot cancel itself out.
            const std::optional<std::string> bytes = iconvConvert("UTF-8", iconvName, sample);
            if (!bytes) {   // KOI8-R has no « » — №
                // Only KOI8-R may lack a character of a sample. A refusal by CP1251 fails here, so
                // that no sample is skipped unnoticed for both pages.
                EXPECT_STREQ(iconvName, "KOI8-R");
                continue;
            }
            const std::optional<decodedText> d = decodeText(*bytes, "auto");
            ASSERT_TRUE(d);
            EXPECT_EQ(encodingName(d->Encoding), std::string(encodingName(want)));
            EXPECT_EQ(d->Text, sample);
        }
        SCOPED_TRACE(std::string("UTF-8: ") + sample);
        EXPECT_EQ(int(decodeText(sample, "auto")->Encoding), int(textEncoding::utf8));
    }
}

// Capitals swap letter case when read in the other code page, so a guess that prefers
// lower-case letters took short all-caps lines for the wrong one.
TEST(decode, autoReadsShortAllCapsLines) {
    // The two pages keep capitals and small letters in opposite halves of 0xC0 to 0xFF: the byte
    // 0xCF is П in Windows-1251 and о in KOI8-R. A line in capitals therefore reads as small
    // letters in the wrong page.
    const char* lines[] = {"ОШИБКИ", "ПРИВЕТ, МИР!", "ВНИМАНИЕ", "СЪЕШЬ ЖЕ ЕЩЁ", "ЁЛКИ-ПАЛКИ", "ВЫХОД",
                           "НЕТ ДАННЫХ", "ЗАКРЫТО НА ОБЕД", "ПОЖАР", "ТОЛЬКО ЧТЕНИЕ"};
    for (const char* line : lines)
        for (const auto& [iconvName, want] : {std::pair{"CP1251", textEncoding::cp1251},
                                              std::pair{"KOI8-R", textEncoding::koi8r}}) {
            SCOPED_TRACE(std::string(iconvName) + ": " + line);
            // The iconv result is dereferenced without a check, so a line added to this table must
            // hold only characters that both pages have; « or № would be refused by KOI8-R.
            const std::optional<decodedText> d = decodeText(*iconvConvert("UTF-8", iconvName, line), "auto");
            ASSERT_TRUE(d);
            EXPECT_EQ(encodingName(d->Encoding), std::string(encodingName(want)));
            EXPECT_EQ(d->Text, line);
        }
}

// A long UTF-8 text with one line in Windows-1251 is UTF-8: the stray bytes, fewer than
// one in a thousand, become U+FFFD and the rest reads as written.
TEST(decode, autoTakesMostlyUtf8TextForUtf8) {
    std::string utf8;
    while (utf8.size() < 200000) utf8 += "Съешь же ещё этих мягких французских булок, да выпей чаю.\n";
    // Six bytes, none of which forms a valid UTF-8 sequence with its neighbour. Between two copies
    // of the long text they are 6 in more than 400,000.
    const std::string cp1251Line = *iconvConvert("UTF-8", "CP1251", "Привет");
    const std::optional<decodedText> d = decodeText(utf8 + cp1251Line + "\n" + utf8, "auto");
    ASSERT_TRUE(d);
    EXPECT_EQ(encodingName(d->Encoding), std::string("UTF-8"));
    // Compared inside EXPECT_TRUE so that a failure does not print several hundred kilobytes
    // twice.
    EXPECT_TRUE(d->Text == utf8 + cp1251Line + "\n" + utf8);   // passed as it is; the engine shows U+FFFD

    // Where the stray bytes are many, or nothing else is UTF-8, a code page it is.
    EXPECT_EQ(encodingName(decodeText(std::string(2000, 'a') + cp1251Line, "auto")->Encoding),
              std::string("Windows-1251"));
    // Here two valid Cyrillic letters are not enough to win: 6 of the 11 bytes are stray.
    EXPECT_EQ(encodingName(decodeText("ёж " + cp1251Line, "auto")->Encoding), std::string("Windows-1251"));
}

TEST(decode, blocksCutAnywhereGiveTheWholeText) {
    // Holds characters of two, three and four bytes, a byte that can never occur in UTF-8 (FF) and
    // a three-byte sequence broken off after E2 82.
    const std::string prose = "Щука 😀 «ёж» a\xFF\xE2\x82 z\xF0\x9F";   // ends in a cut sequence
    const struct {
        const char* Key;
        std::string Bytes;
    } cases[] = {
        {"utf-8",  prose},
        {"utf-8",  "\xEF\xBB\xBF" + prose},
        {"utf-16", std::string("\xFF\xFE\x29\x04\x3D\xD8\x00\xDE\x3D\xD8" "a\0\x00\xDEx", 15)},
        {"utf-16", std::string("\xFE\xFF\x04\x29\xD8\x3D\xDE\x00\x00" "a", 10)},
        {"cp1251", *iconvConvert("UTF-8", "CP1251", "Щука «ёж»")},
        {"koi8-r", *iconvConvert("UTF-8", "KOI8-R", "Щука ёж")},
    };
    for (const auto& c : cases) {
        const std::optional<decodedText> whole = decodeText(c.Bytes, c.Key);
        ASSERT_TRUE(whole);
        // Blocks of one byte split the mark, every longer character and every surrogate pair; the
        // larger sizes move the cuts to other offsets.
        for (size_t blockSize = 1; blockSize <= 5; ++blockSize) {
            SCOPED_TRACE(std::string(c.Key) + " " + hexBytes(c.Bytes) + " in blocks of " + std::to_string(blockSize));
            // A new decoder for each size, because it carries the unfinished bytes from one block
            // to the next.
            textDecoder d;
            // The encoding is taken from the whole text, so this test covers the joining of blocks
            // and not the automatic choice.
            d.Encoding = whole->Encoding;
            std::string joined;
            for (size_t i = 0; i < c.Bytes.size(); i += blockSize)
                joined += decodeBlock(d, std::string_view(c.Bytes).substr(i, blockSize), false);
            // The empty last block says that no more bytes will come, so a sequence still waiting
            // for its end, such as the closing F0 9F, is given out and not lost.
            joined += decodeBlock(d, {}, true);
            EXPECT_EQ(hexBytes(joined), hexBytes(whole->Text));
        }
    }
}

TEST(decode, autoOnAPrefixCutInsideACharacter) {
    // The first block of a UTF-8 stream may end inside a character; that is no reason to
    // take it for a code page.
    const std::string text = "Привет";
    // Three bytes are the whole П (D0 9F) and the first byte of р (D1). With false more input may
    // follow, so the open D1 does not count against UTF-8; with true the text ends there and the
    // D1 is an error.
    EXPECT_EQ(int(*resolveEncoding("auto", std::string_view(text).substr(0, 3), false)), int(textEncoding::utf8));
    EXPECT_NE(int(*resolveEncoding("auto", std::string_view(text).substr(0, 3), true)), int(textEncoding::utf8));
}

// What counts is a zero character, not a zero byte. In UTF-16 only an aligned unit of two zero
// bytes qualifies: 00 61 04 00 00 62 has two zeros side by side, but they belong to the units 0400
// and 0062.
TEST(decode, nulCharactersMarkAFileThatIsNotText) {
    const struct {
        std::string Bytes;
        textEncoding Encoding;
        bool Want;
    } cases[] = {
        {std::string("ab\0c", 4),                  textEncoding::utf8,    true},
        {"abc",                                     textEncoding::utf8,    false},
        {std::string("\xCF\0", 2),                 textEncoding::cp1251,  true},
        {std::string("\xFF\xFE" "a\0b\0", 6),      textEncoding::utf16le, false},   // zero bytes, no zero unit
        {std::string("\xFF\xFE" "a\0\0\0", 6),     textEncoding::utf16le, true},
        {std::string("\xFE\xFF\0a\x04\0\0b", 8),   textEncoding::utf16be, false},   // zeros across two units
        {std::string("\xFE\xFF\0a\0\0", 6),        textEncoding::utf16be, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hexBytes(c.Bytes));
        EXPECT_EQ(hasNulCharacter(c.Bytes, c.Encoding), c.Want);
    }
}
