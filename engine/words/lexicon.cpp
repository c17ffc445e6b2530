// Reading the lexicon that the build placed in the program.
#include "engine/words/lexicon.h"
#include "engine/text/unicode.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <mutex>

// Turns the binary table linked into the program into one shared lexicon and answers lookups in
// it. loadLexicon checks the table's mark and section bounds, points the automata, letter models
// and neighbour counts straight at the linked bytes, and builds the hash tables and buckets in
// memory. wordLexicon does this once; Loaded is set last, so a table that fails a check gives a
// lexicon not marked as loaded. The lookups walk an automaton letter by letter or probe a table,
// and give false, zero or an empty string where nothing is found.
extern "C" const unsigned char bukvaritsaLexicon[];
extern "C" const unsigned char bukvaritsaLexiconEnd[];

namespace {

// Copies the bytes rather than casting the pointer, so p need not be aligned.
uint32_t readU32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;   // the build and every target are little-endian
}

// Both readCounts and countOf must use this hash: its low bits pick the slot and its high 32 bits
// are kept as the slot's tag.
uint64_t countHash(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ull;   // FNV-1a
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h ^ (h >> 29);   // the high bits into the low ones that pick the slot
}

// Reads "word count" lines into counts; a word met again keeps its first count.
void readCounts(std::span<const unsigned char> part, countTable& counts) {
    const std::string_view text(reinterpret_cast<const char*>(part.data()), part.size());
    size_t lines = 0;
    for (const char c : text) lines += c == '\n';
    counts.Text = text.data();
    // A power of two, so that the mask can stand for a remainder, and at least twice the lines,
    // counting a last one without a newline. Some slot thus stays empty, which ends every probe:
    // 1000 newlines ask for 2002 slots and get 2048.
    counts.Slots.assign(std::bit_ceil(2 * (lines + 1)), {});
    const size_t mask = counts.Slots.size() - 1;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        const size_t space = line.find(' ');
        // An empty word is skipped because a Length of zero marks a free slot.
        if (space != std::string_view::npos && space > 0) {
            uint32_t n = 0;
            // The rest of the line is taken as decimal digits, so nothing else may stand after the
            // space.
            for (const char c : line.substr(space + 1)) n = n * 10 + uint32_t(c - '0');
            const std::string_view word = line.substr(0, space);
            const uint64_t h = countHash(word);
            size_t k = h & mask;
            // Steps to the next slot, round the end if need be, until the word itself or a free
            // slot is met.
            while (counts.Slots[k].Length && std::string_view(text.data() + counts.Slots[k].Offset, counts.Slots[k].Length) != word)
                k = (k + 1) & mask;
            if (!counts.Slots[k].Length) {
                counts.Slots[k] = {uint32_t(at), uint32_t(word.size()), n, uint32_t(h >> 32)};
                ++counts.Size;
            }
        }
        at = end + 1;
    }
}

// Reads the "name value" lines of the context's constants; false when one is missing.
bool readContextConstants(std::span<const unsigned char> part, contextConstants& c) {
    const std::string text(reinterpret_cast<const char*>(part.data()), part.size());
    double clauseWords = -1;
    const std::pair<std::string_view, double*> named[] = {
        {"weight_scale", &c.WeightScale},     {"clause_words", &clauseWords},
        {"pair_weight", &c.PairWeight},       {"ending_weight", &c.EndingWeight},
        {"ending_pair_weight", &c.EndingPairWeight}, {"context_share", &c.ContextShare},
        {"two_before_share", &c.TwoBeforeShare},     {"ending_lend", &c.EndingLend},
    };
    size_t found = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // The line is copied to a string of its own so that strtod, which needs a closing zero,
        // stops at the line's end.
        const std::string line = text.substr(at, end - at);
        const size_t space = line.find(' ');
        for (const auto& [name, value] : named)
            if (space != std::string::npos && std::string_view(line).substr(0, space) == name) {
                *value = std::strtod(line.c_str() + space + 1, nullptr);
                ++found;
            }
        at = end + 1;
    }
    c.ClauseWords = clauseWords >= 0 ? size_t(clauseWords) : 0;
    return found == std::size(named) && c.WeightScale > 0 && c.ClauseWords <= contextConstants::mostClauseWords;
}

}  // namespace

