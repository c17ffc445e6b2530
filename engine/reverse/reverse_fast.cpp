// Reverse transliteration, quickly: the entries in a trie and an automaton, most positions
// decided by a table of two bytes, the counts in flat slots. It gives what the plain rules
// of reverse.cpp give, and uses their y, i and case rules.
#include "engine/reverse/reverse.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_set>

#include "engine/text/unicode.h"

namespace {


// A Cyrillic text that segments turn into, in its three letter cases, each also kept
// for the 16-byte copy.
struct targetText {
    std::string Full[3];   // by caseForm
    shortText Short[3];
    bool Fits = true;

    explicit targetText(std::string_view source) {
        Full[int(caseForm::Lower)] = lowerText(source);
        Full[int(caseForm::Title)] = upperFirst(Full[int(caseForm::Lower)]);
        Full[int(caseForm::Upper)] = upperText(source);
        for (int f = 0; f < 3; ++f) {
            Short[f] = shortText(Full[f]);
            Fits = Fits && Short[f].Fits;
        }
    }
    const std::string& written(caseForm form) const { return Full[int(form)]; }
};

// How often each distinct segment (as written in the text) was replaced by one target.
// Segments of up to eight bytes are counted under their bytes packed into one number.
struct segmentCounts {
    struct packedCount {
        uint64_t Bytes;
        uint32_t Length;
        int64_t Count;
    };
    std::vector<packedCount> Packed;
    size_t LastHit = 0;
    std::map<std::string, int64_t> Long;   // segments of more than eight bytes

    void count(const char* segment, size_t length) {
        if (length > 8) {
            ++Long[std::string(segment, length)];
            return;
        }
        uint64_t packed = 0;
        std::memcpy(&packed, segment, length);
        if (LastHit < Packed.size() && Packed[LastHit].Bytes == packed && Packed[LastHit].Length == length) {
            ++Packed[LastHit].Count;
            return;
        }
        for (size_t k = 0; k < Packed.size(); ++k) {
            if (Packed[k].Bytes == packed && Packed[k].Length == length) {
                ++Packed[k].Count;
                LastHit = k;
                return;
            }
        }
        Packed.push_back({packed, uint32_t(length), 1});
        LastHit = Packed.size() - 1;
    }

    template <typename visit>
    void eachSegment(visit v) const {
        for (const packedCount& p : Packed) v(std::string(reinterpret_cast<const char*>(&p.Bytes), p.Length), p.Count);
        for (const auto& [segment, count] : Long) v(segment, count);
    }
};

constexpr size_t denseCellLimit = size_t{1} << 16;   // 256 KiB of transitions at most: quick to build
constexpr size_t chunkSize = size_t{1} << 16;         // positions decided per pass, at least
constexpr size_t walkLimit = 32;                      // trie steps before the automaton takes over

// What a segment can be counted under, by its bytes as written: one ASCII letter under
// its one-letter entry, two ASCII bytes under their entry, one byte under й, ы or и (the
// rules and their fall-backs), and one ASCII byte copied unchanged. Each that can occur
// has a slot.
namespace reverseCounters {
constexpr uint32_t Letters = 0, Pairs = 128, Rules = Pairs + 128 * 128, Copied = Rules + 3 * 128, Size = Copied + 128;
}
constexpr uint16_t noSlot = 0xFFFF;   // more than the counters: never a slot

// A fast action: the size of its slot's text, whether it takes two bytes, and the slot,
// as the offset of its slotEntry (so the loop shifts and adds, nothing more). Some hold
// only on a condition that a third byte decides: an i rule's on the byte before (the
// action is и, AfterLetter has й), a pair's on the byte after, which must not continue
// a longer entry (the bytes that would are in Continuing[mask]). The mask takes the
// offset's low bits, which are zero once the condition is met and its bits cleared.
constexpr uint32_t fastSizeMask = 0x1F, fastTakesTwo = 1u << 5, fastDecided = 1u << 6;
constexpr uint32_t fastByPrevious = 1u << 7, fastUnlessContinued = 1u << 8;
constexpr uint32_t fastMaskShift = 9, fastMasks = 256;
constexpr uint32_t fastConditions = fastByPrevious | fastUnlessContinued | (fastMasks - 1) << fastMaskShift;
constexpr uint32_t fastOffsetShift = 12;   // the entry's offset in bytes, a multiple of 32
constexpr uint32_t fastSlotShift = fastOffsetShift + 5;
static_assert(fastConditions < 1u << fastSlotShift && reverseCounters::Size < 1u << (32 - fastSlotShift));

// A slot as one conversion uses it: its text for the 16-byte copy and its count, side by
// side, so one offset reaches both.
struct alignas(32) slotEntry {
    char Bytes[16];
    int64_t Count;
};
static_assert(sizeof(slotEntry) == 32);

// The pair table's index of two bytes: as one 16-bit load reads them.
constexpr unsigned pairIndex(unsigned b0, unsigned b1) {
    return std::endian::native == std::endian::little ? b0 | b1 << 8 : b0 << 8 | b1;
}

}  // namespace

