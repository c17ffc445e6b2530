// The reading by words: the readings of a word, the choice among them, the foreign-word test,
// the letter case, and the walk over a text.
#include "reverse_words.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "lexicon.h"
#include "unicode.h"

namespace {

// Maps keyed by a string and searched by a string_view, with no string made to search.
struct textHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
template <class Value>
using textMap = std::unordered_map<std::string, Value, textHash, std::equal_to<>>;

// A word's output and the figures it adds each time it occurs.
struct wordOutcome {
    std::string Output;
    std::vector<std::string> Keys;   // one per replaced piece
    std::vector<uint32_t> KeyIds;    // the same, as the reader numbers them
    int64_t Omitted = 0;
};

}  // namespace

struct wordReader {
    wordForms Forms;
    std::vector<std::vector<uint32_t>> Codes;   // each form's letters as lexicon codes
    std::vector<std::string> Utf8;              // each form's letters in UTF-8
    std::array<std::vector<uint32_t>, 256> ByFirstByte;   // forms by the first byte of their Latin
    mutable std::mutex Lock;
    mutable textMap<std::shared_ptr<const wordAnalysis>> Known;   // by the word in small letters
    mutable textMap<std::shared_ptr<const wordOutcome>> Outcomes;  // by the word as written
    // The replacement keys of the outcomes, numbered, so that a text counts them in an array.
    mutable textMap<uint32_t> KeyIds;
    mutable std::vector<std::string> KeyNames;
};

void wordReaderDeleter::operator()(wordReader* r) const { delete r; }

wordReaderPtr buildWordReader(const scheme& mp, std::string_view mode) {
    wordReaderPtr r(new wordReader);
    r->Forms = buildWordForms(mp, modeFor(mode));
    for (uint32_t i = 0; i < r->Forms.Forms.size(); ++i) {
        const wordForm& f = r->Forms.Forms[i];
        std::vector<uint32_t> codes;
        for (const char32_t c : f.Letters) codes.push_back(russianCode(c));
        r->Codes.push_back(std::move(codes));
        r->Utf8.push_back(encodeUtf8(f.Letters));
        r->ByFirstByte[static_cast<unsigned char>(f.Latin[0])].push_back(i);
    }
    return r;
}

const wordForms& readerForms(const wordReader& r) { return r.Forms; }

namespace {

constexpr size_t maxCandidates = 64;
constexpr size_t maxSteps = 20000;
constexpr size_t longestWord = 48;
// How much better, per letter, English letters must fit a word than its Russian reading does.
constexpr double foreignMargin = 8;   // bytes; a longer run with no word form is not Russian

uint32_t modelCost(std::span<const uint8_t> model, uint32_t symbols, uint32_t a, uint32_t b, uint32_t c) {
    return model[(a * symbols + b) * symbols + c];
}

// A letter model's cost of a word given as codes, its end included.
uint32_t wordCost(std::span<const uint8_t> model, uint32_t symbols, std::span<const uint32_t> codes) {
    uint32_t a = 0, b = 0, cost = 0;
    for (const uint32_t c : codes) {
        cost += modelCost(model, symbols, a, b, c);
        a = b;
        b = c;
    }
    return cost + modelCost(model, symbols, a, b, 0);
}

struct step {
    int32_t Form = -1;      // a form, or -1 for a letter left unwritten
    char32_t Silent = 0;
};

struct candidate {
    std::vector<step> Steps;
    std::u32string Letters;
};

struct search {
    const wordReader& R;
    const lexicon& Lx;
    std::string_view Word;
    // The forms that match at each position: MatchList from MatchStart[p] to MatchStart[p + 1].
    std::vector<uint32_t> MatchList, MatchStart;
    std::span<const uint32_t> matchesAt(size_t p) const {
        return std::span<const uint32_t>(MatchList).subspan(MatchStart[p], MatchStart[p + 1] - MatchStart[p]);
    }
    std::vector<bool> Finishes;                   // a reading covers the rest from here
    std::vector<step> Path;
    std::u32string Letters;
    std::vector<candidate> Found;
    size_t Steps = 0;