lexicon loadLexicon() {
    lexicon lx;
    const unsigned char* data = bukvaritsaLexicon;
    const size_t size = size_t(bukvaritsaLexiconEnd - bukvaritsaLexicon);
    // The base ten, the manuals' frequencies, the context's constants, then the names' seven.
    constexpr size_t sections = 19, firstNameSection = 12;
    // The header is the four-byte mark and an offset and a length for each section, 4 + 8 * 19 =
    // 156 bytes.
    if (size < 4 + 8 * sections || std::memcmp(data, "BLX8", 4) != 0) return lx;
    std::span<const unsigned char> part[sections];
    for (size_t i = 0; i < sections; ++i) {
        const uint32_t offset = readU32(data + 4 + 8 * i), length = readU32(data + 8 + 8 * i);
        // The length is compared with what is left after the offset, since adding the two 32-bit
        // numbers could wrap. With size 1000 and offset 900, a length of 200 is refused, as only
        // 100 bytes remain.
        if (offset > size || length > size - offset) return lx;
        part[i] = {data + offset, length};
    }
    // Views the section's bytes in place as 32-bit numbers, so the section must start on a
    // four-byte boundary; up to three bytes left over at the end are dropped.
    const auto edges = [](std::span<const unsigned char> p) {
        return std::span<const uint32_t>(reinterpret_cast<const uint32_t*>(p.data()), p.size() / 4);
    };
    lx.Russian.Edges = edges(part[0]);
    lx.English.Edges = edges(part[3]);
    lx.EnglishNames.Edges = edges(part[6]);
    lx.Headwords.Edges = edges(part[9]);
    // The name lists stand in the order of nameKind, as isListedName indexes them by it. The list
    // with ё follows them, so firstNameSection + nameKinds must stay below sections.
    for (size_t k = 0; k < nameKinds; ++k) lx.Names[k].Edges = edges(part[firstNameSection + k]);
    lx.CertainYo.Edges = edges(part[firstNameSection + nameKinds]);
    lx.RussianModel = {part[2].data(), part[2].size()};
    lx.EnglishModel = {part[4].data(), part[4].size()};
    lx.UnknownModel = {part[8].data(), part[8].size()};
    // Each letter model holds one byte for every three symbols in a row, hence the cubes. From
    // here on a failure returns a new lexicon, as lx is already partly filled.
    if (lx.RussianModel.size() != russianSymbols * russianSymbols * russianSymbols ||
        lx.UnknownModel.size() != lx.RussianModel.size() ||
        lx.EnglishModel.size() != englishSymbols * englishSymbols * englishSymbols || lx.Russian.Edges.size() < 2 ||
        lx.English.Edges.size() < 2 || lx.EnglishNames.Edges.size() < 2 || lx.Headwords.Edges.size() < 2)
        return lexicon();

    // Words, distinct words, n, then n keys and n counts.
    const std::span<const uint32_t> neighbours = edges(part[7]);
    // With n = 5 the section must be 3 + 2 * 5 = 13 numbers. The remainder is tested apart,
    // because edges would hide stray bytes.
    if (neighbours.size() < 3 || part[7].size() % 4 != 0 || neighbours.size() != 3 + 2 * size_t(neighbours[2]))
        return lexicon();
    lx.Neighbours.Words = neighbours[0];
    lx.Neighbours.Distinct = neighbours[1];
    lx.Neighbours.Keys = neighbours.subspan(3, neighbours[2]);
    lx.Neighbours.Counts = neighbours.subspan(3 + neighbours[2]);
    // neighbourCount searches the keys by halves, which needs them in order.
    if (!std::is_sorted(lx.Neighbours.Keys.begin(), lx.Neighbours.Keys.end())) return lexicon();
    lx.Neighbours.Buckets.assign((1u << 16) + 1, 0);
    // Counts the keys by their high 16 bits, one place further on; the running sum then makes
    // Buckets[b] the index of the first key whose high half is b. Keys 0x00010005, 0x00010009 and
    // 0x00030000 give Buckets[1] = 0, Buckets[2] = 2, Buckets[3] = 2 and Buckets[4] = 3, so half 1
    // spans 0 to 2 and half 2 is empty.
    for (const uint32_t key : lx.Neighbours.Keys) ++lx.Neighbours.Buckets[(key >> 16) + 1];
    for (size_t b = 1; b < lx.Neighbours.Buckets.size(); ++b) lx.Neighbours.Buckets[b] += lx.Neighbours.Buckets[b - 1];

    readCounts(part[1], lx.Frequency);
    readCounts(part[10], lx.ManualFrequency);
    if (!readContextConstants(part[11], lx.Context)) return lexicon();
    const std::string_view acronyms(reinterpret_cast<const char*>(part[5].data()), part[5].size());
    for (size_t at = 0; at < acronyms.size();) {
        size_t end = acronyms.find('\n', at);
        if (end == std::string_view::npos) end = acronyms.size();
        if (end > at) lx.Acronyms.emplace(acronyms.substr(at, end - at));
        at = end + 1;
    }
    lx.Loaded = true;
    return lx;
}

