// Choosing among a word's dictionary readings by its neighbours: любит after "он", любить
// after "будет", всё before "равно", любит after "кто не".
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "lexicon.h"

// Which of a word's dictionary readings its neighbours favour: an index into readings.
// readings: the word's dictionary readings in small letters (ё as written), best first by
// frequency alone; before/after: the neighbouring words' readings in small letters, empty
// where there is none (line start/end, a Latin or non-word neighbour); twoBefore: the word
// before `before`, read alike, said only where `before` is. 0 when the neighbours say nothing.
size_t readingByNeighbours(const lexicon& lx, std::span<const std::string> readings, std::string_view before,
                           std::string_view after, std::string_view twoBefore = {});