    void findMatches() {
        const size_t n = Word.size();
        MatchList.clear();
        MatchStart.assign(n + 2, 0);
        for (size_t p = 0; p < n; ++p) {
            MatchStart[p] = uint32_t(MatchList.size());
            for (const uint32_t i : R.ByFirstByte[static_cast<unsigned char>(Word[p])]) {
                const wordForm& f = R.Forms.Forms[i];
                if (Word.substr(p).starts_with(f.Latin) && (!f.EndsWord || p + f.Latin.size() == n)) MatchList.push_back(i);
            }
        }
        MatchStart[n] = MatchStart[n + 1] = uint32_t(MatchList.size());
        Finishes.assign(n + 1, false);
        Finishes[n] = true;
        for (size_t p = n; p-- > 0;)
            for (const uint32_t i : matchesAt(p))
                if (Finishes[p + R.Forms.Forms[i].Latin.size()]) {
                    Finishes[p] = true;
                    break;
                }
    }

    bool silentFits(const silentLetter& s, char32_t before) const {
        return !s.After || s.After == before;
    }

    // Walks the dictionary along the readings from pos.
    void walk(size_t pos, uint32_t state, bool final, bool afterSilent, char32_t needNext) {
        if (++Steps > maxSteps || Found.size() >= maxCandidates) return;
        if (pos == Word.size()) {
            if (final && !needNext) Found.push_back({Path, Letters});
        } else {
            for (const uint32_t i : matchesAt(pos)) {
                const wordForm& f = R.Forms.Forms[i];
                if (!Finishes[pos + f.Latin.size()] || (needNext && f.Letters[0] != needNext)) continue;
                uint32_t st = state;
                bool fin = false;
                bool ok = true;
                for (const uint32_t c : R.Codes[i])
                    if (!c || !stepAutomaton(Lx.Russian, st, fin, c)) {
                        ok = false;
                        break;
                    }
                if (!ok) continue;
                Path.push_back({int32_t(i), 0});
                Letters += f.Letters;
                walk(pos + f.Latin.size(), st, fin, false, 0);
                Letters.resize(Letters.size() - f.Letters.size());
                Path.pop_back();
            }
        }
        if (afterSilent || needNext || Letters.empty()) return;
        for (const silentLetter& s : R.Forms.Silent) {
            if (!silentFits(s, Letters.back())) continue;
            if (s.Before && pos == Word.size()) continue;
            uint32_t st = state;
            bool fin = false;
            if (!stepAutomaton(Lx.Russian, st, fin, russianCode(s.Letter))) continue;
            Path.push_back({-1, s.Letter});
            Letters += s.Letter;
            walk(pos, st, fin, true, s.Before);
            Letters.pop_back();
            Path.pop_back();
        }
    }

