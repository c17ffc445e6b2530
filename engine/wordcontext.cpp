// The choice among readings by the neighbours: each reading is weighed by how often it was
// seen, and by how likely each neighbour is beside it. The pair of words seen together says
// most; a pair seldom seen leans on how the neighbour goes with words of the reading's ending
// (будет before words in -ть, whatever the verb), and that on how the neighbour's ending goes
// with it (свой before words in a consonant, свои before words in -ы). The word two to the
// left has a smaller say (кто ... -ит, можно ... -ть), and after не the word before не speaks
// as a neighbour would: "кто не любит", "нельзя не любить".
#include "wordcontext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Tuned by cross-validation over the training text's files: how many sightings of a reading
// (of an ending) make its own pairs count more than the more general estimate.
constexpr double pairWeight = 300;
constexpr double endingWeight = 3000;
constexpr double endingPairWeight = 30;
constexpr double contextShare = 0.5;   // the neighbours' say against the reading's own frequency
constexpr double twoBeforeShare = 0.5;   // the word two to the left's, against a neighbour's
constexpr double endingLend = 1.5;       // of its ending's sightings per distinct word, to a reading's own

// The last two letters, three for a reflexive ending, where нравиться and нравится part.
std::string_view endingOf(std::string_view word) {
    const int letters = word.ends_with("ся") || word.ends_with("сь") ? 3 : 2;
    size_t at = word.size();
    for (int k = 0; k < letters && at > 0; ++k) {
        --at;
        while (at > 0 && (static_cast<unsigned char>(word[at]) & 0xC0) == 0x80) --at;
    }
    return word.substr(at);
}

std::string withoutYo(std::string_view word) {
    std::string out(word);
    for (size_t at = out.find("ё"); at != std::string::npos; at = out.find("ё", at)) out.replace(at, 2, "е");
    return out;
}

uint32_t frequencyOf(const lexicon& lx, std::string_view word) {
    const auto it = lx.Frequency.find(word);
    return it == lx.Frequency.end() ? 0 : it->second;
}

// What the lexicon knows of a neighbour word.
struct neighbour {
    std::string_view Ending;
    double Share = 0;           // P(word)
    double EndingShare = 0;     // P(ending)
    double ShareOfEnding = 0;   // P(word | ending)
};

neighbour neighbourOf(const lexicon& lx, std::string_view word) {
    const neighbourCounts& n = lx.Neighbours;
    neighbour x{endingOf(word)};
    const double seen = frequencyOf(lx, word);
    const double endingSeen = neighbourCount(n, neighbourTag::ending, x.Ending);
    x.Share = (seen + 1) / (double(n.Words) + double(n.Distinct));
    x.EndingShare = endingSeen > 0 ? endingSeen / double(n.Words) : x.Share;
    x.ShareOfEnding = (seen + 1) / (endingSeen + 1);
    return x;
}

// How often a word x stood in one place by a reading: with the reading itself, with words of
// its ending, and x's ending with that ending; and how often the reading and its ending stood
// where the place could be filled.
struct placeCounts {
    uint32_t Pair = 0, WordByEnding = 0, EndingPair = 0;
    double ReadingSeen = 0, EndingSeen = 0;
    bool EndingPairs = true;   // false where endings are not counted together (two apart)
};

