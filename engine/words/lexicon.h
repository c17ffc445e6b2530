// The lexicon of the reading by words, built into the program at build time
// (tools/gen/gen_lexicon.py): the Russian word forms as a minimal acyclic automaton, how often
// each was seen in a training text, a letter model of Russian, the English words with a
// letter model of English, and how often words stood beside each other in the training text.
// It is read on first use and shared by every conversion.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// An automaton's edge: label (6 bits), final (1), last of its state (1), target (24).
// A state is the index of its first edge; 0 is a state without edges.
struct wordAutomaton {
    std::span<const uint32_t> Edges;
    static constexpr uint32_t start = 1;
};

// Follows the edge labelled label out of state; false when there is none. A state's edges
// are in the order of their labels.
inline bool stepAutomaton(const wordAutomaton& a, uint32_t& state, bool& final, uint32_t label) {
    if (state == 0) return false;
    for (uint32_t i = state;; ++i) {
        const uint32_t e = a.Edges[i];
        if ((e & 0x3F) == label) {
            final = (e >> 6) & 1;
            state = e >> 8;
            return true;
        }
        if ((e & 0x80) || (e & 0x3F) > label) return false;
    }
}

// Hashes a std::string and a std::string_view alike, for maps searched by either.
struct textHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// Letter codes: 0 the word's edge, 1 to 32 а to я (ё is е); 0 for any other character.
inline uint32_t russianCode(char32_t lower) {
    if (lower == U'ё') return U'е' - U'а' + 1;
    return lower >= U'а' && lower <= U'я' ? uint32_t(lower - U'а' + 1) : 0;
}
inline uint32_t englishCode(char c) { return c >= 'a' && c <= 'z' ? uint32_t(c - 'a' + 1) : 0; }

constexpr uint32_t russianSymbols = 33, englishSymbols = 27;

// The automata of names and of certain ё keep ё apart from е, under a code of its own.
constexpr uint32_t yoCode = 33;
inline uint32_t russianYoCode(char32_t lower) { return lower == U'ё' ? yoCode : russianCode(lower); }

// The kinds of name that the lexicon lists, male and female alike in turn.
enum class nameKind : uint8_t { surnameMale, surnameFemale, firstMale, firstFemale, patronymicMale, patronymicFemale };
constexpr size_t nameKinds = 6;

// Counts from the training text, under hashed keys (neighbourKey) in rising order: two words
// side by side, a word and the next word's ending, an ending and the next word, two endings,
// an ending alone (a word's ending is its last two letters, three after a reflexive ся or сь);
// a word and the word two after it, or that word's ending; and the same across не (a word,
// не, then a word or its ending; their endings). They are kept for the words that the schemes
// may write alike (её and ее, любит and любить, свой and свои), their endings and their
// neighbours only.
struct neighbourCounts {
    std::span<const uint32_t> Keys, Counts;
    // Where the keys of each value of the top 16 bits begin in Keys, and one more for the end.
    std::vector<uint32_t> Buckets;
    uint32_t Words = 0;      // word occurrences in the training text
    uint32_t Distinct = 0;   // distinct words in it
};

// The tags of neighbourKey.
enum class neighbourTag : char {
    words = 'W',
    wordThenEnding = 'L',
    endingThenWord = 'R',
    endings = 'D',
    ending = 'E',
    wordsTwoApart = 'V',
    wordThenEndingTwoApart = 'S',   // counted where seen twice or more
    wordsAcrossNot = 'N',
    wordThenEndingAcrossNot = 'M',
    endingsAcrossNot = 'K',
    pairWeight = 'C',   // a weight of the regression between two readings, not a count
};

// The 32-bit FNV-1a hash of the tag, first, a 0 byte and second.
uint32_t neighbourKey(neighbourTag tag, std::string_view first, std::string_view second);
// The count under the key; 0 when there is none.
uint32_t neighbourCount(const neighbourCounts& n, neighbourTag tag, std::string_view first, std::string_view second = {});