    // The most likely reading by the letter model alone: the best cost to each position and
    // pair of last letters, letters left unwritten after a form.
    candidate bestByModel() {
        struct node {
            uint32_t A, B;
            bool Silent;
            uint32_t Cost;
            int32_t From;   // index into the nodes of BackPos
            uint32_t BackPos;
            step How;
        };
        const size_t n = Word.size();
        std::vector<std::vector<node>> at(n + 1);
        at[0].push_back({0, 0, true, 0, -1, 0, {}});   // Silent: no letter may be left out first
        const auto offer = [&](size_t pos, const node& x) {
            for (node& y : at[pos])
                if (y.A == x.A && y.B == x.B && y.Silent == x.Silent) {
                    if (x.Cost < y.Cost) y = x;
                    return;
                }
            at[pos].push_back(x);
        };
        for (size_t p = 0; p <= n; ++p) {
            if (!Finishes[p]) continue;
            // Letters left out first, so that their nodes are there for the forms.
            const size_t plain = at[p].size();
            for (size_t k = 0; k < plain; ++k) {
                const node x = at[p][k];
                if (x.Silent) continue;
                for (const silentLetter& s : R.Forms.Silent) {
                    if (s.Before) continue;
                    const uint32_t c = russianCode(s.Letter);
                    // the letter before the one left out is B's letter; After names it
                    if (s.After && russianCode(s.After) != x.B) continue;
                    offer(p, {x.B, c, true, x.Cost + modelCost(Lx.RussianModel, russianSymbols, x.A, x.B, c), int32_t(k), uint32_t(p),
                              {-1, s.Letter}});
                }
            }
            if (p == n) break;
            for (size_t k = 0; k < at[p].size(); ++k) {
                const node x = at[p][k];
                for (const uint32_t i : matchesAt(p)) {
                    const size_t next = p + R.Forms.Forms[i].Latin.size();
                    if (!Finishes[next]) continue;
                    uint32_t a = x.A, b = x.B, cost = x.Cost;
                    bool ok = true;
                    for (const uint32_t c : R.Codes[i]) {
                        if (!c) ok = false;
                        cost += modelCost(Lx.RussianModel, russianSymbols, a, b, c);
                        a = b;
                        b = c;
                    }
                    if (ok) offer(next, {a, b, false, cost, int32_t(k), uint32_t(p), {int32_t(i), 0}});
                }
            }
        }
        candidate best;
        int32_t bestIndex = -1;
        uint32_t bestCost = UINT32_MAX;
        for (size_t k = 0; k < at[n].size(); ++k) {
            const node& x = at[n][k];
            const uint32_t cost = x.Cost + modelCost(Lx.RussianModel, russianSymbols, x.A, x.B, 0);
            if (cost < bestCost) {
                bestCost = cost;
                bestIndex = int32_t(k);
            }
        }
        if (bestIndex < 0) return best;
        std::vector<step> back;
        for (size_t pos = n; bestIndex >= 0;) {
            const node& x = at[pos][size_t(bestIndex)];
            if (x.From < 0) break;
            back.push_back(x.How);
            bestIndex = x.From;
            pos = x.BackPos;
        }
        best.Steps.assign(back.rbegin(), back.rend());
        for (const step& s : best.Steps)
            best.Letters += s.Form >= 0 ? R.Forms.Forms[size_t(s.Form)].Letters : std::u32string(1, s.Silent);
        return best;
    }