// The automaton (Aho–Corasick) over the lowered Latin forms written backwards, walked
// over the lowered text from its end to its start. At each position its state is the
// longest text from there on that ends some Latin form read backwards, so the longest
// entry that starts at the position is the longest one on the state's suffix chain:
// one step and one look-up per byte, however long the entries are.
struct reverseTable {
    std::vector<reverseEntry> Entries;
    std::vector<uint32_t> EntryLength;
    std::vector<targetText> Targets;   // one per entry, then й, ы and и
    size_t TargetShortI = 0, TargetY = 0, TargetI = 0;
    bool YRule = false, IRule = false;
    size_t LongestLatin = 1;

    std::array<uint8_t, 256> ByteClass{};   // 0 for a byte that no Latin form holds
    size_t Classes = 1;
    std::vector<std::vector<std::pair<uint8_t, uint32_t>>> Children;   // by class
    std::vector<uint32_t> Fail;
    size_t States = 0;
    // class * States + state, when small enough, else empty. A run of one letter walks
    // along one column, so a long entry of it is read in order.
    std::vector<uint32_t> Dense;
    std::vector<int32_t> EntryAt;    // the entry that ends exactly at the state, or -1
    std::vector<int32_t> Longest;    // the longest entry on the state's suffix chain, or -1

    std::array<int32_t, 128> OneLetterEntry;   // by lowered byte: the entry of that one letter
    std::vector<int32_t> PairEntry;             // by two lowered ASCII bytes: their entry

    // Most positions are decided by their first two bytes, when both are ASCII: one letter
    // or a pair to an entry, a y or an i to what its rule gives, or nothing to convert,
    // when no longer entry begins with them. Each such action writes the text of one slot
    // and adds one to its count. A slot is one segment as written with what it becomes
    // (a target, or the byte itself when it is copied unchanged); the general path counts
    // into the same slots, so the counts stay a short flat array.
    struct countSlot {
        char Segment[2];
        uint8_t Length;
        int32_t Target;   // into Targets; -1 for a byte copied unchanged
    };
    std::vector<countSlot> Slots;
    struct alignas(16) slotText {
        char Bytes[16];   // the written text, for the 16-byte copy
    };
    std::vector<slotText> SlotTexts;
    std::vector<uint16_t> SlotOfCounter;   // by reverseCounters index
    // By the two bytes as written (pairIndex): 0 for the general path (always when a
    // byte is not ASCII), else the slot, the size of its text and the bytes taken (see
    // the fast* constants). Indexed by any two bytes, so the loop tests none.
    std::vector<uint32_t> FastAction;
    std::array<uint32_t, 128> AfterLetter{};                  // by the i as written
    std::vector<std::array<uint64_t, 2>> Continuing;          // by mask: bits of the bytes as written
    mutable std::once_flag FastPathMade;

    // The trie of the Latin forms as written, for the walk from a position: child
    // (class * ForwardStates + node, 0 for none) and the entry that ends at a node.
    size_t ForwardStates = 0;
    std::vector<uint32_t> ForwardChild;   // empty when too large: then the lists below
    std::vector<std::vector<std::pair<uint8_t, uint32_t>>> ForwardChildren;
    std::vector<int32_t> ForwardEntry;

    uint32_t forwardChild(uint32_t node, uint8_t cls) const {
        if (cls == 0) return 0;
        if (!ForwardChild.empty()) return ForwardChild[cls * ForwardStates + node];
        for (const auto& [c, to] : ForwardChildren[node])
            if (c == cls) return to;
        return 0;
    }

    uint32_t child(uint32_t state, uint8_t cls) const {
        for (const auto& [c, to] : Children[state])
            if (c == cls) return to;
        return 0;
    }
    uint32_t step(uint32_t state, uint8_t cls) const {
        if (!Dense.empty()) return Dense[cls * States + state];
        if (cls == 0) return 0;
        for (;;) {
            if (const uint32_t to = child(state, cls)) return to;
            if (state == 0) return 0;
            state = Fail[state];
        }
    }
};

void reverseTableDeleter::operator()(reverseTable* t) const { delete t; }


