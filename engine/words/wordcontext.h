// Choosing among a word's dictionary readings by its neighbours: любит after "он", любить
// after "будет", всё before "равно", любит after "кто не".
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/words/lexicon.h"

// The words of the clause about a word, nearest first, up to a punctuation mark or a gap in the
// words, at most the lexicon's Context.ClauseWords each way: whether любит has a subject, or its clause a word
// that calls for an infinitive, lies there more than beside it.
struct clauseWords {
    static constexpr size_t most = contextConstants::mostClauseWords;
    std::span<const std::string_view> Left, Right;
};

// Which of a word's dictionary readings its neighbours favour: an index into readings.
// readings: the word's dictionary readings in small letters (ё as written), best first by
// frequency alone; before/after: the neighbouring words' readings in small letters, empty
// where there is none (line start/end, a Latin or non-word neighbour), or the punctuation mark
// (".", ":", "-" or ",") that stands between; twoBefore: the word before `before`, read alike,
// said only where `before` is; clause: the clause's words about it. 0 when the neighbours say
// nothing.
size_t readingByNeighbours(const lexicon& lx, std::span<const std::string> readings, std::string_view before,
                           std::string_view after, std::string_view twoBefore = {}, clauseWords clause = {});

// Whether the choice among these readings may hear the clause at all (two of them differ in ть
// or т, й or и, or a ь): where not, the caller may spare gathering it.
bool readingsHearTheClause(std::span<const std::string> readings);