    std::vector<wordPiece> pieces(const candidate& c) const {
        std::vector<wordPiece> out;
        for (const step& s : c.Steps) {
            if (s.Form >= 0) {
                out.push_back({uint32_t(R.Forms.Forms[size_t(s.Form)].Latin.size()), R.Utf8[size_t(s.Form)]});
            } else if (!out.empty()) {
                appendUtf8(out.back().Letters, s.Silent);
            }
        }
        return out;
    }
};

std::vector<uint32_t> codesOf(std::u32string_view letters) {
    std::vector<uint32_t> codes;
    for (const char32_t c : letters) codes.push_back(russianCode(c));
    return codes;
}

std::string foldedYo(std::string_view s) {
    std::string out(s);
    for (size_t k = 0; k + 1 < out.size(); ++k)
        if (out.compare(k, 2, "ё") == 0) out.replace(k, 2, "е");
    return out;
}

uint32_t frequencyOf(const lexicon& lx, const std::string& spelling) {
    const auto it = lx.Frequency.find(spelling);
    return it == lx.Frequency.end() ? 0 : it->second;
}

wordAnalysis analyzeFresh(const wordReader& r, std::string_view word) {
    wordAnalysis a;
    const lexicon& lx = wordLexicon();
    search s{r, lx, word, {}, {}, {}, {}, {}, {}, 0};
    s.findMatches();
    if (!s.Finishes[0]) return a;
    a.Readable = true;

    bool ascii = true;
    std::vector<uint32_t> latin;
    for (const char c : word) {
        if (!englishCode(c)) ascii = false;
        latin.push_back(englishCode(c));
    }
    a.English = ascii && lx.Loaded && automatonHolds(lx.English, latin);

    if (lx.Loaded) s.walk(0, wordAutomaton::start, false, true, 0);
    if (!s.Found.empty()) {
        // The most frequent spelling; among unseen ones the likeliest letters, е before ё.
        const candidate* best = nullptr;
        uint32_t bestFrequency = 0;
        uint64_t bestCost = UINT64_MAX;
        for (const candidate& c : s.Found) {
            const std::string spelling = encodeUtf8(c.Letters);
            const uint32_t f = frequencyOf(lx, spelling);
            const uint64_t cost = wordCost(lx.RussianModel, russianSymbols, codesOf(c.Letters)) * 4 +
                                  std::count(c.Letters.begin(), c.Letters.end(), U'ё');
            if (!best || f > bestFrequency || (f == bestFrequency && cost < bestCost)) {
                best = &c;
                bestFrequency = f;
                bestCost = cost;
            }
        }
        a.InDictionary = true;
        a.Frequency = bestFrequency;
        a.Pieces = s.pieces(*best);
        a.Acronym = lx.Acronyms.contains(foldedYo(encodeUtf8(best->Letters)));
        return a;
    }
    if (!lx.Loaded) {
        a.Readable = false;
        return a;
    }
    if (word.size() > longestWord) {   // no Russian word is that long: not worth a reading
        a.LooksForeign = true;
        return a;
    }
    const candidate best = s.bestByModel();
    if (best.Steps.empty()) {
        a.Readable = false;
        return a;
    }
    a.Pieces = s.pieces(best);
    // Foreign: in the English list, too long for a Russian word, or English letters fit it
    // clearly better than the Russian reading does.
    if (a.English || word.size() > longestWord || (ascii && automatonHolds(lx.EnglishNames, latin))) {
        a.LooksForeign = true;
    } else if (ascii) {
        a.EnglishCost = wordCost(lx.EnglishModel, englishSymbols, latin) / double(latin.size() + 1);
        a.RussianCost = wordCost(lx.RussianModel, russianSymbols, codesOf(best.Letters)) / double(latin.size() + 1);
        a.LooksForeign = a.EnglishCost + foreignMargin < a.RussianCost;
    }
    return a;
}

}  // namespace

std::shared_ptr<const wordAnalysis> analyzeWord(const wordReader& r, std::string_view lowerWord) {
    {
        std::lock_guard<std::mutex> hold(r.Lock);
        const auto it = r.Known.find(lowerWord);
        if (it != r.Known.end()) return it->second;
    }
    auto a = std::make_shared<const wordAnalysis>(analyzeFresh(r, lowerWord));
    std::lock_guard<std::mutex> hold(r.Lock);
    if (r.Known.size() > 500000) r.Known.clear();   // a bound for endless texts of new words
    r.Known.emplace(lowerWord, a);
    return a;
}