namespace {

// The slots and the pair table, which only longer texts use: made at the first of them,
// once, also when several threads convert with the table (hence the cast: the table is
// otherwise read-only once built).
void buildFastPath(reverseTable& t) {
    namespace rc = reverseCounters;
    // A slot for every counter that the conversion can touch.
    t.SlotOfCounter.assign(rc::Size, noSlot);
    const auto addSlot = [&](uint32_t counter, unsigned b0, unsigned b1, uint8_t length, int32_t target) {
        t.SlotOfCounter[counter] = uint16_t(t.Slots.size());
        t.Slots.push_back({{char(b0), char(b1)}, length, target});
        reverseTable::slotText text{};
        if (target < 0) {
            text.Bytes[0] = char(b0);
        } else {
            const std::string_view segment(t.Slots.back().Segment, length);
            const shortText& s = t.Targets[size_t(target)].Short[int(segmentCase(segment))];
            std::memcpy(text.Bytes, s.Bytes, sizeof text.Bytes);
        }
        t.SlotTexts.push_back(text);
    };
    for (unsigned b = 0; b < 0x80; ++b) {
        if (const int32_t e = t.OneLetterEntry[asciiLower(b)]; e >= 0) addSlot(rc::Letters + b, b, 0, 1, e);
        addSlot(rc::Copied + b, b, 0, 1, -1);
        if (asciiLower(b) == 'y' || asciiLower(b) == 'i')
            for (uint32_t r = 0; r < 3; ++r) addSlot(rc::Rules + 128 * r + b, b, 0, 1, int32_t(t.TargetShortI + r));
    }
    for (unsigned b0 = 0; b0 < 0x80; ++b0)
        for (unsigned b1 = 0; b1 < 0x80; ++b1)
            if (const int32_t e = t.PairEntry[asciiLower(b0) << 7 | asciiLower(b1)]; e >= 0)
                addSlot(rc::Pairs + (b0 << 7 | b1), b0, b1, 2, e);

    // What the first two bytes decide, by the lowered bytes: the bytes taken and the
    // counter region, or nothing for the general path.
    struct decision {
        uint8_t Length = 0;   // 0: the general path
        uint32_t Region = 0;
        uint32_t Condition = 0;   // fastByPrevious, or fastUnlessContinued with its mask
    };
    std::vector<decision> lowered(128 * 128);
    for (unsigned c0 = 0; c0 < 0x80; ++c0) {
        const uint32_t first = t.forwardChild(0, t.ByteClass[c0]);
        // No entry of two or more bytes begins with c0 and no rule reads c1: the same
        // decision for the whole row.
        const bool sameRow = (!first || t.ForwardChildren[first].empty()) && !(t.YRule && c0 == 'y') &&
                             !(t.IRule && c0 == 'i');
        for (unsigned c1 = 0; c1 < 0x80; ++c1) {
            decision& d = lowered[c0 << 7 | c1];
            if (sameRow && c1 > 0) {
                d = lowered[c0 << 7];
                continue;
            }
            if (t.YRule && c0 == 'y') {
                const char two[2] = {'y', char(c1)};
                const size_t target = yIsShortI(std::string_view(two, 2), 0) ? t.TargetShortI : t.TargetY;
                d = {1, uint32_t(rc::Rules + 128 * (target - t.TargetShortI))};
                continue;
            }
            if (t.IRule && c0 == 'i') {
                // Before a letter always и; otherwise the byte before decides.
                d = {1, rc::Rules + 128 * 2, isAsciiLetter(c1) ? 0 : fastByPrevious};
                continue;
            }
            const uint32_t second = first ? t.forwardChild(first, t.ByteClass[c1]) : 0;
            uint32_t condition = 0;
            if (second && !t.ForwardChildren[second].empty()) {
                // A longer entry begins with the two: what they decide holds when the
                // third byte continues none.
                std::array<uint64_t, 2> bits{};
                for (unsigned c2 = 0; c2 < 0x80; ++c2)
                    if (t.forwardChild(second, t.ByteClass[asciiLower(c2)])) bits[c2 >> 6] |= uint64_t{1} << (c2 & 63);
                auto it = std::find(t.Continuing.begin(), t.Continuing.end(), bits);
                if (it == t.Continuing.end()) {
                    if (t.Continuing.size() == fastMasks) continue;
                    it = t.Continuing.insert(it, bits);
                }
                condition = fastUnlessContinued | uint32_t(it - t.Continuing.begin()) << fastMaskShift;
            }
            if (second && t.ForwardEntry[second] >= 0)
                d = {2, rc::Pairs, condition};
            else if (first && t.ForwardEntry[first] >= 0)
                d = {1, rc::Letters, condition};
            else if (c0 == 'y' || c0 == 'i')   // the fall-backs: no entry matched
                d = {1, uint32_t(rc::Rules + 128 * (c0 == 'y' ? 1 : 2)), condition};
            else
                d = {1, rc::Copied, condition};
        }
    }
    // Then spread over the bytes as written. A target too long for the 16-byte copy is
    // left to the general path.
    const auto action = [&](unsigned b0, unsigned b1, const decision& d) -> uint32_t {
        const uint16_t slot = t.SlotOfCounter[d.Region + (d.Length == 2 ? (b0 << 7 | b1) : b0)];
        const int32_t target = t.Slots[slot].Target;
        unsigned size = 1;
        if (target >= 0) {
            const targetText& text = t.Targets[size_t(target)];
            if (!text.Fits) return 0;
            size = text.Short[int(segmentCase(std::string_view(t.Slots[slot].Segment, d.Length)))].Size;
        }
        return uint32_t(slot) << fastSlotShift | size | (d.Length == 2 ? fastTakesTwo : 0) | fastDecided;
    };
    // The action of one byte is the same whatever byte follows: made once.
    constexpr uint32_t notMade = ~0u;
    std::vector<uint32_t> oneByte(rc::Size, notMade);
    t.FastAction.assign(256 * 256, 0);
    for (unsigned b0 = 0; b0 < 0x80; ++b0) {
        for (unsigned b1 = 0; b1 < 0x80; ++b1) {
            const decision d = lowered[asciiLower(b0) << 7 | asciiLower(b1)];
            if (d.Length == 0) continue;
            uint32_t a = 0;
            if (d.Length == 1) {
                uint32_t& made = oneByte[d.Region + b0];
                if (made == notMade) made = action(b0, b1, d);
                a = made;
            } else {
                a = action(b0, b1, d);
            }
            if (d.Condition == fastByPrevious) {
                const uint32_t afterLetter = action(b0, b1, {1, rc::Rules});
                if (!afterLetter) a = 0;
                t.AfterLetter[b0] = afterLetter;
            }
            t.FastAction[pairIndex(b0, b1)] = a ? a | d.Condition : 0;
        }
    }
}

}  // namespace

