// Schemes: a mode's letter table as a map from key to Latin value.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/schemes/modes.h"

// Key (as a rule one Cyrillic letter) to its Latin value (possibly empty).
using scheme = std::unordered_map<std::string, std::string>;

// а…я with ё after е, then А…Я with Ё after Е: the order in which the reverse
// conversion walks a scheme, so that shared Latin forms resolve the same way every time.
const std::array<std::string_view, alphabetSize>& alphabetLetters();

// The 66 letters of a mode's letter table; a capital without a value of its own has its
// small letter's, with a capital first letter.
scheme letterTableMap(const modeRecord& m);

scheme seoMap();
scheme gostMap();
scheme airlineMap();
scheme mvdMap();
scheme telegramMap();
scheme fioMap();   // the MVD scheme