namespace {

bool isAsciiLetterByte(unsigned char b) { return unsigned((b | 0x20) - 'a') < 26u; }

// How a word's letters are cased.
struct wordCase {
    bool AllUpper = false;   // two letters or more, all capitals
    bool Title = false;      // a capital first, then small letters only
    bool Inner = false;      // a capital after a small letter (camelCase)
    size_t Letters = 0;
};

// Letters are judged by Unicode, so Ž counts as a capital.
wordCase caseOf(std::string_view word) {
    wordCase c;
    size_t upper = 0, lower = 0;
    bool firstUpper = false, prevLower = false;
    for (size_t k = 0; k < word.size();) {
        const decodedChar d = decodeUtf8At(word, k);
        k += d.Length;
        if (!isLetter(d.Cp)) continue;
        const bool up = isUpperLetter(d.Cp);
        if (c.Letters == 0) firstUpper = up;
        if (up && prevLower) c.Inner = true;
        prevLower = !up;
        (up ? upper : lower) += 1;
        ++c.Letters;
    }
    c.AllUpper = upper >= 2 && lower == 0;
    c.Title = firstUpper && upper == 1 && c.Letters >= 1;
    return c;
}

// Whether a word holds a sign that only a scheme writes: a character of its forms that is
// neither an ASCII letter nor an apostrophe, such as GOST's ` (MY`LO is мыло, not a name).
bool holdsSchemeSign(std::string_view word) {
    for (const char ch : word) {
        const auto b = static_cast<unsigned char>(ch);
        if (!isAsciiLetterByte(b) && b != '\'') return true;
    }
    return false;
}

// Whether the reading is kept as Latin, by the analysis, the word's case and whether it
// holds a sign of the scheme.
bool staysLatin(const wordAnalysis& a, const wordCase& c, bool schemeSign) {
    if (!a.Readable) return true;
    if (schemeSign) return false;
    const bool shortCapitals = c.AllUpper && c.Letters <= 4;
    if (!a.InDictionary) return a.LooksForeign || c.Inner || shortCapitals;
    if (shortCapitals && !a.Acronym && a.Frequency < 3) return true;   // GNU, not гну
    return a.English && a.Frequency == 0;
}

// The Cyrillic letters in the case of their Latin piece: a Title or UPPER word as a whole,
// a word of mixed case piece by piece (SHch: Щ, sH: ш).
std::string casedLetters(std::string_view letters, std::string_view segment, const wordCase& c, bool first) {
    if (c.AllUpper) return upperText(letters);
    if (c.Title) return first ? upperFirst(letters) : std::string(letters);
    const wordCase s = caseOf(segment);
    if (s.AllUpper) return upperText(letters);
    if (!segment.empty() && isUpperLetter(decodeUtf8At(segment, 0).Cp)) return upperFirst(letters);
    return std::string(letters);
}

struct wordCharTest {
    std::vector<char32_t> Chars;
    bool holds(char32_t lower) const { return std::binary_search(Chars.begin(), Chars.end(), lower); }
};

// The length of the word at i (0 for none): it begins with a letter and runs over ASCII
// letters and the forms' characters, each lowered without a change of length.
size_t wordLength(std::string_view s, size_t i, const wordCharTest& t) {
    size_t k = i;
    while (k < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[k]);
        if (isAsciiLetterByte(b)) {
            ++k;
            continue;
        }
        const decodedChar d = decodeUtf8At(s, k);
        const char32_t lower = toLowerCp(d.Cp);
        if (d.Cp == 0xFFFD || !t.holds(lower)) break;
        std::string l;
        appendUtf8(l, lower);
        if (l.size() != d.Length) break;
        if (k == i && !isLetter(d.Cp)) break;
        k += d.Length;
    }
    return k - i;
}

std::string lowerWord(std::string_view w) {
    std::string out;
    out.reserve(w.size());
    for (size_t k = 0; k < w.size();) {
        const unsigned char b = static_cast<unsigned char>(w[k]);
        if (b < 0x80) {
            out += char(isAsciiLetterByte(b) ? (b | 0x20) : b);
            ++k;
            continue;
        }
        const decodedChar d = decodeUtf8At(w, k);
        appendUtf8(out, toLowerCp(d.Cp));
        k += d.Length;
    }
    return out;
}

wordOutcome outcomeOf(const wordReader& r, std::string_view word) {
    wordOutcome o;
    std::string lower = lowerWord(word);
    std::shared_ptr<const wordAnalysis> found = analyzeWord(r, lower);
    const wordCase c = caseOf(word);
    // A reading that needs the trailing signs is tried without them when the whole fails.
    size_t length = word.size();
    while (!found->Readable && length > 1 && !isAsciiLetterByte(static_cast<unsigned char>(word[length - 1])) &&
           static_cast<unsigned char>(word[length - 1]) < 0x80) {
        --length;
        lower.pop_back();
        found = analyzeWord(r, lower);
    }
    const wordAnalysis& a = *found;
    if (staysLatin(a, c, holdsSchemeSign(word.substr(0, length)))) {
        o.Output = word;
        o.Omitted = int64_t(countCodePoints(word));
        return o;
    }
    size_t at = 0;
    bool first = true;
    for (const wordPiece& p : a.Pieces) {
        const std::string_view segment = word.substr(at, p.LatinLength);
        const std::string written = casedLetters(p.Letters, segment, c, first);
        o.Output += written;
        o.Keys.push_back(std::string(segment) + "→" + written);
        at += p.LatinLength;
        first = false;
    }
    // Trailing signs that the reading left: copied.
    o.Output += word.substr(at);
    o.Omitted = int64_t(countCodePoints(word.substr(at)));
    return o;
}