reverseTablePtr buildReverseTable(const scheme& mp, const modeRecord& m) {
    reverseTablePtr owned(new reverseTable);
    reverseTable& t = *owned;
    t.Entries = buildReverseEntries(mp, m);
    t.YRule = m.YRule;
    t.IRule = m.IRule;
    t.Targets.reserve(t.Entries.size() + 3);
    for (const reverseEntry& e : t.Entries) t.Targets.emplace_back(e.Source);
    t.TargetShortI = t.Targets.size();
    t.Targets.emplace_back("й");
    t.TargetY = t.Targets.size();
    t.Targets.emplace_back("ы");
    t.TargetI = t.Targets.size();
    t.Targets.emplace_back("и");

    // Byte classes: one per byte that some Latin form holds, so the rows stay short.
    for (const reverseEntry& e : t.Entries)
        for (const char ch : e.Latin) {
            uint8_t& cls = t.ByteClass[static_cast<unsigned char>(ch)];
            if (cls == 0) cls = uint8_t(t.Classes++);
        }

    // The trie. Entries are distinct, so each ends at its own node.
    t.Children.emplace_back();
    t.EntryAt.push_back(-1);
    for (size_t e = 0; e < t.Entries.size(); ++e) {
        const std::string& latin = t.Entries[e].Latin;
        t.LongestLatin = std::max(t.LongestLatin, latin.size());
        uint32_t node = 0;
        for (auto it = latin.rbegin(); it != latin.rend(); ++it) {
            const char ch = *it;
            const uint8_t cls = t.ByteClass[static_cast<unsigned char>(ch)];
            uint32_t to = t.child(node, cls);
            if (!to) {
                to = uint32_t(t.Children.size());
                t.Children[node].push_back({cls, to});
                t.Children.emplace_back();
                t.EntryAt.push_back(-1);
            }
            node = to;
        }
        t.EntryAt[node] = int32_t(e);
    }

    // Failure and output links in breadth-first order, so a suffix is always done first.
    const size_t states = t.Children.size();
    t.Fail.assign(states, 0);
    t.Longest.assign(states, -1);
    std::vector<uint32_t> order{0};
    order.reserve(states);
    for (size_t k = 0; k < order.size(); ++k) {
        const uint32_t u = order[k];
        for (const auto& [cls, v] : t.Children[u]) {
            uint32_t f = 0;
            if (u != 0) {
                f = t.Fail[u];
                while (f != 0 && !t.child(f, cls)) f = t.Fail[f];
                f = t.child(f, cls);
            }
            t.Fail[v] = f;
            t.Longest[v] = t.EntryAt[v] >= 0 ? t.EntryAt[v] : t.Longest[f];
            order.push_back(v);
        }
    }
    t.States = states;
    if (states * t.Classes <= denseCellLimit) {
        // Column by column, each in breadth-first order: a state without a child for the
        // class goes where its failure link goes, which is done before it.
        t.Dense.resize(states * t.Classes);
        for (size_t c = 0; c < t.Classes; ++c) {
            uint32_t* column = &t.Dense[c * states];
            for (const uint32_t u : order) {
                const uint32_t to = t.child(u, uint8_t(c));
                column[u] = to ? to : u == 0 ? 0 : column[t.Fail[u]];
            }
        }
    }

    for (const reverseEntry& e : t.Entries) t.EntryLength.push_back(uint32_t(e.Latin.size()));
    t.OneLetterEntry.fill(-1);
    t.PairEntry.assign(128 * 128, -1);
    for (size_t e = 0; e < t.Entries.size(); ++e) {
        const std::string& latin = t.Entries[e].Latin;
        const auto b0 = static_cast<unsigned char>(latin[0]);
        if (latin.size() == 1 && b0 < 0x80) t.OneLetterEntry[b0] = int32_t(e);
        if (latin.size() == 2 && b0 < 0x80 && static_cast<unsigned char>(latin[1]) < 0x80)
            t.PairEntry[b0 << 7 | static_cast<unsigned char>(latin[1])] = int32_t(e);
    }

    // The forward trie, kept only as dense as the automaton.
    std::vector<std::vector<std::pair<uint8_t, uint32_t>>> children(1);
    t.ForwardEntry.assign(1, -1);
    for (size_t e = 0; e < t.Entries.size(); ++e) {
        uint32_t node = 0;
        for (const char ch : t.Entries[e].Latin) {
            const uint8_t cls = t.ByteClass[static_cast<unsigned char>(ch)];
            uint32_t to = 0;
            for (const auto& [c, v] : children[node])
                if (c == cls) to = v;
            if (!to) {
                to = uint32_t(children.size());
                children[node].push_back({cls, to});
                children.emplace_back();
                t.ForwardEntry.push_back(-1);
            }
            node = to;
        }
        t.ForwardEntry[node] = int32_t(e);
    }
    t.ForwardStates = children.size();
    if (t.ForwardStates * t.Classes <= denseCellLimit) {
        t.ForwardChild.assign(t.ForwardStates * t.Classes, 0);
        for (size_t u = 0; u < children.size(); ++u)
            for (const auto& [cls, v] : children[u]) t.ForwardChild[cls * t.ForwardStates + u] = v;
    }
    t.ForwardChildren = std::move(children);

    return owned;
}

