// The 66-letter alphabet and the six built-in tables behind the eight built-in modes.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

// Key (as a rule one Cyrillic letter) to its Latin value (possibly empty).
using scheme = std::unordered_map<std::string, std::string>;

constexpr size_t alphabetSize = 66;

// а…я with ё after е, then А…Я with Ё after Е: the order in which the reverse
// conversion walks a scheme, so that shared Latin forms resolve the same way every time.
const std::array<std::string_view, alphabetSize>& alphabetLetters();

scheme seoMap();
scheme gostMap();
scheme iso9Map();
scheme scientificMap();
scheme airlineMap();
scheme mvdMap();
scheme telegramMap();
scheme fioMap();   // the MVD scheme