// The choice, made afresh.
size_t chooseByNeighbours(const lexicon& lx, std::span<const std::string> readings, std::string_view twoBefore,
                          std::string_view before, std::string_view after) {
    const neighbourCounts& n = lx.Neighbours;
    // Readings apart only in ё share their endings' company, which says nothing between them.
    const std::string first = withoutYo(readings[0]);
    bool yoOnly = true;
    for (const std::string& r : readings) yoOnly = yoOnly && withoutYo(r) == first;
    const neighbour left = neighbourOf(lx, before), right = neighbourOf(lx, after);
    const neighbour leftOfLeft = twoBefore.empty() ? neighbour{} : neighbourOf(lx, twoBefore);
    const bool afterNot = before == "не" && !twoBefore.empty();

    size_t best = 0;
    double bestScore = 0;
    bool heard = false;   // whether any count touched a reading
    for (size_t k = 0; k < readings.size(); ++k) {
        const std::string& r = readings[k];
        const std::string_view end = endingOf(r);
        const double seen = frequencyOf(lx, r);
        const double endingSeen = neighbourCount(n, neighbourTag::ending, end);
        // P(x | reading) in the place from the pair's count, smoothed towards P(x | the
        // reading's ending), that towards P(x's ending | the reading's ending) × P(x | its
        // ending), or towards P(x) where ending pairs are not counted.
        const auto likelihood = [&](const neighbour& x, const placeCounts& c) {
            heard = heard || c.Pair || (!yoOnly && (c.WordByEnding || c.EndingPair));
            double general = x.Share;
            if (!yoOnly) {
                const double byEndings = c.EndingPairs ? (c.EndingPair + endingPairWeight * x.EndingShare) /
                                                             (c.EndingSeen + endingPairWeight) * x.ShareOfEnding
                                                       : x.Share;
                general = (c.WordByEnding + endingWeight * byEndings) / (c.EndingSeen + endingWeight);
            }
            return std::log((c.Pair + pairWeight * general) / (c.ReadingSeen + pairWeight));
        };
        double context = 0;
        if (!before.empty())
            context += likelihood(left, {neighbourCount(n, neighbourTag::words, before, r),
                                         neighbourCount(n, neighbourTag::wordThenEnding, before, end),
                                         neighbourCount(n, neighbourTag::endings, left.Ending, end), seen, endingSeen});
        if (!after.empty())
            context += likelihood(right, {neighbourCount(n, neighbourTag::words, r, after),
                                          neighbourCount(n, neighbourTag::endingThenWord, end, after),
                                          neighbourCount(n, neighbourTag::endings, end, right.Ending), seen,
                                          endingSeen});
        if (afterNot)   // out of the times the reading and its ending stood after не
            context += likelihood(
                leftOfLeft, {neighbourCount(n, neighbourTag::wordsAcrossNot, twoBefore, r),
                             neighbourCount(n, neighbourTag::wordThenEndingAcrossNot, twoBefore, end),
                             neighbourCount(n, neighbourTag::endingsAcrossNot, leftOfLeft.Ending, end),
                             double(neighbourCount(n, neighbourTag::words, before, r)),
                             double(neighbourCount(n, neighbourTag::wordThenEnding, before, end))});
        if (!twoBefore.empty())
            context += twoBeforeShare *
                       likelihood(leftOfLeft, {neighbourCount(n, neighbourTag::wordsTwoApart, twoBefore, r),
                                               neighbourCount(n, neighbourTag::wordThenEndingTwoApart, twoBefore, end),
                                               0, seen, endingSeen, false});
        // A reading seldom seen leans on its ending: an unseen word in -ть is likelier than one
        // in -ит, as more words end so.
        const double score =
            std::log(seen + 0.1 + endingLend * endingSeen / double(std::max<uint32_t>(n.Distinct, 1))) +
            contextShare * context;
        if (k == 0 || score > bestScore) {
            best = k;
            bestScore = score;
        }
    }
    return heard ? best : 0;
}

// A word met again between the same neighbours is chosen for once: the recent choices of each
// thread, each under a 64-bit hash of the lexicon, the readings and the neighbours (two on the
// left), whose low byte holds the choice.
constexpr size_t recentChoices = size_t{1} << 16;

uint64_t choiceKey(const lexicon& lx, std::span<const std::string> readings, std::string_view twoBefore,
                   std::string_view before, std::string_view after) {
    uint64_t h = 0xcbf29ce484222325ull ^ reinterpret_cast<uintptr_t>(&lx);   // FNV-1a, each text closed by a 0 byte
    const auto add = [&h](std::string_view s) {
        for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        h = h * 0x100000001b3ull;
    };
    for (const std::string& r : readings) add(r);
    add("|");
    add(twoBefore);
    add(before);
    add(after);
    return (h ^ (h >> 31)) | 0x100;   // never 0, the mark of an empty place
}

}  // namespace

size_t readingByNeighbours(const lexicon& lx, std::span<const std::string> readings, std::string_view before,
                           std::string_view after, std::string_view twoBefore) {
    if (readings.size() < 2 || (before.empty() && after.empty()) || lx.Neighbours.Keys.empty()) return 0;
    if (before.empty()) twoBefore = {};   // a gap in the words parts them
    if (readings.size() > 0xFF) return chooseByNeighbours(lx, readings, twoBefore, before, after);
    thread_local std::vector<uint64_t> recent(recentChoices);
    const uint64_t key = choiceKey(lx, readings, twoBefore, before, after);
    uint64_t& slot = recent[(key >> 8) % recentChoices];
    if ((slot >> 8) != (key >> 8))
        slot = (key & ~uint64_t{0xFF}) | chooseByNeighbours(lx, readings, twoBefore, before, after);
    // (Within the readings even if two keys ever met in one place.)
    return std::min(size_t(slot & 0xFF), readings.size() - 1);
}
