// Names from programs and their manuals in Latin text read back by words: a function
// written with its brackets, empty or holding its arguments, and a manual page's name with
// its section stay as written (mkdir(), len(x), printf("%s"), printf(3), ls(1)), as no
// Russian word is written so.
#pragma once
#include <cstddef>
#include <string_view>

// Whether the word that ends at end is followed, with nothing between, by empty brackets
// or by a manual's section in brackets: a digit, alone or with a section's own suffix
// ((1), (3p), (3pm), (1ssl), (3x)).
bool endsCodeName(std::string_view text, size_t end);

// Whether the word that ends at end is a function's, called with its arguments: an opening
// bracket follows it with nothing between, and then an argument as code begins one (a quote,
// *, &, _, or a word that ends at a comma or a bracket: len(x), sizeof(*p), open(path, 0));
// not a Russian word's ending in brackets, of three letters at most with a vowel among them
// (fayl(y), stroka(i)), nor a number or words in brackets (glava(10), zapusk(i perezapusk)).
bool opensCall(std::string_view text, size_t end);