namespace {

// The longest entry from a position, for the positions that the pair table leaves open: a
// walk down the trie, which ends within a few bytes on any real text; a longer walk (a
// long entry and its near-matches) hands over to the automaton, which decides a whole
// chunk of positions at once.
struct longestFinder {
    const reverseTable& T;
    std::string_view Str;
    size_t Chunk;
    std::vector<char> Lowered;
    std::vector<int32_t> LongestAt;   // from ChunkStart on
    size_t ChunkStart = 0, ChunkEnd = 0;

    longestFinder(const reverseTable& t, std::string_view str)
        : T(t), Str(str), Chunk(std::max(std::min(chunkSize, str.size()), 4 * t.LongestLatin)) {}

    // A chunk is lowered with the LongestLatin - 1 bytes after it, within which every
    // entry that starts in it ends, and walked backwards from there.
    void decideChunk(size_t start) {
        const size_t n = Str.size();
        Lowered.resize(Chunk + T.LongestLatin + 4);
        LongestAt.resize(Chunk);
        ChunkStart = start;
        ChunkEnd = std::min(n, start + Chunk);
        const size_t want = std::min(n, ChunkEnd + T.LongestLatin - 1);
        size_t filled = 0;
        while (start + filled < want) {
            const auto b = static_cast<unsigned char>(Str[start + filled]);
            if (b < 0x80) {
                Lowered[filled++] = char(asciiLower(b));
                continue;
            }
            char one[4];
            const size_t length = lowerCharKeepingLength(Str, start + filled, one);
            const size_t room = std::min(length, Lowered.size() - filled);
            std::memcpy(Lowered.data() + filled, one, room);
            filled += room;
        }
        uint32_t state = 0;
        for (size_t k = filled; k-- > 0;) {
            state = T.step(state, T.ByteClass[static_cast<unsigned char>(Lowered[k])]);
            if (k < ChunkEnd - ChunkStart) LongestAt[k] = T.Longest[state];
        }
    }