// The constants of the choice by neighbours, as the generator trained the regression with them.
struct contextConstants {
    double WeightScale = 0;   // a regression weight is kept as an integer, this many times it
    size_t ClauseWords = 0;   // the clause's words on each side that the regression sees
    static constexpr size_t mostClauseWords = 8;   // the most a lexicon may ask for
    // How many sightings of a reading (of an ending) make its own pairs count more than the
    // more general estimate.
    double PairWeight = 0, EndingWeight = 0, EndingPairWeight = 0;
    double ContextShare = 0;     // the neighbours' say against the reading's own frequency
    double TwoBeforeShare = 0;   // the word two to the left's, against a neighbour's
    double EndingLend = 0;       // of its ending's sightings per distinct word, to a reading's own
};

// Counts by spelling in one flat table over the program's own data: a slot holds where its
// word lies in the data, so the table is built without a string made, and a look-up is one
// hash, one slot or two and one compare (a map of strings costs a miss for each node).
struct countTable {
    struct slot {
        uint32_t Offset = 0, Length = 0;   // the word in Text; Length 0 for an empty slot
        uint32_t Count = 0;
        uint32_t Tag = 0;   // the hash's high half, which parts most words before a compare
    };
    const char* Text = nullptr;
    std::vector<slot> Slots;   // a power of two, at most half of them taken
    size_t Size = 0;           // the words held
};

// The count of a word; 0 for none.
uint32_t countOf(const countTable& t, std::string_view word);

struct lexicon {
    wordAutomaton Russian, English;
    wordAutomaton EnglishNames;   // names of the English list that are no common word
    // The dictionary's entries, most often a word's first form, ё as е; none in и or ы, as
    // those are plurals (деньги, свои beside свой).
    wordAutomaton Headwords;
    // Spelling (small letters, ё as written) to the times it was seen in the training text:
    // its Russian words, and its Latin words seen twice or more; found by a string_view
    // without a string made.
    countTable Frequency;
    // How often the manuals and guides wrote a form that the training text never shows: what
    // tells two such readings apart (пакет, not пакеть).
    countTable ManualFrequency;
    // -log2 P(c | a b) in sixteenths, at (a × symbols + b) × symbols + c.
    std::span<const uint8_t> RussianModel, EnglishModel;
    // The same for reading a word no dictionary knows: half of it from such words of the text.
    std::span<const uint8_t> UnknownModel;
    std::unordered_set<std::string> Acronyms;   // small letters, ё as е
    // The first names and surnames of russian_name and the patronymics formed from its male
    // first names, by nameKind, ё as written (Семён and Семен both); empty in a lexicon without them.
    wordAutomaton Names[nameKinds];
    // The words whose ё is certain (eyo-kernel's safe list less the words written both ways):
    // ещё, её, слоёв, but not всё.
    wordAutomaton CertainYo;
    neighbourCounts Neighbours;
    contextConstants Context;
    bool Loaded = false;   // false when the program holds no lexicon
};

// Read on the first call; safe from several threads.
const lexicon& wordLexicon();
// Reads it afresh: what the first call costs.
lexicon loadLexicon();

// How often the spelling (small letters, ё as written) was seen in the training text; 0 for never.
inline uint32_t frequencyOf(const lexicon& lx, std::string_view spelling) { return countOf(lx.Frequency, spelling); }
// How often the manuals wrote a form the training text never shows; 0 for never.
inline uint32_t manualFrequencyOf(const lexicon& lx, std::string_view spelling) {
    return countOf(lx.ManualFrequency, spelling);
}
// The word with each ё as е, as Acronyms and Headwords hold it.
std::string withoutYo(std::string_view word);

// Whether a word (small letters, UTF-8) is one of Headwords.
bool isHeadword(const lexicon& lx, std::string_view word);
// Whether the name list of the kind holds the word (small letters, ё as written).
bool isListedName(const lexicon& lx, nameKind kind, std::string_view word);
// The word (small letters) with the ё that CertainYo gives one or more of its е; empty when
// CertainYo holds no such spelling of it.
std::string certainYoSpelling(const lexicon& lx, std::string_view word);
// Whether the automaton holds the word, given as codes.
bool automatonHolds(const wordAutomaton& a, std::span<const uint32_t> codes);
// The letters of the longest word that the automaton holds.
size_t longestWordOf(const wordAutomaton& a);