const lexicon& wordLexicon() {
    static std::once_flag once;
    static lexicon lx;
    // Threads that arrive during the first load wait for it. A load that failed is kept too and
    // not tried again.
    std::call_once(once, [] { lx = loadLexicon(); });
    return lx;
}

uint32_t countOf(const countTable& t, std::string_view word) {
    if (t.Slots.empty() || word.empty()) return 0;
    const uint64_t h = countHash(word);
    const uint32_t tag = uint32_t(h >> 32);
    const size_t mask = t.Slots.size() - 1;
    for (size_t k = h & mask;; k = (k + 1) & mask) {
        const countTable::slot& s = t.Slots[k];
        if (!s.Length) return 0;
        // The tag and the length rule out most other words cheaply; the bytes decide.
        if (s.Tag == tag && s.Length == word.size() && std::memcmp(t.Text + s.Offset, word.data(), word.size()) == 0)
            return s.Count;
    }
}

uint32_t neighbourKey(neighbourTag tag, std::string_view first, std::string_view second) {
    uint32_t h = 0x811C9DC5u;
    const auto add = [&h](unsigned char b) { h = (h ^ b) * 0x01000193u; };
    add(static_cast<unsigned char>(tag));
    for (const char c : first) add(static_cast<unsigned char>(c));
    // The zero parts the two words, so that "ab", "c" and "a", "bc" do not feed the same bytes.
    // The keys in the table must be made in this same way, or no lookup would match.
    add(0);
    for (const char c : second) add(static_cast<unsigned char>(c));
    return h;
}

uint32_t neighbourCount(const neighbourCounts& n, neighbourTag tag, std::string_view first, std::string_view second) {
    if (n.Buckets.empty()) return 0;
    const uint32_t key = neighbourKey(tag, first, second);
    // The high half of the key narrows the search to one bucket. Keys and Counts run in parallel,
    // so the place found in one serves for the other.
    const auto from = n.Keys.begin() + n.Buckets[key >> 16], to = n.Keys.begin() + n.Buckets[(key >> 16) + 1];
    const auto it = std::lower_bound(from, to, key);
    return it != to && *it == key ? n.Counts[size_t(it - n.Keys.begin())] : 0;
}

std::string withoutYo(std::string_view word) {
    std::string out(word);
    // Both letters take two bytes in UTF-8, so the word keeps its length.
    for (size_t at = out.find("ё"); at != std::string::npos; at = out.find("ё", at)) out.replace(at, 2, "е");
    return out;
}

namespace {

// Whether the automaton holds the word (UTF-8), its letters coded by code.
bool holdsWord(const wordAutomaton& a, std::string_view word, uint32_t (*code)(char32_t)) {
    if (a.Edges.size() < 2 || word.empty()) return false;
    uint32_t state = wordAutomaton::start;
    bool final = false;
    for (size_t at = 0; at < word.size();) {
        const decodedChar d = decodeUtf8At(word, at);
        at += d.Length;
        const uint32_t c = code(d.Cp);
        // A code of zero means a letter outside the automaton's alphabet, so no stored word can
        // hold it.
        if (c == 0 || !stepAutomaton(a, state, final, c)) return false;
    }
    // Only the last step counts: a word that merely begins a stored one is not held.
    return final;
}

}  // namespace

