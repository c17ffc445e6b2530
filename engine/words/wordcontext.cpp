// The choice among readings by the neighbours: each reading is weighed by how often it was
// seen, and by how likely each neighbour is beside it. The pair of words seen together says
// most; a pair seldom seen leans on how the neighbour goes with words of the reading's ending
// (будет before words in -ть, whatever the verb), and that on how the neighbour's ending goes
// with it (свой before words in a consonant, свои before words in -ы). The word two to the
// left has a smaller say (кто ... -ит, можно ... -ть), and after не the word before не speaks
// as a neighbour would: "кто не любит", "нельзя не любить".
#include "engine/words/wordcontext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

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

bool isPunctuationMark(std::string_view word) { return word.size() == 1 && static_cast<unsigned char>(word[0]) < 0x80; }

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
    const double endingSeen = neighbourCount(n, neighbourTag::ending, x.Ending);
    // A punctuation mark is its own ending, and counted only as that.
    const double seen = isPunctuationMark(word) ? endingSeen : frequencyOf(lx, word);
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

// Two readings that differ in a known way, and the kind's letter: "t" for любить and любит, "r"
// for учиться and учится, "i" for мнений and мнении, "j" for свой and свои, "s" for столь and стол.
struct readingPair {
    char Kind = 0;   // 0 where the readings differ otherwise
    size_t Long = 0, Short = 0;   // their places among the readings
};

// Whether x is y with one ь put in.
bool oneSoftSignMore(std::string_view x, std::string_view y) {
    if (x.size() != y.size() + 2) return false;
    size_t at = 0;
    while (at < y.size() && x[at] == y[at]) ++at;
    while (at > 0 && (static_cast<unsigned char>(x[at]) & 0xC0) == 0x80) --at;   // to the letter's first byte
    return x.substr(at, 2) == "ь" && x.substr(at + 2) == y.substr(at);
}

bool sameBut(std::string_view x, std::string_view xEnd, std::string_view y, std::string_view yEnd) {
    return x.ends_with(xEnd) && y.ends_with(yEnd) && x.size() - xEnd.size() == y.size() - yEnd.size() &&
           x.substr(0, x.size() - xEnd.size()) == y.substr(0, y.size() - yEnd.size());
}

// Readings a and b as a pair.
readingPair pairOf(std::span<const std::string> readings, size_t a, size_t b) {
    for (const auto& [k, o] : {std::pair{a, b}, std::pair{b, a}}) {
        const std::string_view x = readings[k], y = readings[o];
        if (sameBut(x, "ться", y, "тся")) return {'r', k, o};
        if (sameBut(x, "ть", y, "т")) return {'t', k, o};
        if (sameBut(x, "ий", y, "ии")) return {'i', k, o};   // nouns' endings (мнений, мнении)
        if (sameBut(x, "й", y, "и")) return {'j', k, o};     // pronouns' and others' (свой, свои)
        if (oneSoftSignMore(x, y)) return {'s', k, o};
    }
    return {};
}

// The weight of a feature of the pair's regression (gen_lexicon's pair_features).
double regressionWeight(const lexicon& lx, const std::string& feature) {
    return double(int32_t(neighbourCount(lx.Neighbours, neighbourTag::pairWeight, feature))) / lx.Context.WeightScale;
}

// The sum of the pair's regression's weights: each feature is named kind:name value, or
// kind:name value|more (an ending is never empty).
struct regressionSum {
    const lexicon& Lx;
    char Kind;
    double Z = 0;
    std::string F;
    void add(std::string_view name, std::string_view value, std::string_view more = {}) {
        F.assign(1, Kind);
        F += ':';
        F += name;
        F += value;
        if (!more.empty()) {
            F += '|';
            F += more;
        }
        Z += regressionWeight(Lx, F);
    }
};

// The regression's leaning to the longer reading from the clause's words, beyond the neighbours.
double clauseLeaning(const lexicon& lx, char kind, clauseWords clause) {
    regressionSum r{lx, kind, 0, {}};
    for (const std::string_view w : clause.Left) {
        r.add("LB=", w);
        if (kind == 't' || kind == 'r') r.add("LBe=", endingOf(w));   // a subject's ending says -т
    }
    for (const std::string_view w : clause.Right) r.add("RB=", w);
    return r.Z;
}

