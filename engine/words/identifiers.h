// Names from program text in Latin text read back by words. A name whose letters are joined
// by underscores or digits (max_len, O_RDONLY, UINT32_MAX, sha256sum, x86_64) stays as written
// as a whole where a piece of its letters is no Russian word, or where a manual's section or
// empty brackets follow it (utf-8(7)); a file name's Russian words spaced by underscores, with
// a number or not (otchet_za_mart_2024), are read. A constant in capitals whose letters are
// English's, not Russian's (ENOENT, SIGCHLD), stays too.
#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

struct textRange {
    size_t Begin = 0, End = 0;
};

// The name around the word text[begin, end): the run of ASCII letters, digits and underscores
// about it, with a hyphen before a digit (utf-8). Empty, at begin, where the word is not of
// ASCII letters alone, where the run goes on in another alphabet's letter or a scheme's sign
// (otčet_za_mart, MY`LO_2), and where it is longer than any name (64 bytes): so each of a
// long run's words is looked at in a time of its own.
textRange nameAround(std::string_view text, size_t begin, size_t end);

// What a piece of a name's letters is: a Russian word (otchet, za), code's (max, RDONLY), or
// either (info, which the dictionary reads and English writes).
enum class pieceKind { russian, code, either };

// Whether the name text[name.Begin, name.End) stays as written: its letters are joined by an
// underscore or a digit, and one of its pieces of letters is code's, or it has two pieces or
// more and none is a Russian word (dma_info), or empty brackets or a manual's section follow it.
bool isIdentifier(std::string_view text, textRange name, const std::function<pieceKind(std::string_view)>& kindOf);

// Whether a word of ASCII capitals (two or more) that no dictionary reads is a constant by its
// letters: the English letter model's cost per letter is below the Russian one's by more
// than margin (sixteenths of a bit).
bool isCapitalsConstant(std::string_view word, double englishCost, double russianCost, double margin);