bool isHeadword(const lexicon& lx, std::string_view word) {
    return lx.Loaded && holdsWord(lx.Headwords, word, russianCode);
}

bool isListedName(const lexicon& lx, nameKind kind, std::string_view word) {
    // Names are coded by russianYoCode, unlike headwords. Loaded is not asked, as holdsWord
    // already refuses an automaton with no edges.
    return holdsWord(lx.Names[size_t(kind)], word, russianYoCode);
}

std::string certainYoSpelling(const lexicon& lx, std::string_view word) {
    const wordAutomaton& a = lx.CertainYo;
    if (a.Edges.size() < 2 || word.empty()) return {};
    std::u32string letters;
    for (size_t at = 0; at < word.size();) {
        const decodedChar d = decodeUtf8At(word, at);
        at += d.Length;
        letters += d.Cp;
    }
    // Each е may be ё: the walk branches there, and the automaton ends most branches at once.
    std::u32string path;
    const auto walk = [&](auto&& self, size_t k, uint32_t state, bool final) -> bool {
        // A spelling is accepted only at the end of a stored word and with a ё in it, so a word
        // stored with е alone gives nothing.
        if (k == letters.size()) return final && path.find(U'ё') != std::u32string::npos;
        const char32_t c = letters[k];
        // The letter as written is tried first, so for a word with two е the order is ее, её, ёе,
        // ёё, and the first spelling held is returned.
        const char32_t choices[2] = {c, U'ё'};
        for (size_t i = 0; i < (c == U'е' ? 2u : 1u); ++i) {
            uint32_t st = state;
            bool fin = false;
            const uint32_t code = russianYoCode(choices[i]);
            if (code == 0 || !stepAutomaton(a, st, fin, code)) continue;
            path.push_back(choices[i]);
            if (self(self, k + 1, st, fin)) return true;
            // Takes the letter back before the next choice, so path holds just the current branch;
            // on success it is left whole for encodeUtf8.
            path.pop_back();
        }
        return false;
    };
    return walk(walk, 0, wordAutomaton::start, false) ? encodeUtf8(path) : std::string();
}

bool automatonHolds(const wordAutomaton& a, std::span<const uint32_t> codes) {
    uint32_t state = wordAutomaton::start;
    bool final = false;
    for (const uint32_t c : codes)
        if (!stepAutomaton(a, state, final, c)) return false;
    return final;
}

size_t longestWordOf(const wordAutomaton& a) {
    // The automaton has no cycle, so each state's longest path is found once, from the
    // states it leads to; the edges of a state follow it, up to one marked last.
    std::vector<int32_t> longest(a.Edges.size(), -1);
    std::vector<uint32_t> pending;
    // Works with a stack of its own instead of recursion. A state stays on it until all the states
    // it leads to are measured, and is then scanned again and settled.
    const auto ofState = [&](uint32_t state) -> int32_t {
        if (state == 0) return 0;
        pending.assign(1, state);
        while (!pending.empty()) {
            const uint32_t s = pending.back();
            if (longest[s] >= 0) {   // reached again on another way meanwhile
                pending.pop_back();
                continue;
            }
            bool ready = true;
            int32_t best = 0;
            for (uint32_t i = s;; ++i) {
                // An edge keeps its target state above the low eight bits; target 0 leads nowhere
                // further, so such an edge adds one letter and no more.
                const uint32_t target = a.Edges[i] >> 8;
                if (target != 0 && longest[target] < 0) {
                    // The scan goes on after this, to put the other unmeasured targets on the
                    // stack too; best is worked out anew on the later scan.
                    pending.push_back(target);
                    ready = false;
                } else if (ready) {
                    best = std::max(best, 1 + (target == 0 ? 0 : longest[target]));
                }
                if (a.Edges[i] & 0x80) break;
            }
            if (ready) {
                // For a two-letter word alone, the second state gets 1 from its edge to 0, and the
                // start then gets 1 + 1 = 2.
                longest[s] = best;
                pending.pop_back();
            }
        }
        return longest[state];
    };
    return a.Edges.size() > wordAutomaton::start ? size_t(ofState(wordAutomaton::start)) : 0;
}