// The regression's leaning to the longer reading from the neighbour counts' leaning (gap, the
// longer reading's score less the shorter's) and the neighbours.
double neighboursLeaning(const lexicon& lx, char kind, std::string_view longer, double gap, std::string_view twoBefore,
                         std::string_view before, std::string_view after) {
    regressionSum r{lx, kind, 0, {}};
    r.add("S", "");
    r.Z *= gap;   // the weight of the counts' leaning
    r.add("B", "");
    r.add("L=", before.empty() ? "^" : before);
    r.add("R=", after.empty() ? "$" : after);
    r.add("E=", endingOf(longer));
    if (!before.empty()) {
        r.add("Le=", endingOf(before));
        r.add("LL=", twoBefore.empty() ? "^" : twoBefore);
        r.add("WL=", longer, endingOf(before));
    }
    if (!after.empty()) {
        r.add("Re=", endingOf(after));
        r.add("WR=", longer, endingOf(after));
    }
    // Whether a neighbour is a headword: свой stands before a noun's first form, свои before others.
    if (!before.empty() && !isPunctuationMark(before)) r.add("Lh=", isHeadword(lx, before) ? "1" : "0");
    if (!after.empty() && !isPunctuationMark(after)) {
        const bool headword = isHeadword(lx, after);
        r.add("Rh=", headword ? "1" : "0");
        r.add(headword ? "WRh1=" : "WRh0=", longer);
    }
    return r.Z;
}

// The choice, made afresh; where the two readings the counts favour most are a pair (pairOf),
// it goes to pair, the regression's leaning from the neighbours to leaning, and the caller
// chooses between the two.
size_t chooseByNeighbours(const lexicon& lx, std::span<const std::string> readings, std::string_view twoBefore,
                          std::string_view before, std::string_view after, double& leaning, readingPair& pair) {
    const neighbourCounts& n = lx.Neighbours;
    const contextConstants& tuned = lx.Context;   // as the generator trained the regression
    // Readings apart only in ё share their endings' company, which says nothing between them.
    const std::string first = withoutYo(readings[0]);
    bool yoOnly = true;
    for (const std::string& r : readings) yoOnly = yoOnly && withoutYo(r) == first;
    if (yoOnly) {   // a punctuation mark says little of ё, and the marks' counts would sway it
        if (isPunctuationMark(before)) before = {}, twoBefore = {};
        if (isPunctuationMark(after)) after = {};
        if (isPunctuationMark(twoBefore)) twoBefore = {};
    }
    const neighbour left = neighbourOf(lx, before), right = neighbourOf(lx, after);
    const neighbour leftOfLeft = twoBefore.empty() ? neighbour{} : neighbourOf(lx, twoBefore);
    const bool afterNot = before == "не" && !twoBefore.empty();

    size_t best = 0, second = readings.size();   // the two best, by the counts
    double bestScore = 0, secondScore = 0;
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
                const double byEndings = c.EndingPairs ? (c.EndingPair + tuned.EndingPairWeight * x.EndingShare) /
                                                             (c.EndingSeen + tuned.EndingPairWeight) * x.ShareOfEnding
                                                       : x.Share;
                general = (c.WordByEnding + tuned.EndingWeight * byEndings) / (c.EndingSeen + tuned.EndingWeight);
            }
            return std::log((c.Pair + tuned.PairWeight * general) / (c.ReadingSeen + tuned.PairWeight));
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
            context += tuned.TwoBeforeShare *
                       likelihood(leftOfLeft, {neighbourCount(n, neighbourTag::wordsTwoApart, twoBefore, r),
                                               neighbourCount(n, neighbourTag::wordThenEndingTwoApart, twoBefore, end),
                                               0, seen, endingSeen, false});
        // A reading seldom seen leans on its ending: an unseen word in -ть is likelier than one
        // in -ит, as more words end so.
        const double score =
            std::log(seen + 0.1 + tuned.EndingLend * endingSeen / double(std::max<uint32_t>(n.Distinct, 1))) +
            tuned.ContextShare * context;
        if (k == 0 || score > bestScore) {
            if (k > 0) second = best, secondScore = bestScore;
            best = k;
            bestScore = score;
        } else if (second == readings.size() || score > secondScore) {
            second = k;
            secondScore = score;
        }
    }
    pair = yoOnly || second == readings.size() ? readingPair{} : pairOf(readings, best, second);
    // Among more than two readings, the two the counts favour go to the regression only where
    // the training text shows both: an unseen one (приветь beside привет) is no rival there.
    if (pair.Kind && readings.size() > 2 &&
        (frequencyOf(lx, readings[pair.Long]) == 0 || frequencyOf(lx, readings[pair.Short]) == 0))
        pair = {};
    if (pair.Kind) {
        const double longScore = pair.Long == best ? bestScore : secondScore;
        const double shortScore = pair.Long == best ? secondScore : bestScore;
        leaning = neighboursLeaning(lx, pair.Kind, readings[pair.Long], longScore - shortScore, twoBefore, before, after);
    }
    return heard ? best : 0;
}

