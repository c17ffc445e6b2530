// Names from programs and their manuals in Latin text read back by words: a function
// written with its brackets and a manual page's name with its section stay as written
// (mkdir(), printf(3), ls(1)), as no Russian word is written so.
#pragma once
#include <cstddef>
#include <string_view>

// Whether the word that ends at end is followed, with nothing between, by empty brackets
// or by a manual's section in brackets: a digit, alone or with a section's own suffix
// ((1), (3p), (3pm), (1ssl), (3x)).
bool endsCodeName(std::string_view text, size_t end);