    [[gnu::noinline]] int32_t find(size_t pos) {
        if (pos >= ChunkStart && pos < ChunkEnd) return LongestAt[pos - ChunkStart];
        const size_t n = Str.size();
        uint32_t node = 0;
        int32_t best = -1;
        size_t k = pos, depth = 0;
        while (k < n) {
            char one[4];
            const auto b = static_cast<unsigned char>(Str[k]);
            size_t length = 1;
            if (b < 0x80)
                one[0] = char(asciiLower(b));
            else
                length = lowerCharKeepingLength(Str, k, one);
            for (size_t q = 0; q < length; ++q) {
                node = T.forwardChild(node, T.ByteClass[static_cast<unsigned char>(one[q])]);
                if (!node) return best;
                if (T.ForwardEntry[node] >= 0) best = T.ForwardEntry[node];
            }
            k += length;
            if (++depth == walkLimit) {
                decideChunk(pos);
                return LongestAt[0];
            }
        }
        return best;
    }
};

// The output as a local cursor, so that the loop keeps it in a register; the slow paths
// take it and give it back by value. At the top of each step there is room for one
// 16-byte copy or one character.
struct outputRoom {
    char* At;
    char* Limit;
};

outputRoom roomAt(textBuffer& out) { return {out.Data + out.Used, out.Data + out.Capacity - 2 * textBuffer::slack}; }

// Writes text (any length) at `at` and makes room for the next step.
[[gnu::noinline]] outputRoom putAndGrow(textBuffer& out, char* at, std::string_view text) {
    out.Used = size_t(at - out.Data);
    out.put(text);
    out.ensure(4 * textBuffer::slack);
    return roomAt(out);
}

[[gnu::always_inline]] inline void putTarget(outputRoom& o, textBuffer& out, const targetText& t, caseForm form) {
    if (t.Fits) [[likely]] {
        const shortText& s = t.Short[int(form)];
        std::memcpy(o.At, s.Bytes, sizeof s.Bytes);
        o.At += s.Size;
    } else {
        o = putAndGrow(out, o.At, t.written(form));
    }
}

// segmentCase of two ASCII bytes.
caseForm pairCase(unsigned char b0, unsigned char b1) {
    const bool upper0 = unsigned(b0 - 'A') < 26u, upper1 = unsigned(b1 - 'A') < 26u;
    const bool lower0 = unsigned(b0 - 'a') < 26u, lower1 = unsigned(b1 - 'a') < 26u;
    if ((upper0 || upper1) && !lower0 && !lower1) return caseForm::Upper;
    return upper0 ? caseForm::Title : caseForm::Lower;
}

}  // namespace

namespace {

// What a conversion keeps besides the output: the counts of the slots (turned into keys
// once at the end; a segment that fits no slot is counted under its entry by its bytes)
// and the finder for the positions that the pair table leaves open.
struct reverseRun {
    const reverseTable& T;
    std::string_view Str;
    std::vector<slotEntry> Slots;               // none for a short text: all go to OtherCounts
    std::vector<segmentCounts> OtherCounts;     // by target
    int64_t Omitted = 0;
    longestFinder Finder;
    const std::function<void(std::string_view)>* Take = nullptr;   // hands the output over in pieces
    size_t End = 0;   // positions from here on are left to the next block

    reverseRun(const reverseTable& t, std::string_view str)
        : T(t), Str(str), OtherCounts(t.Targets.size()), Finder(t, str) {
        if (!usesSlots(str)) return;
        Slots.resize(t.SlotTexts.size());
        for (size_t k = 0; k < Slots.size(); ++k) {
            std::memcpy(Slots[k].Bytes, t.SlotTexts[k].Bytes, sizeof Slots[k].Bytes);
            Slots[k].Count = 0;
        }
    }