// A word met again between the same neighbours is chosen for once: the recent choices of each
// thread, each under a 64-bit hash of the lexicon, the readings and the neighbours (two on the
// left), whose low byte holds the choice.
constexpr size_t recentChoices = size_t{1} << 16;

uint64_t choiceKey(const lexicon& lx, std::span<const std::string> readings, std::string_view twoBefore,
                   std::string_view before, std::string_view after, clauseWords clause) {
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
    for (const std::string_view w : clause.Left) add(w);
    add("|");
    for (const std::string_view w : clause.Right) add(w);
    return (h ^ (h >> 31)) | 0x100;   // never 0, the mark of an empty place
}

}  // namespace

bool readingsHearTheClause(std::span<const std::string> readings) {
    for (size_t a = 0; a < readings.size(); ++a)
        for (size_t b = a + 1; b < readings.size(); ++b)
            if (pairOf(readings, a, b).Kind) return true;
    return false;
}

size_t readingByNeighbours(const lexicon& lx, std::span<const std::string> readings, std::string_view before,
                           std::string_view after, std::string_view twoBefore, clauseWords clause) {
    if (readings.size() < 2 || (before.empty() && after.empty()) || lx.Neighbours.Keys.empty()) return 0;
    if (before.empty()) twoBefore = {};   // a gap in the words parts them
    double leaning = 0;
    readingPair pair;
    if (readings.size() > 0xFF) return chooseByNeighbours(lx, readings, twoBefore, before, after, leaning, pair);
    thread_local std::vector<uint64_t> recent(recentChoices);
    const uint64_t key = choiceKey(lx, readings, twoBefore, before, after, clause);
    uint64_t& slot = recent[(key >> 8) % recentChoices];
    if ((slot >> 8) != (key >> 8)) {
        // A clause is seldom met again whole, its neighbours often: what they say is
        // remembered apart, under the key without the clause.
        struct heard {
            uint64_t Key = 0;
            double Leaning = 0;
            readingPair Pair;
            size_t Choice = 0;   // where the two best are no pair
        };
        thread_local std::vector<heard> leanings(recentChoices / 4);
        const bool noClause = clause.Left.empty() && clause.Right.empty();
        const uint64_t near = noClause ? key : choiceKey(lx, readings, twoBefore, before, after, {});
        heard& h = leanings[(near >> 8) % leanings.size()];
        if (h.Key != near) {
            h = heard{};
            h.Key = near;
            h.Choice = chooseByNeighbours(lx, readings, twoBefore, before, after, h.Leaning, h.Pair);
        }
        size_t choice = h.Choice;
        if (h.Pair.Kind) choice = h.Leaning + clauseLeaning(lx, h.Pair.Kind, clause) > 0 ? h.Pair.Long : h.Pair.Short;
        slot = (key & ~uint64_t{0xFF}) | choice;
    }
    // (Within the readings even if two keys ever met in one place.)
    return std::min(size_t(slot & 0xFF), readings.size() - 1);
}