// Addresses and options stay whole: a run without white space that holds "@" or "://",
// begins with "www.", or begins with "-" and a letter or with "--".
bool isAddressOrOption(std::string_view run) {
    if (run.find('@') != std::string_view::npos || run.find("://") != std::string_view::npos) return true;
    if (run.starts_with("www.") || run.starts_with("WWW.")) return true;
    if (run.starts_with("--")) return true;
    return run.size() > 1 && run[0] == '-' && isAsciiLetterByte(static_cast<unsigned char>(run[1]));
}

bool isSpaceByte(unsigned char b) { return b == ' ' || b == '\n' || b == '\r' || b == '\t' || b == '\f' || b == '\v'; }

// The outcome of a word as written, shared by every text that holds it.
std::shared_ptr<const wordOutcome> sharedOutcome(const wordReader& r, std::string_view word) {
    {
        std::lock_guard<std::mutex> hold(r.Lock);
        const auto it = r.Outcomes.find(word);
        if (it != r.Outcomes.end()) return it->second;
    }
    wordOutcome made = outcomeOf(r, word);
    std::lock_guard<std::mutex> hold(r.Lock);
    for (const std::string& k : made.Keys) {
        const auto [it, added] = r.KeyIds.try_emplace(k, uint32_t(r.KeyNames.size()));
        if (added) r.KeyNames.push_back(k);
        made.KeyIds.push_back(it->second);
    }
    auto o = std::make_shared<const wordOutcome>(std::move(made));
    if (r.Outcomes.size() > 500000) r.Outcomes.clear();   // a bound for endless texts of new words
    r.Outcomes.emplace(word, o);
    return o;
}

// The words of one text met so far: each word's bytes and its output side by side in one
// arena, found through a flat table probed in place, so that a word met again costs one
// hash and two reads of memory, and its count is kept in its slot.
struct wordTable {
    static constexpr size_t pad = 16;   // the arena's tail, so that a short output is one 16-byte copy
    struct slot {
        uint64_t Hash = 0;
        uint64_t At = 0;   // the word's first byte in Arena; its output follows it
        uint32_t WordLength = 0, OutputLength = 0;
        uint32_t Index = 0;   // into Outcomes, plus one; 0 for an empty slot
        uint64_t Count = 0;
    };
    std::vector<slot> Slots = std::vector<slot>(1 << 12);
    std::string Arena = std::string(pad, '\0');
    std::vector<std::shared_ptr<const wordOutcome>> Outcomes;

    static uint64_t hashOf(std::string_view s) {
        uint64_t h = 0xcbf29ce484222325ull;   // FNV-1a
        for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        return h ^ (h >> 29);   // the high bits into the low ones that pick the slot
    }
    // The slot of word, its outcome made by make when it is new.
    template <class Make>
    slot& find(std::string_view word, const Make& make) {
        const uint64_t h = hashOf(word);
        size_t mask = Slots.size() - 1;
        for (size_t k = h & mask;; k = (k + 1) & mask) {
            slot& s = Slots[k];
            if (s.Index == 0) break;
            if (s.Hash == h && s.WordLength == word.size() && std::memcmp(Arena.data() + s.At, word.data(), word.size()) == 0)
                return s;
        }
        if (2 * (Outcomes.size() + 1) > Slots.size()) grow();
        mask = Slots.size() - 1;
        size_t k = h & mask;
        while (Slots[k].Index != 0) k = (k + 1) & mask;
        Outcomes.push_back(make());
        const std::string& output = Outcomes.back()->Output;
        slot& s = Slots[k];
        s = {h, Arena.size() - pad, uint32_t(word.size()), uint32_t(output.size()), uint32_t(Outcomes.size()), 0};
        Arena.resize(s.At);
        Arena.append(word);
        Arena.append(output);
        Arena.append(pad, '\0');
        return s;
    }
    // Appends the output of the word in s.
    void put(textBuffer& out, const slot& s) const {
        const char* p = Arena.data() + s.At + s.WordLength;
        if (s.OutputLength <= pad) {
            out.ensure(pad);
            std::memcpy(out.Data + out.Used, p, pad);
            out.Used += s.OutputLength;
        } else {
            out.put(p, s.OutputLength);
        }
    }
    void grow() {
        std::vector<slot> old(Slots.size() * 2);
        old.swap(Slots);
        const size_t mask = Slots.size() - 1;
        for (const slot& s : old) {
            if (s.Index == 0) continue;
            size_t k = s.Hash & mask;
            while (Slots[k].Index != 0) k = (k + 1) & mask;
            Slots[k] = s;
        }
    }
};

}  // namespace