    // A segment counted under a target: in its slot, or by its bytes.
    void count(uint32_t region, size_t target, const char* segment, size_t length) {
        if (Slots.empty()) {
            OtherCounts[target].count(segment, length);
            return;
        }
        const auto b0 = static_cast<unsigned char>(segment[0]);
        ++Slots[T.SlotOfCounter[region + (length == 2 ? unsigned(b0) << 7 | static_cast<unsigned char>(segment[1]) : b0)]].Count;
    }
    // Below this many bytes, making the slots costs more than they save.
    static bool usesSlots(std::string_view str) { return str.size() >= 1024; }
};

struct stepResult {
    size_t Pos;
    outputRoom Room;
};

// Room for the next step: the output so far handed over, or the buffer made larger.
[[gnu::noinline]] outputRoom makeRoom(reverseRun& r, textBuffer& out, char* at) {
    out.Used = size_t(at - out.Data);
    if (r.Take) {
        (*r.Take)(out.view());
        out.clear();
    }
    out.ensure(4 * textBuffer::slack);
    return roomAt(out);
}

void rule(reverseRun& r, outputRoom& o, textBuffer& out, size_t target, unsigned char b) {
    putTarget(o, out, r.T.Targets[target], oneByteCase(b));
    const char segment = char(b);
    r.count(uint32_t(reverseCounters::Rules + 128 * (target - r.T.TargetShortI)), target, &segment, 1);
}

// One position that the pair table leaves open, out of the fast loop so that the loop
// keeps its few values in registers.
[[gnu::noinline]] stepResult slowStep(reverseRun& r, textBuffer& out, size_t pos, outputRoom o) {
    namespace rc = reverseCounters;
    const reverseTable& t = r.T;
    const std::string_view str = r.Str;
    const char* const text = str.data();
    const size_t n = str.size();
    if (o.At > o.Limit) o = makeRoom(r, out, o.At);
    const auto b = static_cast<unsigned char>(text[pos]);
    const auto b1 = pos + 1 < n ? static_cast<unsigned char>(text[pos + 1]) : 0x80;
    if (b < 0x80) {
        const unsigned char lb = asciiLower(b);
        if (t.YRule && lb == 'y') {
            rule(r, o, out, yIsShortI(str, pos) ? t.TargetShortI : t.TargetY, b);
            return {pos + 1, o};
        }
        if (t.IRule && lb == 'i') {
            rule(r, o, out, iIsShortI(str, pos) ? t.TargetShortI : t.TargetI, b);
            return {pos + 1, o};
        }
    }
    const int32_t e = r.Finder.find(pos);
    if (e >= 0) {
        const size_t length = t.EntryLength[size_t(e)];
        const targetText& target = t.Targets[size_t(e)];
        if (length == 1) {
            putTarget(o, out, target, oneByteCase(b));
            r.count(rc::Letters, size_t(e), text + pos, 1);
        } else if (length == 2 && (b | b1) < 0x80) {
            putTarget(o, out, target, pairCase(b, b1));
            r.count(rc::Pairs, size_t(e), text + pos, 2);
        } else {
            putTarget(o, out, target, segmentCase(std::string_view(text + pos, length)));
            r.OtherCounts[size_t(e)].count(text + pos, length);
        }
        return {pos + length, o};
    }
    if (b < 0x80) {
        const unsigned char lb = asciiLower(b);
        if (lb == 'y' || lb == 'i') {
            rule(r, o, out, lb == 'y' ? t.TargetY : t.TargetI, b);
            return {pos + 1, o};
        }
        // A run that the automaton has found no entry in (the near-matches of a long
        // entry) is copied here at once.
        size_t end = pos + 1;
        const size_t room = size_t(o.Limit - o.At) + textBuffer::slack;
        const longestFinder& f = r.Finder;
        while (end < f.ChunkEnd && end < r.End && end >= f.ChunkStart && f.LongestAt[end - f.ChunkStart] < 0 &&
               static_cast<unsigned char>(text[end]) < 0x80 && asciiLower(static_cast<unsigned char>(text[end])) != 'y' &&
               asciiLower(static_cast<unsigned char>(text[end])) != 'i' && end - pos < room)
            ++end;
        std::memcpy(o.At, text + pos, end - pos);
        o.At += end - pos;
        r.Omitted += int64_t(end - pos);
        return {end, o};
    }
    // Nothing converts here: copy one character. A byte that begins no valid sequence is
    // one U+FFFD and only that byte is taken, so the bytes after it are not lost; an edit
    // box's lone surrogate (three bytes) is one U+FFFD too.
    ++r.Omitted;
    if (isSurrogateForm(str, pos)) {
        std::memcpy(o.At, "\xEF\xBF\xBD", 3);
        o.At += 3;
        return {pos + 3, o};
    }
    const decodedChar c = decodeUtf8At(str, pos);
    const bool invalid = c.Cp == replacementChar && c.Length == 1;
    const size_t written = invalid ? 3 : c.Length;
    std::memcpy(o.At, invalid ? "\xEF\xBF\xBD" : text + pos, written);
    o.At += written;
    return {pos + c.Length, o};
}

}  // namespace

namespace {

// The action that a fast action with a condition comes to at pos, or 0 for the general path.
uint32_t meetCondition(const reverseTable& t, uint32_t a, std::string_view str, size_t pos) {
    if (a & fastByPrevious)   // an i before no letter: the i rule
        return iIsShortI(str, pos) ? t.AfterLetter[static_cast<unsigned char>(str[pos])] : a & ~fastConditions;
    if (pos + 2 >= str.size()) return a & ~fastConditions;
    const auto c = static_cast<unsigned char>(str[pos + 2]);
    if (c >= 0x80) return 0;
    const std::array<uint64_t, 2>& continuing = t.Continuing[a >> fastMaskShift & (fastMasks - 1)];
    return continuing[c >> 6] >> (c & 63) & 1 ? 0 : a & ~fastConditions;
}

}  // namespace

