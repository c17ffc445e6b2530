// The letters of the other Slavic Cyrillic alphabets (Ukrainian, Belarusian, Bulgarian, Serbian,
// Macedonian) and of the Russian spelling before 1918: a Latin value for each in every built-in mode.
#pragma once
#include <span>
#include <string_view>

#include "engine/schemes/schemes.h"

// The column of a mode key (its row's OtherLetters): its standard's values where the standard
// has them, else the plain ones (an unknown key, like SEO, too); None for "custom", whose
// letters are the user's.
otherLetterColumn otherLettersOf(std::string_view mode);

// Adds the column's values to a scheme; a letter the scheme holds already keeps its value.
void addOtherLetters(scheme& mp, otherLetterColumn column);

// The letters of the table, small and capital, in its order.
std::span<const std::string_view> otherLetters();