void reverseWordsInto(textBuffer& out, std::string_view str, const wordReader& r, reverseDetails& totals) {
    const wordCharTest chars{r.Forms.WordChars};
    wordTable seen;
    int64_t omitted = 0;
    size_t runEnd = 0;   // the end of the current run without white space, once judged
    bool runKept = false;
    out.ensure(str.size() * 2 + 16);
    for (size_t i = 0; i < str.size();) {
        const unsigned char b = static_cast<unsigned char>(str[i]);
        if (i >= runEnd) {
            if (isSpaceByte(b)) {
                out.putByte(char(b));
                ++omitted;
                ++i;
                continue;
            }
            runEnd = i;
            while (runEnd < str.size() && !isSpaceByte(static_cast<unsigned char>(str[runEnd]))) ++runEnd;
            runKept = isAddressOrOption(str.substr(i, runEnd - i));
        }
        if (runKept) {
            // Copied as it is, a byte that begins no valid sequence as U+FFFD.
            const std::string_view run = str.substr(i, runEnd - i);
            if (isValidUtf8(run))
                out.put(run);
            else
                out.put(validUtf8(run));
            omitted += int64_t(countCodePoints(run));
            i = runEnd;
            continue;
        }
        const size_t length = wordLength(str.substr(0, runEnd), i, chars);
        if (length == 0) {
            const decodedChar d = decodeUtf8At(str, i);
            std::string one;
            appendUtf8(one, d.Cp);
            out.ensure(one.size());
            out.put(one);
            ++omitted;
            i += d.Length;
            continue;
        }
        const std::string_view word = str.substr(i, length);
        wordTable::slot& s = seen.find(word, [&] { return sharedOutcome(r, word); });
        ++s.Count;
        seen.put(out, s);
        i += length;
    }
    totals.Omitted += omitted;
    std::vector<int64_t> keyCounts;
    for (const wordTable::slot& s : seen.Slots) {
        if (s.Index == 0) continue;
        const wordOutcome& o = *seen.Outcomes[s.Index - 1];
        const int64_t count = int64_t(s.Count);
        totals.Omitted += o.Omitted * count;
        totals.Replaced += int64_t(o.KeyIds.size()) * count;
        for (const uint32_t k : o.KeyIds) {
            if (k >= keyCounts.size()) keyCounts.resize(k + 1);
            keyCounts[k] += count;
        }
    }
    std::lock_guard<std::mutex> hold(r.Lock);
    for (size_t k = 0; k < keyCounts.size(); ++k)
        if (keyCounts[k]) totals.Replacements[r.KeyNames[k]] += keyCounts[k];
}

reverseDetails reverseWordsDetailed(std::string_view str, const scheme& mp, std::string_view mode) {
    const wordReaderPtr r = buildWordReader(mp, mode);
    reverseDetails d;
    textBuffer out;
    reverseWordsInto(out, str, *r, d);
    d.Result = std::string(out.view());
    return d;
}