namespace {

// The conversion itself: into out, or when take is given, through out in pieces of about
// pieceSize bytes, each handed over as it fills.
size_t convertWith(textBuffer& out, std::string_view str, size_t begin, size_t end, const reverseTable& t,
                   reverseDetails& totals, const std::function<void(std::string_view)>* take, size_t pieceSize) {
    const size_t n = end - begin;
    const char* const text = str.data();
    // Cyrillic letters take two bytes where Latin ones take one or two.
    out.reserveTotal(out.Used + (take ? std::min(pieceSize, 2 * n) : 2 * n) + 4 * textBuffer::slack);
    if (reverseRun::usesSlots(str)) std::call_once(t.FastPathMade, buildFastPath, std::ref(const_cast<reverseTable&>(t)));
    reverseRun run(t, str);
    run.Take = take;
    run.End = end;

    // The table's parts as locals: the writes to the output could alias anything else.
    const uint32_t* const actions = t.FastAction.data();
    char* const slots = reinterpret_cast<char*>(run.Slots.data());
    outputRoom o = roomAt(out);

    size_t pos = begin;
    // All but the text's last byte: the pair table reads two.
    if (slots && begin < end) {
        const char* p = text + begin;
        const char* const last = text + std::min(end, str.size() - 1);
        while (p < last) {
            uint16_t two;
            std::memcpy(&two, p, 2);
            uint32_t a = actions[two];
            // No action or one with a condition: one test for both.
            if ((a & (fastDecided | fastByPrevious | fastUnlessContinued)) != fastDecided) [[unlikely]]
                a = a ? meetCondition(t, a, str, size_t(p - text)) : 0;
            if (a && o.At <= o.Limit) [[likely]] {
                slotEntry& e = *reinterpret_cast<slotEntry*>(slots + (a >> fastOffsetShift));
                char bytes[16];
                std::memcpy(bytes, e.Bytes, 16);
                std::memcpy(o.At, bytes, 16);
                o.At += a & fastSizeMask;
                ++e.Count;
                // A branch, not an addition: the next position is then a guess that is
                // nearly always right, instead of waiting for this one's look-ups.
                if (a & fastTakesTwo) {
                    asm volatile("");   // keeps the branch: the compiler would make it a select
                    p += 2;
                    continue;
                }
                ++p;
                continue;
            }
            const stepResult step = slowStep(run, out, size_t(p - text), o);
            p = text + step.Pos;
            o = step.Room;
        }
        pos = size_t(p - text);
    }
    while (pos < end) {
        const stepResult step = slowStep(run, out, pos, o);
        pos = step.Pos;
        o = step.Room;
    }
    out.Used = size_t(o.At - out.Data);
    if (take && out.Used) {
        (*take)(out.view());
        out.clear();
    }

    // Every replacement is under exactly one key.
    int64_t omitted = run.Omitted;
    const auto addKey = [&](const std::string& segment, const targetText& target, int64_t count) {
        totals.Replaced += count;
        totals.Replacements[segment + "→" + target.written(segmentCase(segment))] += count;
    };
    for (size_t e = 0; e < run.OtherCounts.size(); ++e)
        run.OtherCounts[e].eachSegment([&](const std::string& segment, int64_t count) { addKey(segment, t.Targets[e], count); });
    for (size_t k = 0; k < run.Slots.size(); ++k) {
        const int64_t c = run.Slots[k].Count;
        if (!c) continue;
        const reverseTable::countSlot& slot = t.Slots[k];
        if (slot.Target < 0)
            omitted += c;
        else
            addKey(std::string(slot.Segment, slot.Length), t.Targets[size_t(slot.Target)], c);
    }
    totals.Omitted += omitted;
    return pos;
}

}  // namespace

void reverseInto(textBuffer& out, std::string_view str, const reverseTable& t, reverseDetails& totals) {
    convertWith(out, str, 0, str.size(), t, totals, nullptr, 0);
}

size_t reverseRangeInto(textBuffer& out, std::string_view str, size_t begin, size_t end, const reverseTable& t,
                        reverseDetails& totals) {
    return convertWith(out, str, begin, end, t, totals, nullptr, 0);
}

void reverseInPieces(std::string_view str, const reverseTable& t, reverseDetails& totals,
                     const std::function<void(std::string_view)>& take) {
    // Small enough to stay in the nearest caches, large enough that handing over is rare.
    constexpr size_t pieceSize = size_t{64} << 10;
    textBuffer out;
    convertWith(out, str, 0, str.size(), t, totals, &take, pieceSize);
}

reverseDetails reverseTranslitDetailed(std::string_view str, const scheme& mp, std::string_view mode) {
    const reverseTablePtr t = buildReverseTable(mp, modeFor(mode));
    reverseDetails d;
    d.Result.reserve(2 * str.size());
    reverseInPieces(str, *t, d, [&](std::string_view piece) { d.Result.append(piece); });
    return d;
}
