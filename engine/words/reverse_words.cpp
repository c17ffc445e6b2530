// The reading by words: the readings of a word, the choice among them, the foreign-word test,
// the letter case, and the walk over a text.
#include "engine/words/reverse_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <numeric>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/text/unicode.h"
#include "engine/words/codenames.h"
#include "engine/words/fileextensions.h"
#include "engine/words/fullnames.h"
#include "engine/words/identifiers.h"
#include "engine/words/lexicon.h"
#include "engine/words/wordcontext.h"
#include "engine/words/wordforms.h"

namespace {

// A piece of the Latin word and the small Cyrillic letters read for it (a letter left
// unwritten joins the piece before it), as lengths in bytes: the letters are the reading's.
struct wordPiece {
    uint32_t LatinLength = 0;
    uint32_t LettersLength = 0;
};

// A reading of a word: its spelling in small letters (ё as written), the letters of its
// pieces one after another.
struct wordReading {
    std::string Spelling;
    uint32_t Frequency = 0;
    std::vector<wordPiece> Pieces;
};

// What a Latin word (in small letters) reads as, whatever its case.
struct wordAnalysis {
    bool Readable = false;      // the forms cover it
    bool InDictionary = false;  // the reading is a word form
    bool Acronym = false;       // the dictionary writes the form in capitals
    bool English = false;       // the word is a common word of the English list
    bool EnglishName = false;   // a name of the English list, and no common word
    bool LooksForeign = false;  // no word form, and English letters fit it better
    bool ForeignByLetters = false;   // foreign by the letter models alone, not by a word list
    uint32_t Frequency = 0;     // of the reading in the training text
    uint32_t LatinSeen = 0;     // of the word itself, in Latin letters, in the training text
    // The letter models' costs per Latin letter (sixteenths of a bit) of the Latin word as
    // English and of its first reading as Russian; 0 for a word of other letters.
    double EnglishCost = 0, RussianCost = 0;
    wordReading Model;   // the letter model's reading, without a word form
    // The dictionary readings, best first by frequency alone; the words around it may pick
    // another. Empty without a word form.
    std::vector<wordReading> Readings;
    // Its readings that the name lists hold, the best of each kind (analyzeFresh), for a full
    // name to choose from.
    struct nameReading {
        nameKind Kind;
        wordReading Reading;
    };
    std::vector<nameReading> Names;
};

// Maps keyed by a string and searched by a string_view, with no string made to search.
template <class Value>
using textMap = std::unordered_map<std::string, Value, textHash, std::equal_to<>>;

// A memory of words bounded in size: when full it starts afresh, and keeps the words of its
// last fill at hand, so that a word met again in either is not made again: the words a text
// keeps using stay, those met once go.
template <class Value>
struct boundedTextMap {
    size_t Limit = 0;   // of each fill
    textMap<Value> Now, Before;
    void start(size_t limit) {
        Limit = limit;
        Now.reserve(limit);
        Before.reserve(limit);
    }
    // The value kept for the word, or null.
    Value* find(std::string_view word) {
        if (const auto it = Now.find(word); it != Now.end()) return &it->second;
        const auto old = Before.find(word);
        if (old == Before.end()) return nullptr;
        Value v = std::move(old->second);
        Before.erase(old);
        return &add(word, std::move(v));
    }
    Value& add(std::string_view word, Value v) {
        if (Now.size() >= Limit) {
            std::swap(Now, Before);   // the tables keep their room
            Now.clear();
        }
        return Now.emplace(std::string(word), std::move(v)).first->second;
    }
    void erase(std::string_view word) {
        if (const auto it = Now.find(word); it != Now.end()) Now.erase(it);
        if (const auto it = Before.find(word); it != Before.end()) Before.erase(it);
    }
};

// A word's output and the figures it adds each time it occurs.
struct wordOutcome {
    std::string Output;
    std::vector<std::string> Keys;   // one per replaced piece
    std::vector<uint32_t> KeyIds;    // the same, as the reader numbers them
    int64_t Omitted = 0;
};

}  // namespace

struct writtenSlot;

struct wordReader {
    wordForms Forms;
    std::vector<std::vector<uint32_t>> Codes;   // each form's letters as lexicon codes
    std::vector<std::vector<uint32_t>> YoCodes;  // the same with ё apart, for the name lists
    std::vector<std::string> Utf8;              // each form's letters in UTF-8
    std::array<std::vector<uint32_t>, 256> ByFirstByte;   // forms by the first byte of their Latin
    bool Informal = false;   // the mode reads every common spelling
    bool Fallbacks = false;  // some forms are fallback spellings
    bool YoAsE = false;      // the scheme writes ё as it writes е (mvd), so a certain ё is given back
    size_t LongestFormLatin = 0;   // bytes of the longest Latin form
    mutable std::mutex Lock;
    // The analyses by the word in small letters, in shards by the word's hash with a lock
    // each, so that threads analysing new words seldom wait for each other.
    struct knownShard {
        std::mutex Lock;
        boundedTextMap<std::shared_ptr<const wordAnalysis>> Words;
    };
    static constexpr size_t knownShards = 16;
    // How many words as written are kept in a fill (boundedTextMap): one takes near a
    // kilobyte, and a text of endless new words must not take all the memory there is.
    static constexpr size_t keptWords = size_t{1} << 14;
    // The analyses are asked for only where a word as written is new (a word in other
    // capitals), and each word as written holds its own: a few kept are enough.
    static constexpr size_t keptAnalyses = keptWords / 8;
    mutable std::array<knownShard, knownShards> Known;
    // The words as written: each made by the first block that meets it, which the others
    // meeting it meanwhile wait for.
    mutable boundedTextMap<std::shared_ptr<writtenSlot>> Written;
    mutable std::condition_variable Made;
    // The replacement keys of the outcomes, numbered, so that a text counts them in an array.
    mutable textMap<uint32_t> KeyIds;
    mutable std::vector<std::string> KeyNames;
};

void wordReaderDeleter::operator()(wordReader* r) const { delete r; }

wordReaderPtr buildWordReader(const scheme& mp, const modeRecord& m) {
    wordReaderPtr r(new wordReader);
    r->Forms = buildWordForms(mp, m);
    r->Informal = m.Informal;
    const auto yo = mp.find("ё"), e = mp.find("е");
    r->YoAsE = yo != mp.end() && e != mp.end() && yo->second == e->second;
    r->Written.start(wordReader::keptWords);
    for (wordReader::knownShard& shard : r->Known) shard.Words.start(wordReader::keptAnalyses / wordReader::knownShards);
    for (uint32_t i = 0; i < r->Forms.Forms.size(); ++i) {
        const wordForm& f = r->Forms.Forms[i];
        std::vector<uint32_t> codes;
        std::vector<uint32_t> yoCodes;
        for (const char32_t c : f.Letters) {
            codes.push_back(russianCode(c));
            yoCodes.push_back(russianYoCode(c));
        }
        r->Codes.push_back(std::move(codes));
        r->YoCodes.push_back(std::move(yoCodes));
        r->Utf8.push_back(encodeUtf8(f.Letters));
        r->ByFirstByte[static_cast<unsigned char>(f.Latin[0])].push_back(i);
        r->LongestFormLatin = std::max(r->LongestFormLatin, f.Latin.size());
        r->Fallbacks |= f.Fallback;
    }
    return r;
}


namespace {

bool isAsciiLetterByte(unsigned char b) { return unsigned((b | 0x20) - 'a') < 26u; }
bool isDigitByte(char ch) { return ch >= '0' && ch <= '9'; }

constexpr size_t maxCandidates = 64;
constexpr size_t maxReadings = 6;   // kept for the words around to choose from
// Way nameWays + k of a word is its reading from the name lists k (wordAnalysis::Names).
constexpr uint32_t nameWays = 128;
static_assert(maxReadings + 1 < nameWays && nameWays + nameKinds < 256);
// An English word is read as Russian only when its reading was seen this often in the training
// text; in informal Latin, written as a name within a sentence (Windows, Intel), only when seen
// far more often. (In a scheme's Latin such a word is most often a Russian spelling of a name.)
constexpr uint32_t englishOverRussian = 1;
constexpr uint32_t englishNameOverRussian = 10;
constexpr size_t maxSteps = 20000;
constexpr size_t longestWord = 48;
// How much better, per letter, English letters must fit a word than its Russian reading does.
constexpr double foreignMargin = 16;   // sixteenths of a bit
// Informal reads most Latin letters several ways, so a word's likeliest Russian reading is the
// best of far more spellings than in a scheme, and cheaper by that choice alone: there English
// letters that fit a little worse still show a foreign word (CDROM, setup.exe).
constexpr double informalForeignMargin = -4;
// How much better, per letter, English letters must fit a word in capitals that no dictionary
// reads than its Russian reading does: Russian text writes its words in capitals as
// abbreviations the dictionary knows or in headings, program text its constants (ENOENT).
constexpr double capitalsForeignMargin = foreignMargin / 2;
// The Russian letter model's cost per letter (sixteenths of a bit) from which a reading that no
// dictionary knows is no Russian word's: five bits a letter, as errno, mkdir and sizeof read
// (эррно, мкдир, сизеоф); Russian's rare words and names cost far less (Шмыргэвец, Крякозябра).
// Its abbreviations may cost as much, but English letters fit them far worse (simv, vkl).
constexpr double implausibleRussianCost = 80;
constexpr double implausibleForeignMargin = foreignMargin / 2;
// How many times more often than the best reading by the common spellings a reading that
// takes a fallback spelling must be seen to be read beside it (tuned on the training text).
constexpr uint32_t fallbackOverCommon = 20;
// The letters a word with digits for letters must have to be read by the letter model.
constexpr size_t longUnknownDigitWord = 5;
// How much better English letters must fit a signature's names than Russian ones, summed over
// the names, for the names to stay Latin.
constexpr double signatureMargin = 8;   // sixteenths of a bit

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
    // Kept by each thread and used for one word after another, so that its lists keep their room.
    const wordReader* R = nullptr;
    const lexicon* Lx = nullptr;
    // The automaton walked: the Russian forms' (ё as е), or a name list's (ё apart).
    const wordAutomaton* Words = nullptr;
    bool YoApart = false;
    std::string_view Word;
    // The forms that match at each position: MatchList from MatchStart[p] to MatchStart[p + 1].
    std::vector<uint32_t> MatchList, MatchStart;
    std::span<const uint32_t> matchesAt(size_t p) const {
        return std::span<const uint32_t>(MatchList).subspan(MatchStart[p], MatchStart[p + 1] - MatchStart[p]);
    }
    std::vector<bool> Finishes;                   // a reading covers the rest from here
    std::vector<step> Path;
    std::u32string Letters;
    std::vector<candidate> Found;   // the first FoundCount; the others keep their room
    size_t FoundCount = 0;
    size_t Steps = 0;
    bool WithFallbacks = false;   // the walk takes the fallback spellings too

    void start(const wordReader& r, const lexicon& lx, std::string_view word) {
        R = &r;
        Lx = &lx;
        Word = word;
        Words = &lx.Russian;
        YoApart = false;
        Path.clear();
        Letters.clear();
        FoundCount = 0;
        Steps = 0;
    }
    // Walks again, in another automaton.
    void restart(const wordAutomaton& words, bool yoApart) {
        Words = &words;
        YoApart = yoApart;
        Path.clear();
        Letters.clear();
        FoundCount = 0;
        Steps = 0;
        WithFallbacks = false;
    }
    std::span<const candidate> found() const { return std::span<const candidate>(Found).first(FoundCount); }
    // Whether a fallback spelling matches anywhere in the word.
    bool fallbackMatches() const {
        return std::any_of(MatchList.begin(), MatchList.end(), [&](uint32_t i) { return R->Forms.Forms[i].Fallback; });
    }
    // A second walk that takes the fallback spellings too, keeping what the first found.
    void resumeWithFallbacks() {
        Path.clear();
        Letters.clear();
        Steps = 0;
        WithFallbacks = true;
    }
    bool takesFallback(const candidate& c) const {
        return std::any_of(c.Steps.begin(), c.Steps.end(),
                           [&](const step& x) { return x.Form >= 0 && R->Forms.Forms[size_t(x.Form)].Fallback; });
    }
    void keep() {
        if (FoundCount == Found.size()) Found.emplace_back();
        Found[FoundCount].Steps.assign(Path.begin(), Path.end());
        Found[FoundCount].Letters.assign(Letters);
        ++FoundCount;
    }

    void findMatches() {
        const size_t n = Word.size();
        MatchList.clear();
        MatchStart.assign(n + 2, 0);
        for (size_t p = 0; p < n; ++p) {
            MatchStart[p] = uint32_t(MatchList.size());
            for (const uint32_t i : R->ByFirstByte[static_cast<unsigned char>(Word[p])]) {
                const wordForm& f = R->Forms.Forms[i];
                if (Word.substr(p).starts_with(f.Latin) && (!f.EndsWord || p + f.Latin.size() == n)) MatchList.push_back(i);
            }
        }
        MatchStart[n] = MatchStart[n + 1] = uint32_t(MatchList.size());
        Finishes.assign(n + 1, false);
        Finishes[n] = true;
        for (size_t p = n; p-- > 0;)
            for (const uint32_t i : matchesAt(p))
                if (Finishes[p + R->Forms.Forms[i].Latin.size()]) {
                    Finishes[p] = true;
                    break;
                }
    }

    bool silentFits(const silentLetter& s, char32_t before) const {
        return !s.After || s.After == before;
    }

    // Walks the dictionary along the readings from pos.
    void walk(size_t pos, uint32_t state, bool final, bool afterSilent, char32_t needNext) {
        if (++Steps > maxSteps || FoundCount >= maxCandidates) return;
        if (pos == Word.size()) {
            if (final && !needNext) keep();
        } else {
            for (const uint32_t i : matchesAt(pos)) {
                const wordForm& f = R->Forms.Forms[i];
                if (!Finishes[pos + f.Latin.size()] || (needNext && f.Letters[0] != needNext)) continue;
                if (f.Fallback && !WithFallbacks) continue;
                uint32_t st = state;
                bool fin = false;
                bool ok = true;
                for (const uint32_t c : (YoApart ? R->YoCodes : R->Codes)[i])
                    if (!c || !stepAutomaton(*Words, st, fin, c)) {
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
        for (const silentLetter& s : R->Forms.Silent) {
            if (!silentFits(s, Letters.back())) continue;
            if (s.Before && pos == Word.size()) continue;
            uint32_t st = state;
            bool fin = false;
            if (!stepAutomaton(*Words, st, fin, YoApart ? russianYoCode(s.Letter) : russianCode(s.Letter))) continue;
            Path.push_back({-1, s.Letter});
            Letters += s.Letter;
            walk(pos, st, fin, true, s.Before);
            Letters.pop_back();
            Path.pop_back();
        }
    }

    // The most likely reading by the letter model of unknown words alone: the best cost to each
    // position and pair of last letters, letters left unwritten after a form.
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
                for (const silentLetter& s : R->Forms.Silent) {
                    if (s.Before) continue;
                    const uint32_t c = russianCode(s.Letter);
                    // the letter before the one left out is B's letter; After names it
                    if (s.After && russianCode(s.After) != x.B) continue;
                    offer(p, {x.B, c, true, x.Cost + modelCost(Lx->UnknownModel, russianSymbols, x.A, x.B, c), int32_t(k), uint32_t(p),
                              {-1, s.Letter}});
                }
            }
            if (p == n) break;
            for (size_t k = 0; k < at[p].size(); ++k) {
                const node x = at[p][k];
                for (const uint32_t i : matchesAt(p)) {
                    const size_t next = p + R->Forms.Forms[i].Latin.size();
                    // (a digit for a letter reads nothing else, so the model takes it)
                    const wordForm& f = R->Forms.Forms[i];
                    if (!Finishes[next] || (f.Fallback && !isDigitByte(f.Latin[0]))) continue;
                    uint32_t a = x.A, b = x.B, cost = x.Cost;
                    bool ok = true;
                    for (const uint32_t c : R->Codes[i]) {
                        if (!c) ok = false;
                        cost += modelCost(Lx->UnknownModel, russianSymbols, a, b, c);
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
            const uint32_t cost = x.Cost + modelCost(Lx->UnknownModel, russianSymbols, x.A, x.B, 0);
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
            best.Letters += s.Form >= 0 ? R->Forms.Forms[size_t(s.Form)].Letters : std::u32string(1, s.Silent);
        return best;
    }

    // The reading of a candidate: its spelling and pieces.
    wordReading reading(const candidate& c, std::string spelling, uint32_t frequency) const {
        wordReading out{std::move(spelling), frequency, {}};
        out.Pieces.reserve(c.Steps.size());
        for (const step& s : c.Steps) {
            if (s.Form >= 0) {
                out.Pieces.push_back({uint32_t(R->Forms.Forms[size_t(s.Form)].Latin.size()), uint32_t(R->Utf8[size_t(s.Form)].size())});
            } else if (!out.Pieces.empty()) {
                std::string silent;
                appendUtf8(silent, s.Silent);
                out.Pieces.back().LettersLength += uint32_t(silent.size());
            }
        }
        return out;
    }
};

// The Russian letter model's cost of a reading, its end included.
uint32_t russianCost(const lexicon& lx, std::u32string_view letters) {
    uint32_t a = 0, b = 0, cost = 0;
    for (const char32_t letter : letters) {
        const uint32_t c = russianCode(letter);
        cost += modelCost(lx.RussianModel, russianSymbols, a, b, c);
        a = b;
        b = c;
    }
    return cost + modelCost(lx.RussianModel, russianSymbols, a, b, 0);
}

wordAnalysis analyzeFresh(const wordReader& r, std::string_view word) {
    wordAnalysis a;
    const lexicon& lx = wordLexicon();
    thread_local search s;
    bool ascii = true;
    bool typedDigits = false;   // informal's digits for letters, which have no English letter
    std::vector<uint32_t> latin;
    const std::vector<char>& digits = r.Forms.DigitLetters;
    for (const char c : word) {
        if (!digits.empty() && std::binary_search(digits.begin(), digits.end(), c)) {
            typedDigits = true;
            continue;
        }
        if (!englishCode(c)) ascii = false;
        latin.push_back(englishCode(c));
    }
    // A word of ASCII letters and such digits is weighed by the letter models by its letters
    // alone; it is no word of the English lists, and never seen in Latin.
    const bool weighed = ascii;
    ascii = ascii && !typedDigits;
    // Known as English even where the forms cannot read it (rock, in SEO), for the words around it.
    a.English = ascii && lx.Loaded && automatonHolds(lx.English, latin);
    a.EnglishName = ascii && lx.Loaded && !a.English && automatonHolds(lx.EnglishNames, latin);

    s.start(r, lx, word);
    s.findMatches();
    if (!s.Finishes[0]) return a;
    a.Readable = true;
    if (ascii) a.LatinSeen = frequencyOf(lx, word);
    const auto weighLetters = [&](std::u32string_view reading) {
        if (!weighed) return;
        a.EnglishCost = wordCost(lx.EnglishModel, englishSymbols, latin) / double(latin.size() + 1);
        a.RussianCost = russianCost(lx, reading) / double(latin.size() + 1);
    };

    // The readings of each name list: the one the training text wrote most often, with ё or
    // without (Ольга, not Олга), then the spelling with ё where the list holds both (Пётр,
    // though the text writes Петр), then the likeliest letters.
    if (lx.Loaded && word.size() <= longestWord)
        for (size_t k = 0; k < nameKinds; ++k) {
            if (lx.Names[k].Edges.size() < 2) continue;
            s.restart(lx.Names[k], true);
            s.walk(0, wordAutomaton::start, false, true, 0);
            const std::span<const candidate> found = s.found();
            if (found.empty()) continue;
            std::vector<std::string> spellings, plain;
            for (const candidate& c : found) {
                spellings.push_back(encodeUtf8(c.Letters));
                plain.push_back(withoutYo(spellings.back()));
            }
            size_t best = 0;
            std::tuple<uint32_t, bool, int64_t> bestRank{};
            for (size_t i = 0; i < found.size(); ++i) {
                uint32_t seen = 0;
                for (size_t j = 0; j < found.size(); ++j)
                    if (plain[j] == plain[i]) seen += frequencyOf(lx, spellings[j]);
                const std::tuple<uint32_t, bool, int64_t> rank{seen, found[i].Letters.find(U'ё') != std::u32string::npos,
                                                               -int64_t{russianCost(lx, found[i].Letters)}};
                if (i == 0 || rank > bestRank) {
                    best = i;
                    bestRank = rank;
                }
            }
            a.Names.push_back({nameKind(k), s.reading(found[best], std::move(spellings[best]), std::get<0>(bestRank))});
        }
    s.restart(lx.Russian, false);

    if (lx.Loaded) s.walk(0, wordAutomaton::start, false, true, 0);
    // (a letter alone is a letter: x, j)
    if (lx.Loaded && r.Fallbacks && word.size() > 1 && s.fallbackMatches()) {
        s.resumeWithFallbacks();
        s.walk(0, wordAutomaton::start, false, true, 0);
    }
    if (s.FoundCount > 0) {
        // The most frequent spelling; among spellings seen alike (most often never), one whose ё
        // is certain (слоёв: the Latin may be е or ё), then the one the manuals write most, then
        // the likeliest letters, е before ё.
        // The others are kept, in that order, for the words around it to choose from.
        struct ranked {
            const candidate* C;
            std::string Spelling;
            uint32_t Frequency;
            uint32_t ManualFrequency;   // parts two readings that the training text never shows
            uint64_t Cost;
            bool Fallback;   // it takes a fallback spelling
            bool CertainYo;
        };
        std::vector<ranked> all;
        for (const candidate& c : s.found()) {
            std::string spelling = encodeUtf8(c.Letters);
            if (std::any_of(all.begin(), all.end(), [&](const ranked& x) { return x.Spelling == spelling; })) continue;
            const uint32_t f = frequencyOf(lx, spelling);
            const uint64_t cost = uint64_t{russianCost(lx, c.Letters)} * 4 +
                                  std::count(c.Letters.begin(), c.Letters.end(), U'ё');
            const uint32_t manual = f == 0 ? manualFrequencyOf(lx, spelling) : 0;
            const bool certainYo = r.YoAsE && spelling.find("ё") != std::string::npos && certainYoSpelling(lx, spelling) == spelling;
            all.push_back({&c, std::move(spelling), f, manual, cost, s.takesFallback(c), certainYo});
        }
        // Beside a reading by the common spellings, one that takes a fallback spelling only
        // where it is seen far more often (нашей for nawej, not навей; but кается for kajetsia).
        uint32_t commonSeen = 0;
        bool common = false;
        for (const ranked& x : all)
            if (!x.Fallback) {
                common = true;
                commonSeen = std::max(commonSeen, x.Frequency);
            }
        if (common)
            std::erase_if(all, [&](const ranked& x) { return x.Fallback && x.Frequency <= fallbackOverCommon * (commonSeen + 1); });
        std::stable_sort(all.begin(), all.end(), [](const ranked& x, const ranked& y) {
            if (x.Frequency != y.Frequency) return x.Frequency > y.Frequency;
            if (x.CertainYo != y.CertainYo) return x.CertainYo;
            return x.ManualFrequency != y.ManualFrequency ? x.ManualFrequency > y.ManualFrequency : x.Cost < y.Cost;
        });
        weighLetters(all[0].C->Letters);
        if (all.size() > maxReadings) all.resize(maxReadings);
        a.Readings.reserve(all.size());   // (kept long: no room to spare)
        for (ranked& x : all) a.Readings.push_back(s.reading(*x.C, std::move(x.Spelling), x.Frequency));
        a.InDictionary = true;
        a.Frequency = a.Readings[0].Frequency;
        a.Acronym = lx.Acronyms.contains(withoutYo(a.Readings[0].Spelling));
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
    a.Model = s.reading(best, encodeUtf8(best.Letters), 0);
    weighLetters(best.Letters);
    // Foreign: in the English list, too long for a Russian word, or English letters fit it
    // clearly better than the Russian reading does.
    if (a.English || word.size() > longestWord || a.EnglishName) {
        a.LooksForeign = true;
    } else if (weighed) {
        const double margin = r.Informal ? informalForeignMargin : foreignMargin;
        a.LooksForeign = a.ForeignByLetters = a.EnglishCost + margin < a.RussianCost;
    }
    return a;
}

// Kept by the reader: a word is analysed once, however many texts hold it.
std::shared_ptr<const wordAnalysis> analyzeWord(const wordReader& r, std::string_view lowerWord) {
    wordReader::knownShard& shard = r.Known[std::hash<std::string_view>()(lowerWord) % wordReader::knownShards];
    {
        std::lock_guard<std::mutex> hold(shard.Lock);
        if (const auto* kept = shard.Words.find(lowerWord)) return *kept;
    }
    auto a = std::make_shared<const wordAnalysis>(analyzeFresh(r, lowerWord));
    std::lock_guard<std::mutex> hold(shard.Lock);
    // (another thread may have made it meanwhile: the same analysis)
    if (!shard.Words.find(lowerWord)) shard.Words.add(lowerWord, a);
    return a;
}


// How a word's letters are cased.
struct wordCase {
    bool AllUpper = false;   // two letters or more, all capitals
    bool Title = false;      // a capital first, then small letters only
    bool Inner = false;      // a capital after a small letter (camelCase)
    bool Lower = false;      // no capital at all
    size_t Letters = 0;
};

// Letters are judged by Unicode, so Ž counts as a capital, and a letter without case by the
// letters around it.
wordCase caseOf(std::string_view word) {
    wordCase c;
    size_t upper = 0, lower = 0;
    bool firstUpper = false, prevLower = false;
    for (size_t k = 0; k < word.size();) {
        const decodedChar d = decodeUtf8At(word, k);
        k += d.Length;
        if (!isLetter(d.Cp)) continue;
        const bool up = isUpperLetter(d.Cp);
        // A letter without case, as ISO 9's soft and hard signs (ʹ ʺ), takes the case of the
        // word around it: AKSINʹÂ is all capitals.
        if (!up && toUpperCp(d.Cp) == d.Cp && toLowerCp(d.Cp) == d.Cp) continue;
        if (c.Letters == 0) firstUpper = up;
        if (up && prevLower) c.Inner = true;
        prevLower = !up;
        (up ? upper : lower) += 1;
        ++c.Letters;
    }
    c.AllUpper = upper >= 2 && lower == 0;
    c.Title = firstUpper && upper == 1 && c.Letters >= 1;
    c.Lower = upper == 0;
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

// Whether a word of three small letters or more that no dictionary knows reads as letters
// that Russian hardly writes together, and English ones fit it about as well or better
// (errno); capitals go by isCapitalsConstant.
bool implausibleAsRussian(const wordAnalysis& a, const wordCase& c) {
    return a.Readable && !a.InDictionary && c.Lower && c.Letters >= 3 && a.RussianCost >= implausibleRussianCost &&
           a.EnglishCost < a.RussianCost + implausibleForeignMargin;
}

// Whether the reading is kept as Latin, by the analysis, the word's case and whether it
// holds a sign of the scheme.
bool staysLatin(const wordAnalysis& a, const wordCase& c, std::string_view letters, bool schemeSign) {
    if (!a.Readable) return true;
    if (schemeSign) return false;
    const bool shortCapitals = c.AllUpper && c.Letters <= 4;
    // A word that Russian text writes in Latin as often as its reading is seen, or more (Windows).
    if (c.Letters > 1 && a.LatinSeen >= 2 && a.LatinSeen >= a.Frequency) return true;
    if (!a.InDictionary)
        return a.LooksForeign || c.Inner || shortCapitals ||
               isCapitalsConstant(letters, a.EnglishCost, a.RussianCost, capitalsForeignMargin) ||
               implausibleAsRussian(a, c);
    if (shortCapitals && !a.Acronym && a.Frequency < 3) return true;   // GNU, not гну
    return a.English && a.Frequency < englishOverRussian;
}

// The Cyrillic letters in the case of their Latin piece: a Title or UPPER word as a whole,
// a word of mixed case piece by piece (SHch: Щ, sH: ш).
std::string casedLetters(std::string_view letters, std::string_view segment, const wordCase& c, bool first) {
    if (c.Lower) return std::string(letters);
    if (c.AllUpper) return upperText(letters);
    if (c.Title) return first ? upperFirst(letters) : std::string(letters);
    const wordCase s = caseOf(segment);
    if (s.AllUpper) return upperText(letters);
    if (!segment.empty() && isUpperLetter(decodeUtf8At(segment, 0).Cp)) return upperFirst(letters);
    return std::string(letters);
}

struct wordCharTest {
    std::vector<char32_t> Chars;
    std::array<bool, 128> Ascii{};   // the same for the ASCII characters
    explicit wordCharTest(std::vector<char32_t> chars) : Chars(std::move(chars)) {
        for (const char32_t c : Chars)
            if (c < 128) Ascii[c] = true;
    }
    bool holds(char32_t lower) const { return std::binary_search(Chars.begin(), Chars.end(), lower); }
};

// Whether the character at i may begin a word, as wordLength has it: a letter, lowered
// without a change of length.
bool beginsWord(std::string_view s, size_t i, const wordCharTest& t) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return isAsciiLetterByte(b);
    const decodedChar d = decodeUtf8At(s, i);
    const char32_t lower = toLowerCp(d.Cp);
    if (d.Cp == 0xFFFD || !t.holds(lower) || !isLetter(d.Cp)) return false;
    std::string l;
    appendUtf8(l, lower);
    return l.size() == d.Length;
}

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
        if (b < 0x80) {   // a sign of the forms, such as an apostrophe, but never first
            if (k == i || !t.Ascii[b]) break;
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

// A word's output written by its reading's pieces, each in the case of its Latin piece.
wordOutcome outcomeByPieces(std::string_view word, const wordReading& reading, const wordCase& c) {
    wordOutcome o;
    o.Output.reserve(reading.Spelling.size() + word.size());
    o.Keys.reserve(reading.Pieces.size());
    o.KeyIds.reserve(reading.Pieces.size());
    size_t at = 0, from = 0;
    bool first = true;
    for (const wordPiece& p : reading.Pieces) {
        const std::string_view segment = word.substr(at, p.LatinLength);
        const std::string_view letters = std::string_view(reading.Spelling).substr(from, p.LettersLength);
        from += p.LettersLength;
        const std::string written = casedLetters(letters, segment, c, first);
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

}  // namespace

std::vector<std::string> dictionaryReadings(const wordReader& r, std::string_view lowerWord) {
    std::vector<std::string> out;
    for (const wordReading& reading : analyzeWord(r, lowerWord)->Readings) out.push_back(reading.Spelling);
    return out;
}

// A word as written, shared by every text that holds it: the two ways it comes out most
// often (left as it is, and by its first reading) and the way it takes with no neighbour to
// say otherwise. The words around it may pick one of its other readings, made when picked.
// What the words around a word look at: how it is read and written, in a few bytes that
// each text keeps beside the word.
struct wordTraits {
    uint8_t Default = 0;       // the way it takes with no neighbour to say otherwise
    bool Amid = false;         // it has several readings, for the words around to choose from
    // Read as Russian, but as likely a foreign word among foreign words: an English word.
    bool Weak = false;
    bool Unknown = false;      // read as Russian by the letter model alone
    bool Numeral = false;      // a Roman numeral in capitals (I, IV, XX)
    // Its first letter typed as a digit, which has no case, and the others small (4to): it
    // takes a capital where a sentence begins.
    bool CaselessFirst = false;
    bool Article = false;      // a, A or I, which English writes alone too
    bool SureLatin = false;    // left as it is for a reason that holds whatever stands around it
    bool English = false;      // a word or name of the English list
    bool RareName = false;     // Weak, written as a name, its reading seldom seen
    bool Unseen = false;       // left Latin as an English word whose reading was never seen
    bool OneLetter = false;    // a single letter
    bool RussianLetter = false;   // a single letter read as a Russian word (of one letter, or ль)
    bool AllUpper = false, Title = false;
    // Its line is looked at: it may be Latin, or turn Latin for where it stands.
    bool Latinish = false;
    bool Readable = false;     // it has a Russian reading
    bool Entry = false;        // its first reading is one of the dictionary's entries (Гектор, not Георге)
    // Latin as a short word in capitals that may be an acronym, though its reading is a word
    // form, no English word, and the fortunes never wrote it in Latin (ФАЙЛ)
    bool ShortCapitals = false;
    // Latin as a word in capitals that no dictionary knows and English letters fit (ENOENT)
    bool CapitalsByLetters = false;
    // How much better English letters fit it than Russian ones fit its first reading, in
    // sixteenths of a bit a letter (wordAnalysis's costs).
    float EnglishLean = 0;
};

// A word as written, shared by every text that holds it: the two ways it comes out most
// often (left as it is, and by its first reading) and the traits its neighbours see. The
// words around it may pick one of its other readings, made when picked.
struct writtenWord {
    std::shared_ptr<const wordAnalysis> Analysis;
    wordOutcome Latin, Read;   // ways 0 and 1; way k > 1 is reading k - 1
    wordTraits Traits;
    wordCase Case;
    std::vector<std::string> Spellings;   // of its dictionary readings, when the words around choose
    bool HearsClause = false;             // whether the choice among them hears the clause
};

namespace {

// The Russian words of one small letter: prepositions, conjunctions, particles, a pronoun
// and an interjection.
bool isOneLetterWord(std::string_view letter) {
    for (const std::string_view w : {"а", "б", "в", "ж", "и", "к", "о", "с", "у", "я", "э"})
        if (letter == w) return true;
    return false;
}

// Whether a word is a Roman numeral in capitals, from I to MMMCMXCIX.
bool isRomanNumeral(std::string_view w) {
    if (w.empty()) return false;
    const auto take = [&](std::string_view piece) {
        if (!w.starts_with(piece)) return false;
        w.remove_prefix(piece.size());
        return true;
    };
    // Each place: 9, 4, then 5 and up to three 1s.
    const char* places[3][3] = {{"CM", "CD", "D"}, {"XC", "XL", "L"}, {"IX", "IV", "V"}};
    const char ones[3] = {'C', 'X', 'I'};
    for (int k = 0; k < 3 && w.starts_with('M'); ++k) w.remove_prefix(1);
    for (int p = 0; p < 3; ++p) {
        if (take(places[p][0]) || take(places[p][1])) continue;
        take(places[p][2]);
        for (int k = 0; k < 3 && !w.empty() && w[0] == ones[p]; ++k) w.remove_prefix(1);
    }
    return w.empty();
}

writtenWord writtenWordOf(const wordReader& r, std::string_view word) {
    writtenWord w;
    std::string lower = lowerText(word);
    std::shared_ptr<const wordAnalysis> found = analyzeWord(r, lower);
    w.Case = caseOf(word);
    // A reading that needs the trailing signs is tried without them when the whole fails.
    size_t length = word.size();
    while (!found->Readable && length > 1 && !isAsciiLetterByte(static_cast<unsigned char>(word[length - 1])) &&
           static_cast<unsigned char>(word[length - 1]) < 0x80) {
        --length;
        lower.pop_back();
        found = analyzeWord(r, lower);
    }
    w.Analysis = found;
    const wordAnalysis& a = *found;
    w.Latin = {std::string(word), {}, {}, int64_t(countCodePoints(word))};
    wordTraits& k = w.Traits;
    k.AllUpper = w.Case.AllUpper;
    k.Title = w.Case.Title;
    k.OneLetter = w.Case.Letters == 1 && length == 1;
    if (!a.Readable) {
        k.SureLatin = k.Latinish = true;
        k.English = a.English || a.EnglishName;
        return w;
    }
    w.Read = outcomeByPieces(word, a.Readings.empty() ? a.Model : a.Readings[0], w.Case);
    // A small letter alone whose likeliest reading is no word may be the particle ль, which a
    // scheme that writes ь as nothing leaves as one letter (mnogo l okazhetsia). The capital
    // stays Л, an initial's letter.
    bool particle = false;
    if (w.Case.Lower && w.Case.Letters == 1 && length == 1 && !a.Readings.empty() &&
        !isOneLetterWord(a.Readings[0].Spelling))
        for (const wordReading& x : a.Readings)
            if (x.Spelling == "ль") {
                w.Read = outcomeByPieces(word, x, w.Case);
                particle = true;
            }
    const std::string_view letters = word.substr(0, length);
    k.Default = staysLatin(a, w.Case, letters, holdsSchemeSign(letters)) ? 0 : 1;
    k.Amid = a.Readings.size() > 1 && !particle;
    if (k.Amid)
        for (const wordReading& x : a.Readings) w.Spellings.push_back(x.Spelling);
    w.HearsClause = k.Amid && readingsHearTheClause(w.Spellings);
    k.Numeral = isRomanNumeral(letters);
    k.CaselessFirst = w.Case.Lower && isDigitByte(word[0]) && !particle;
    // English words of two letters or more (the English list holds every letter alone).
    k.Weak = k.Default == 1 && a.English && letters.size() > 1 && !holdsSchemeSign(letters);
    k.Article = k.Default == 1 && (letters == "a" || letters == "A" || letters == "I");
    k.Unknown = k.Default == 1 && !a.InDictionary;
    // Latin for a sure reason: no Russian reading, an English word or name, camelCase. A
    // word that is foreign by its letters alone may be a Russian spelling of a foreign name.
    // A constant in capitals that no dictionary knows is Latin by its letters too; a heading's
    // Russian words in capitals beside it make it theirs.
    k.CapitalsByLetters = k.Default == 0 && !a.InDictionary && !a.LooksForeign && w.Case.AllUpper && w.Case.Letters > 4 &&
                          isCapitalsConstant(letters, a.EnglishCost, a.RussianCost, capitalsForeignMargin);
    k.SureLatin = k.Default == 0 && !(a.Readable && a.ForeignByLetters && !w.Case.Inner) && !k.CapitalsByLetters &&
                  !(implausibleAsRussian(a, w.Case) && !a.LooksForeign);
    k.English = a.English || a.EnglishName;
    k.ShortCapitals = k.Default == 0 && a.InDictionary && !a.English && w.Case.AllUpper && w.Case.Letters > 1 && w.Case.Letters <= 4 &&
                      a.LatinSeen == 0;
    k.RareName = k.Weak && (w.Case.Title || w.Case.AllUpper) && a.Frequency < englishNameOverRussian;
    k.Unseen = k.Default == 0 && a.English && a.InDictionary && a.Frequency < englishOverRussian &&
               letters.size() > 1 && !w.Case.AllUpper && !w.Case.Inner;
    k.RussianLetter = k.OneLetter && (isOneLetterWord(w.Read.Output) || particle);
    k.Readable = true;
    k.Entry = a.InDictionary && isHeadword(wordLexicon(), a.Readings[0].Spelling);
    k.EnglishLean = float(a.RussianCost - a.EnglishCost);
    k.Latinish = k.Default == 0 || k.Weak || k.Numeral || k.Article || (k.OneLetter && (k.Title || !k.RussianLetter));
    return w;
}

// Way k of a word, k > 1: by another of its readings.
wordOutcome otherWay(const writtenWord& w, std::string_view word, uint32_t way) {
    if (way >= nameWays) return outcomeByPieces(word, w.Analysis->Names[way - nameWays].Reading, w.Case);
    return outcomeByPieces(word, w.Analysis->Readings[way - 1], w.Case);
}

// Way k > 0 of a word whose first letter has no case, with a capital first.
wordOutcome capitalWay(const writtenWord& w, std::string_view word, uint32_t way) {
    wordCase title = w.Case;
    title.Lower = false;
    title.Title = true;
    const wordAnalysis& a = *w.Analysis;
    return outcomeByPieces(word, way > 1 ? a.Readings[way - 1] : a.Readings.empty() ? a.Model : a.Readings[0], title);
}

// Where the forms read an apostrophe (a soft sign), a word with no dictionary reading as a
// whole parts at its first apostrophe after an English word or name of four letters or more,
// before an ending of up to three letters or another such word (Microsoft'у, Windows'ом,
// rock'n'roll), after a letter alone before one (n'roll), and after capitals before an ending
// in small letters (SUX'ов). Returns the length to take.
size_t lengthBeforeApostrophe(const wordReader& r, std::string_view word) {
    const size_t first = word.find('\'');
    if (first == std::string_view::npos || first + 1 >= word.size()) return word.size();
    // Only the pieces before and after the first apostrophe are lowered and looked at, and
    // the whole word only where it may be a word form: each part of a long run of them is
    // taken in turn, so work on all the rest for each would take time in its square.
    const size_t second = word.find('\'', first + 1);
    const std::string lower = lowerText(word.substr(0, second));
    const std::string_view head = std::string_view(lower).substr(0, first);
    const std::string_view next = std::string_view(lower).substr(first + 1);
    const auto englishWord = [&](std::string_view piece) {
        if (piece.size() < 4 || !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return false;
        const std::shared_ptr<const wordAnalysis> a = analyzeWord(r, piece);
        return a->English || a->EnglishName;
    };
    // Capitals before an ending in small letters: RULEZ'а, SUX'ов.
    const std::string_view written = word.substr(0, first + 1 + next.size());
    const bool capitalsThenEnding =
        first > 1 && !next.empty() && next.size() <= 3 &&
        std::all_of(written.begin(), written.begin() + first, [](char c) { return c >= 'A' && c <= 'Z'; }) &&
        std::all_of(written.begin() + first + 1, written.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const bool parts = (englishWord(head) && (next.size() <= 3 || englishWord(next))) ||
                       (head.size() == 1 && englishWord(next)) || capitalsThenEnding;
    const auto wordForm = [&] {
        // (each letter of a word form takes one form at most, and every form a letter)
        static const size_t longestForm = longestWordOf(wordLexicon().Russian);
        if (word.size() > longestForm * r.LongestFormLatin) return false;
        return analyzeWord(r, second == std::string_view::npos ? lower : lowerText(word))->InDictionary;
    };
    return parts && !wordForm() ? first : word.size();
}

// Addresses and options stay whole: a run without white space that holds "@" or "://",
// begins with "www.", or begins with "-" and a letter or with "--".
bool isAddressOrOption(std::string_view run) {
    if (run.find('@') != std::string_view::npos || run.find("://") != std::string_view::npos) return true;
    if (run.starts_with("www.") || run.starts_with("WWW.")) return true;
    // a path on a drive: C:\WINDOWS, d:/games
    if (run.size() > 2 && isAsciiLetterByte(static_cast<unsigned char>(run[0])) && run[1] == ':' &&
        (run[2] == '\\' || run[2] == '/'))
        return true;
    // a Unix path: /usr/share/man, ~/docs, ./configure, ../lib (not a lone /word/)
    if (run.starts_with("~/") || run.starts_with("./") || run.starts_with("../")) return true;
    if (run.size() > 2 && run[0] == '/' && isAsciiLetterByte(static_cast<unsigned char>(run[1]))) {
        const size_t next = run.find('/', 1);
        if (next != std::string_view::npos && next + 1 < run.size() &&
            isAsciiLetterByte(static_cast<unsigned char>(run[next + 1])))
            return true;
    }
    if (run.starts_with("--")) return true;
    return run.size() > 1 && run[0] == '-' && isAsciiLetterByte(static_cast<unsigned char>(run[1]));
}

bool isSpaceByte(unsigned char b) { return b == ' ' || b == '\n' || b == '\r' || b == '\t' || b == '\f' || b == '\v'; }

// The length of the quotation mark of those given that text begins with; 0 for none. (Each
// begins with C2 or E2, which says no at once for most text.)
size_t quoteMarkLength(std::string_view text, std::initializer_list<std::string_view> marks) {
    if (text.empty() || (text[0] != '\xC2' && text[0] != '\xE2')) return 0;
    for (const std::string_view mark : marks)
        if (text.starts_with(mark)) return mark.size();
    return 0;
}

// The length of the bracket or quotation mark that text begins with: ( [ { " ' « “ „; 0 for none.
size_t openingSignLength(std::string_view text) {
    if (text.empty()) return 0;
    const char c = text[0];
    if (c == '(' || c == '[' || c == '{' || c == '"' || c == '\'') return 1;
    return quoteMarkLength(text, {"«", "“", "„"});
}

// The endings of English contractions (you've, it's, don't, we'll, they're, I'd, I'm).
bool isContractionEnding(std::string_view word) {
    if (word.size() > 2) return false;
    std::string lower(word);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* e : {"s", "t", "d", "m", "ve", "ll", "re"})
        if (lower == e) return true;
    return false;
}

// Whether an apostrophe just before the word at i opens a quotation: it stands at the start
// of the line, after white space or after an opening bracket or a double quote.
bool opensQuotation(std::string_view text, size_t i) {
    if (i == 0 || text[i - 1] != '\'') return false;
    if (i == 1) return true;
    const char before = text[i - 2];
    return isSpaceByte(static_cast<unsigned char>(before)) || before == '(' || before == '[' || before == '"';
}

}  // namespace

// A word as written as the reader keeps it: Ready once a block has made it, Failed when
// that block could not (then each block that needs it makes its own).
struct writtenSlot {
    bool Ready = false, Failed = false;   // under the reader's lock
    writtenWord Word;
};

namespace {

// Numbers the replacement keys of a word's ways, under the reader's lock.
void numberKeys(const wordReader& r, writtenWord& w) {
    for (wordOutcome* o : {&w.Latin, &w.Read})
        for (const std::string& key : o->Keys) {
            const auto [id, fresh] = r.KeyIds.try_emplace(key, uint32_t(r.KeyNames.size()));
            if (fresh) r.KeyNames.push_back(key);
            o->KeyIds.push_back(id->second);
        }
    // Each text counts the numbers; the names are the reader's.
    std::vector<std::string>().swap(w.Read.Keys);
}

// The words of a block as written, made where no block has made them yet. The reader is
// locked once for each run of words, not for each word; two blocks that meet the same new
// words share the work, a run at a time, and wait for each other's at the end.
std::vector<std::shared_ptr<writtenSlot>> writtenWords(const wordReader& r, const std::vector<std::string_view>& words) {
    constexpr size_t run = 256;
    std::vector<std::shared_ptr<writtenSlot>> found(words.size());
    std::vector<size_t> mine;
    std::vector<size_t> others;   // the words another block had not made yet, or failed to
    std::vector<writtenWord> made;
    for (size_t from = 0; from < words.size(); from += run) {
        const size_t to = std::min(words.size(), from + run);
        mine.clear();
        made.clear();
        {
            std::lock_guard<std::mutex> hold(r.Lock);
            for (size_t k = from; k < to; ++k) {
                if (const auto* kept = r.Written.find(words[k])) {
                    found[k] = *kept;
                    if (!found[k]->Ready || found[k]->Failed) others.push_back(k);
                } else {
                    found[k] = std::make_shared<writtenSlot>();
                    r.Written.add(words[k], found[k]);
                    mine.push_back(k);
                }
            }
        }
        try {
            for (const size_t k : mine) made.push_back(writtenWordOf(r, words[k]));
        } catch (...) {
            std::lock_guard<std::mutex> hold(r.Lock);
            for (const size_t k : mine) {
                found[k]->Failed = found[k]->Ready = true;
                r.Written.erase(words[k]);
            }
            r.Made.notify_all();
            throw;
        }
        if (mine.empty()) continue;
        {
            std::lock_guard<std::mutex> hold(r.Lock);
            for (size_t i = 0; i < mine.size(); ++i) {
                numberKeys(r, made[i]);
                found[mine[i]]->Word = std::move(made[i]);
                found[mine[i]]->Ready = true;
            }
        }
        r.Made.notify_all();
    }
    // The words another block was making.
    for (const size_t k : others) {
        std::unique_lock<std::mutex> hold(r.Lock);
        r.Made.wait(hold, [&] { return found[k]->Ready; });
        if (!found[k]->Failed) continue;
        hold.unlock();
        auto own = std::make_shared<writtenSlot>();
        own->Word = writtenWordOf(r, words[k]);
        hold.lock();
        numberKeys(r, own->Word);
        own->Ready = true;
        found[k] = own;
    }
    return found;
}

// What stands beside a word on its line, for the choice among its readings: a word, or the
// punctuation mark that parts two words (a sentence's end, a colon, a dash, a comma), which
// says much of its own ("любить - это", "мешают петь.") and keeps a word across a sentence's
// end from passing for a neighbour. The lexicon counts the same marks (gen_lexicon's
// punctuation_mark).
struct neighbourItem {
    const writtenWord* Word = nullptr;
    std::string_view Mark;   // where it is a mark
};

// A neighbour read as Russian, by its first reading or the letter model's; empty for none.
std::string_view firstReading(const writtenWord* n) {
    if (!n || n->Traits.Default != 1) return {};
    const wordAnalysis& a = *n->Analysis;
    return a.Readings.empty() ? a.Model.Spelling : a.Readings[0].Spelling;
}

std::string_view punctuationMark(std::string_view gap) {
    bool colon = false, dash = false, comma = false, hyphen = false, space = false;
    for (size_t i = 0; i < gap.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(gap[i]);
        if (c == '.' || c == '!' || c == '?') return ".";
        colon |= c == ':';
        comma |= c == ',' || c == ';';
        hyphen |= c == '-';
        space |= c == ' ' || c == '\t';
        if (c == 0xE2 && i + 2 < gap.size() && static_cast<unsigned char>(gap[i + 1]) == 0x80) {
            const unsigned char d = static_cast<unsigned char>(gap[i + 2]);
            if (d == 0xA6) return ".";                // …
            dash |= d == 0x94 || d == 0x93;           // — and –
        }
    }
    if (colon) return ":";
    if (dash || (hyphen && space)) return "-";   // not the hyphen inside a word
    return comma ? "," : std::string_view{};
}

// The way a word comes out where it stands, given what stands beside it on its line: items[at]
// is the word itself.
uint32_t wayAmid(const writtenWord& w, std::span<const neighbourItem> items, size_t at) {
    if (w.Traits.Default != 1) return w.Traits.Default;
    // A neighbour read as Russian, by its first reading or the letter model's, or a mark.
    const auto readingOf = [&](size_t k) -> std::string_view {
        if (k >= items.size()) return {};
        return items[k].Word ? firstReading(items[k].Word) : items[k].Mark;
    };
    // The clause's words each way, up to a mark or a gap.
    std::string_view left[clauseWords::most], right[clauseWords::most];
    size_t lefts = 0, rights = 0;
    const size_t most = w.HearsClause ? std::min(wordLexicon().Context.ClauseWords, clauseWords::most) : 0;
    for (size_t k = at - 1; k < items.size() && lefts < most && items[k].Word; --k) {
        left[lefts] = readingOf(k);
        if (left[lefts].empty()) break;
        ++lefts;
    }
    for (size_t k = at + 1; k < items.size() && rights < most && items[k].Word; ++k) {
        right[rights] = readingOf(k);
        if (right[rights].empty()) break;
        ++rights;
    }
    // Way k > 1 is reading k - 1.
    return uint32_t(1 + readingByNeighbours(wordLexicon(), w.Spellings, readingOf(at - 1), readingOf(at + 1),
                                            readingOf(at - 2),
                                            clauseWords{std::span(left, lefts), std::span(right, rights)}));
}

// One text's words: each distinct word once (its bytes in Arena, with the output of its
// default way after them, so that most words are one hash, two reads and a 16-byte copy),
// and the words in the order they stand.
struct blockWords {
    static constexpr size_t pad = 16;   // the arena's tail, so that a short output is one 16-byte copy
    struct entry {
        uint64_t At = 0;   // the word's first byte in Arena; its default output follows it
        uint32_t WordLength = 0, OutputLength = 0;
        uint32_t FirstCount = 0;   // its ways' counts in Counts
        wordTraits Traits;         // Word's, kept here to spare a read of the shared word
        const writtenWord* Word = nullptr;
    };
    struct token {
        uint32_t Gap : 31;      // the bytes between the word before (or the start) and this one
        uint32_t NewLine : 1;   // a line ends among them
        uint32_t Entry;
    };
    std::vector<uint64_t> Slots;   // the hash's high half and the entry's index plus one; 0 for none
    std::vector<entry> Entries;
    std::vector<token> Tokens;
    std::string Arena;

    // The table starts small, as a text holds far fewer distinct words than words, and a
    // table that stays in the cache is what makes a word met again cheap.
    explicit blockWords(size_t textSize) {
        Slots.assign(size_t{1} << 12, 0);
        Tokens.reserve(textSize / 6);
    }
    static uint64_t hashOf(std::string_view s) {
        uint64_t h = 0xcbf29ce484222325ull;   // FNV-1a
        for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        return h ^ (h >> 29);   // the high bits into the low ones that pick the slot
    }
    std::string_view wordOf(const entry& e) const { return std::string_view(Arena).substr(e.At, e.WordLength); }
    uint64_t End = 0;   // of the last word added
    void add(uint64_t begin, std::string_view word, bool newLine) {
        const uint32_t gap = uint32_t(begin - End);
        End = begin + word.size();
        const uint64_t h = hashOf(word);
        const uint64_t tag = h & 0xFFFFFFFF00000000ull;
        size_t mask = Slots.size() - 1;
        size_t k = h & mask;
        for (;; k = (k + 1) & mask) {
            const uint64_t slot = Slots[k];
            if (slot == 0) break;
            if ((slot & 0xFFFFFFFF00000000ull) == tag) {
                const uint32_t index = uint32_t(slot) - 1;
                const entry& e = Entries[index];
                if (e.WordLength == word.size() && std::memcmp(Arena.data() + e.At, word.data(), word.size()) == 0) {
                    Tokens.push_back({gap, newLine, index});
                    return;
                }
            }
        }
        if (2 * (Entries.size() + 1) > Slots.size()) {
            grow();
            mask = Slots.size() - 1;
            k = h & mask;
            while (Slots[k] != 0) k = (k + 1) & mask;
        }
        Entries.push_back({Arena.size(), uint32_t(word.size()), 0, 0, {}, nullptr});
        Arena.append(word);
        Slots[k] = tag | (Entries.size());
        Tokens.push_back({gap, newLine, uint32_t(Entries.size() - 1)});
    }
    void grow() {
        std::vector<uint64_t> old(Slots.size() * 2, 0);
        old.swap(Slots);
        const size_t mask = Slots.size() - 1;
        for (const uint64_t slot : old) {
            if (slot == 0) continue;
            const entry& e = Entries[uint32_t(slot) - 1];
            size_t k = hashOf(wordOf(e)) & mask;
            while (Slots[k] != 0) k = (k + 1) & mask;
            Slots[k] = slot;
        }
    }
    // The words are known: the arena takes each default output after its word.
    void attach(const std::vector<std::shared_ptr<writtenSlot>>& words, std::vector<int64_t>& counts) {
        std::string arena;
        arena.reserve(Arena.size() * 3 + pad);
        for (size_t k = 0; k < Entries.size(); ++k) {
            entry& e = Entries[k];
            const std::string_view word = wordOf(e);
            e.Word = &words[k]->Word;
            e.Traits = e.Word->Traits;
            const std::string& output = (e.Word->Traits.Default ? e.Word->Read : e.Word->Latin).Output;
            e.FirstCount = uint32_t(counts.size());
            counts.resize(counts.size() + 2);
            e.At = arena.size();
            arena.append(word);
            arena.append(output);
            e.OutputLength = uint32_t(output.size());
        }
        arena.append(pad, '\0');
        Arena = std::move(arena);
    }
    void putDefault(textBuffer& out, const entry& e) const {
        const char* p = Arena.data() + e.At + e.WordLength;
        if (e.OutputLength <= pad) {
            out.ensure(pad);
            std::memcpy(out.Data + out.Used, p, pad);
            out.Used += e.OutputLength;
        } else {
            out.put(p, e.OutputLength);
        }
    }
};

// White space and signs between words, copied with a byte that begins no valid sequence
// as U+FFFD; returns the characters it holds.
int64_t putBetween(textBuffer& out, std::string_view gap) {
    bool ascii = true;
    for (const char ch : gap) ascii &= static_cast<unsigned char>(ch) < 0x80;
    out.ensure(gap.size() * 3);
    if (ascii) {
        out.put(gap);
        return int64_t(gap.size());
    }
    if (isValidUtf8(gap))
        out.put(gap);
    else
        out.put(validUtf8(gap));
    return int64_t(countCodePoints(gap));
}

// Whether the signs between two words leave them in one sentence: no line end and no sign
// that ends a sentence or opens or closes a quotation or an aside.
bool joins(std::string_view gap) { return gap.find_first_of("\n\r.!?;:()[]{}\"\xC2\xAB\xBB") == std::string_view::npos; }


// Whether the word at begin is a printf format's letters: right after a per cent sign (%s,
// %pB), or after its argument's number, flags, width and precision (%1$s, %-10s, %.*s,
// %08lx, %#<PRIx64>) where the word is short or one of gettext's PRI macros, and the sign is
// no number's (50 %-ную).
bool followsFormatSign(std::string_view text, size_t begin) {
    // (called for most words: a space before one says no at once)
    const auto inFormat = [](char c) {
        return isDigitByte(c) || c == '$' || c == '.' || c == '*' || c == '-' || c == '+' || c == '#' || c == '\'' ||
               c == '<';
    };
    if (begin == 0) return false;
    if (text[begin - 1] == '%') return true;
    size_t sign = begin;
    while (sign > 0 && begin - sign < 16 && inFormat(text[sign - 1])) --sign;
    if (sign == begin || sign == 0 || text[sign - 1] != '%') return false;
    if (sign > 1 && (isDigitByte(text[sign - 2]) || text[sign - 2] == '%')) return false;
    // the argument's number, flags, width, precision and a macro's bracket, in that order
    size_t i = sign;
    while (i < begin && isDigitByte(text[i])) ++i;
    i = i < begin && i > sign && text[i] == '$' ? i + 1 : sign;
    while (i < begin && std::strchr("-+#0'", text[i])) ++i;
    const auto count = [&] {
        if (i < begin && text[i] == '*') {
            ++i;
            return;
        }
        while (i < begin && isDigitByte(text[i])) ++i;
    };
    count();
    if (i < begin && text[i] == '.') {
        ++i;
        count();
    }
    const bool macro = i < begin && text[i] == '<';
    if (macro) ++i;
    if (i != begin) return false;
    size_t letters = begin;
    while (letters < text.size() && isAsciiLetterByte(static_cast<unsigned char>(text[letters]))) ++letters;
    return macro ? text.substr(begin, 3) == "PRI" : letters - begin <= 3;
}

// What a piece of a name's letters is: code's where it has no reading, or none that a
// dictionary knows and English's letters or word list fit it or it is in capitals (max, sum,
// RDONLY, utf, ATF), or a letter that is no Russian word (dev_t); a Russian word where the
// dictionary knows it and English does not, or Russian letters fit it clearly better
// (otchet, za, Zhmyrkina); either otherwise (info, dma).
pieceKind kindOfPiece(const wordReader& r, std::string_view piece) {
    const std::shared_ptr<const wordAnalysis> a = analyzeWord(r, lowerText(piece));
    if (!a->Readable) return pieceKind::code;
    if (piece.size() == 1) {
        const wordReading& reading = a->Readings.empty() ? a->Model : a->Readings[0];
        return isOneLetterWord(reading.Spelling) ? pieceKind::russian : pieceKind::code;
    }
    const bool english = a->English || a->EnglishName;
    if (!a->InDictionary && (english || a->EnglishCost < a->RussianCost || caseOf(piece).AllUpper)) return pieceKind::code;
    if (a->InDictionary ? !english : a->RussianCost + foreignMargin < a->EnglishCost) return pieceKind::russian;
    return pieceKind::either;
}

// Whether a piece of a name's letters is a Russian word all the same: one of five letters or
// more that the dictionary knows and English does not (a placeholder half translated,
// manpath_elementa; not dev, str or status).
bool isRussianPiece(const wordReader& r, std::string_view piece) {
    if (piece.size() < 5) return false;
    const std::shared_ptr<const wordAnalysis> a = analyzeWord(r, lowerText(piece));
    return a->InDictionary && !a->English && !a->EnglishName;
}

// Whether the word text[begin, end) is a piece of a program's identifier joined by
// underscores or digits (max_len, O_RDONLY, sha256sum); asked only where one stands beside it.
bool inIdentifier(const wordReader& r, std::string_view text, size_t begin, size_t end) {
    const auto joiner = [&](size_t k) { return text[k] == '_' || text[k] == '-' || isDigitByte(text[k]); };
    if (!(begin > 0 && joiner(begin - 1)) && !(end < text.size() && joiner(end))) return false;
    return isIdentifier(text, nameAround(text, begin, end), [&](std::string_view piece) { return kindOfPiece(r, piece); }) &&
           !isRussianPiece(r, text.substr(begin, end - begin));
}

// Whether the word text[begin, end) is syntax that stays as written, whatever the words
// around it: a format's letters (%s), a file's extension (otchet.odt), a function's or a
// manual page's name (mkdir(), len(x), ls(1)), a piece of an identifier (max_len,
// sha256sum(1)). It makes no word beside it Latin.
bool isSyntaxWord(const wordReader& r, std::string_view text, size_t begin, size_t end) {
    return followsFormatSign(text, begin) || isFileExtension(text, begin, end) || endsCodeName(text, end) ||
           opensCall(text, end) || inIdentifier(r, text, begin, end);
}

// The lists a line's judgement needs, kept from line to line.
struct lineScratch {
    std::vector<uint8_t> JoinedBefore, SureLatin;
    std::vector<uint8_t> Syntax;          // the words that are syntax (isSyntaxWord) or a tag's name
    std::vector<size_t> Turned;           // words a rule turns all at once
    std::vector<std::string_view> Gaps;   // what stands before each word, on the line
    std::vector<neighbourItem> Items;      // the line's words and marks in order
    std::vector<size_t> ItemOf;            // each word's place among them
    // The closing tags (</b>) from the line's first tag name on, by name: where the last one
    // begins; and where the line ends. Found once a line, so that a line of many tags is read
    // once, not once for each tag. LineEnd is npos until then.
    std::unordered_map<std::string_view, size_t> LastClosingTag;
    size_t LineEnd = std::string_view::npos;
    std::vector<uint8_t> QueuedNow, QueuedNext;   // the words to settle again
    std::vector<size_t> Now, Next;
};

// Fills the scratch's closing tags of the line from `from` on.
void findClosingTags(std::string_view text, size_t from, lineScratch& scratch) {
    scratch.LineEnd = std::min(text.find('\n', from), text.size());
    scratch.LastClosingTag.clear();
    const std::string_view line = text.substr(0, scratch.LineEnd);
    size_t close = from;   // the first '>' at or after the name being read
    for (size_t p = line.find("</", from); p != std::string_view::npos; p = line.find("</", p + 1)) {
        if (close < p + 2) close = line.find('>', p + 2);
        if (close == std::string_view::npos) break;
        if (close > p + 2) scratch.LastClosingTag[line.substr(p + 2, close - p - 2)] = p;
    }
}

// The words of a line and the marks between them; tokens from the line's first on, count of them
// on the line, at: where the first one's gap starts in text.
void lineItems(std::string_view text, size_t at, std::span<const blockWords::token> tokens, size_t count,
               const blockWords& words, lineScratch& scratch) {
    std::vector<neighbourItem>& items = scratch.Items;
    items.clear();
    scratch.ItemOf.clear();
    // An initial's point ends no sentence.
    const auto initial = [&] { return !items.empty() && items.back().Word && firstReading(items.back().Word).size() == 2; };
    for (size_t t = 0; t < count; ++t) {
        const uint32_t gapLength = tokens[t].Gap;
        if (gapLength != 1 || text[at] != ' ') {   // a single space, the most common gap, holds no mark
            std::string_view gap(text.data() + at, gapLength);
            if (t == 0) gap.remove_prefix(std::min(gap.size(), gap.find_last_of('\n') + 1));   // npos + 1 is 0
            const std::string_view mark = punctuationMark(gap);
            if (!mark.empty() && !(mark == "." && initial())) items.push_back({nullptr, mark});
        }
        scratch.ItemOf.push_back(items.size());
        const blockWords::entry& e = words.Entries[tokens[t].Entry];
        items.push_back({e.Word, {}});
        at += gapLength + e.WordLength;
    }
    std::string_view tail = count < tokens.size() ? text.substr(at, tokens[count].Gap) : text.substr(at);
    tail = tail.substr(0, tail.find('\n'));
    const std::string_view mark = punctuationMark(tail);
    if (!mark.empty() && !(mark == "." && initial())) items.push_back({nullptr, mark});
}

// Whether the gap before a word ends a sentence: its last sign before white space, and any
// opening quotation mark or dash after it, is . ! ? or …
bool endsSentence(std::string_view gap) {
    size_t end = gap.size();
    const auto drop = [&](std::string_view sign) {
        if (!gap.substr(0, end).ends_with(sign)) return false;
        end -= sign.size();
        return true;
    };
    while (drop("\"") || drop("«") || drop("„") || drop("“") || drop("-") || drop("—") || drop("(")) {}
    const size_t signs = end;
    while (drop(" ") || drop("\t")) {}
    if (end == signs) return false;
    return drop(".") || drop("!") || drop("?") || drop("…");
}

// Whether a gap between two words is white space, with commas or not, or underscores, as
// file names space their words (otchet_za_mart).
bool spacedGap(std::string_view gap) {
    if (!gap.empty() && gap.find_first_not_of('_') == std::string_view::npos) return true;
    return gap.find_first_not_of(" \t,") == std::string_view::npos && gap.find_first_of(" \t") != std::string_view::npos;
}

// Whether a gap joins two words with signs and no white space (plug-in, rock'n'roll); not
// underscores or a number between them (mart_2024.docx).
bool gluedGap(std::string_view gap) {
    return !gap.empty() && gap.find_first_of(" \t\r\n0123456789") == std::string_view::npos && !spacedGap(gap);
}

// Whether a number follows the word that ends at end, after one space or more (Windows 95).
bool numberFollows(std::string_view text, size_t end) {
    size_t past = end;
    while (past < text.size() && text[past] == ' ') ++past;
    return past > end && past < text.size() && isDigitByte(text[past]);
}

// A numeral's endings after its digits and a hyphen: 1-й, 2-я, 60-е, 90-х, 5-го, 18-ти.
constexpr std::string_view numeralEndings[] = {"й",  "я",  "е",  "ю",  "х",  "м",  "ми", "го", "му", "ти", "ть",
                                               "ой", "ый", "ий", "ая", "ое", "ые", "ых", "ым", "ом", "ем", "ей"};

// The way of a small word after a digit and a hyphen that reads as a numeral's ending, if one
// does; way otherwise.
uint32_t numeralEndingWay(const writtenWord& w, uint32_t way) {
    const auto isEnding = [](std::string_view s) {
        return std::find(std::begin(numeralEndings), std::end(numeralEndings), s) != std::end(numeralEndings);
    };
    if (way > 1 ? isEnding(w.Spellings[way - 1]) : way == 1 && isEnding(w.Read.Output)) return way;
    for (size_t k = 0; k < w.Spellings.size(); ++k)
        if (isEnding(w.Spellings[k])) return uint32_t(k + 1);
    return w.Traits.Default == 0 && isEnding(w.Read.Output) ? 1 : way;
}

constexpr std::string_view diskWord[] = {"диск"};
constexpr std::string_view centuryWords[] = {"век", "века", "веке", "веку", "веком", "веков", "векам", "веками", "веках"};
// The particles that a hyphen joins to a word (Windows-то, Linux-ка).
constexpr std::string_view hyphenParticles[] = {"то", "ка", "де", "таки", "либо", "нибудь", "кое"};

// Whether the line is a quotation's signature: it begins with "--" or a dash.
bool isSignature(std::string_view lineStart) {
    const size_t first = lineStart.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    const size_t last = lineStart.find_last_not_of(" \t");
    const std::string_view mark = lineStart.substr(first, last + 1 - first);
    return mark == "--" || mark == "—";
}

// A signature's names are written in one alphabet (-- Гектор Берлиоз, -- George Burns): where
// some came out Latin and some Russian, the letters of them all decide. Read as Russian, the
// Latin ones that have a reading take it; kept Latin, the Russian ones whose reading is no
// dictionary entry (Трипп, Георге) stay as written. A name in Latin letters that no reading
// makes Russian (Watson, in a scheme with no w) can only have been written so, and so was the
// signature. gaps[0] is what stands before the first word on its line.
void oneAlphabetForASignature(std::span<const std::string_view> gaps, std::span<const blockWords::token> line,
                              const blockWords& words, std::vector<uint32_t>& ways) {
    const size_t n = line.size();
    if (n == 0 || !isSignature(gaps[0])) return;
    const auto traitsOf = [&](size_t t) -> const wordTraits& { return words.Entries[line[t].Entry].Traits; };
    const auto isName = [&](size_t t) { return traitsOf(t).Title && !traitsOf(t).OneLetter; };
    bool latin = false, russian = false, unreadable = false;
    double englishLean = 0;
    for (size_t t = 0; t < n; ++t) {
        if (!isName(t)) continue;
        if (!traitsOf(t).Readable) {
            const std::string& written = words.Entries[line[t].Entry].Word->Latin.Output;
            unreadable |= std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            continue;
        }
        (ways[t] == 0 ? latin : russian) = true;
        englishLean += traitsOf(t).EnglishLean;
    }
    if (!russian || !(latin || unreadable)) return;
    const bool asRussian = !unreadable && englishLean < signatureMargin;
    for (size_t t = 0; t < n; ++t) {
        if (!isName(t) || !traitsOf(t).Readable) continue;
        if (asRussian && ways[t] == 0) ways[t] = 1;
        if (!asRussian && ways[t] != 0 && !traitsOf(t).Entry) ways[t] = 0;
    }
}

// A full name on a line reads as one (fullnames.h): each of its words by the name list of
// its role (Жмыркин Семён Петрович, ИВАНОВА МАРИЯ, ВОРОБЬЕВ/АНДРЕЙ MR), or, for a surname or a
// patronymic no list holds, by a reading with the role's ending. Its words are capitalised
// alike and parted by a space or, as an airline writes a name, by a slash. Starting at offset
// at of text.
void readFullNames(std::string_view text, size_t at, std::span<const blockWords::token> line, const blockWords& words,
                   std::vector<uint32_t>& ways) {
    const size_t n = line.size();
    const auto mayBeName = [&](size_t t) {
        const wordTraits& k = words.Entries[line[t].Entry].Traits;
        return k.Readable && !k.OneLetter && (k.Title || k.AllUpper);
    };
    size_t pairs = 0;   // most lines have no two capitalised words side by side: done at once
    for (size_t t = 1; t < n && !pairs; ++t) pairs += mayBeName(t - 1) && mayBeName(t);
    if (!pairs) return;
    std::vector<nameFit> fits(n);
    std::vector<bool> capitalised(n), upper(n), joined(n), slashed(n);   // joined, slashed: to the word before
    for (size_t t = 0; t < n; ++t) {
        const blockWords::entry& e = words.Entries[line[t].Entry];
        const std::string_view gap = text.substr(at, line[t].Gap);
        joined[t] = t > 0 && (gap == " " || gap == "/");
        slashed[t] = t > 0 && gap == "/";
        at += line[t].Gap + e.WordLength;
        capitalised[t] = mayBeName(t);
        upper[t] = e.Traits.AllUpper;
        if (!capitalised[t]) continue;
        const wordAnalysis& a = *e.Word->Analysis;
        const std::string_view alone = (a.Readings.empty() ? a.Model : a.Readings[0]).Spelling;
        for (const wordAnalysis::nameReading& x : a.Names) {
            const size_t gender = size_t(x.Kind) % 2, role = size_t(x.Kind) / 2;
            fits[t].Listed[gender][role] = true;
            fits[t].OwnListed[gender][role] = isListedName(wordLexicon(), x.Kind, alone);
        }
        const auto byEnding = [&](const wordReading& r) {
            for (int g = 0; g < 2; ++g) {
                fits[t].ByEnding[g][size_t(nameRole::surname)] |= endsAsSurname(r.Spelling, g);
                fits[t].ByEnding[g][size_t(nameRole::patronymic)] |= endsAsPatronymic(r.Spelling, g);
            }
        };
        if (a.Readings.empty()) byEnding(a.Model);
        for (const wordReading& r : a.Readings) byEnding(r);
    }
    for (size_t t = 0; t < n;) {
        size_t length = 0;
        while (t + length < n && length < 3 && capitalised[t + length] && upper[t + length] == upper[t] &&
               (length == 0 || joined[t + length]))
            ++length;
        const std::optional<fullName> name = length >= 2 ? fullNameAt(std::span(fits).subspan(t, length), slashed[t + 1]) : std::nullopt;
        if (!name) {
            ++t;
            continue;
        }
        for (size_t k = 0; k < name->Length; ++k) {
            const wordAnalysis& a = *words.Entries[line[t + k].Entry].Word->Analysis;
            const size_t role = size_t(name->Roles[k]);
            const nameKind kind = nameKind(role * 2 + size_t(name->Gender));
            // The list's reading, unless the word's own is listed too and differs by more than ё
            // (Шан Ян stay so, though the lists hold Шань and Янь as well).
            const uint32_t own = std::max(ways[t + k], 1u);
            const wordReading* ownReading = own >= nameWays ? &a.Names[own - nameWays].Reading
                                            : a.Readings.empty() ? &a.Model : &a.Readings[std::min<size_t>(own, a.Readings.size()) - 1];
            uint32_t way = 0;
            for (size_t i = 0; i < a.Names.size() && !way; ++i)
                if (a.Names[i].Kind == kind) way = nameWays + uint32_t(i);
            if (way && isListedName(wordLexicon(), kind, ownReading->Spelling) &&
                withoutYo(ownReading->Spelling) != withoutYo(a.Names[way - nameWays].Reading.Spelling))
                way = own;
            const auto fitsRole = [&](const wordReading& r) {
                return name->Roles[k] == nameRole::surname ? endsAsSurname(r.Spelling, name->Gender)
                                                           : endsAsPatronymic(r.Spelling, name->Gender);
            };
            if (!way && a.Readings.empty()) way = 1;
            for (size_t i = 0; i < a.Readings.size() && !way; ++i)
                if (fitsRole(a.Readings[i])) way = uint32_t(i + 1);
            ways[t + k] = way ? way : std::max(ways[t + k], 1u);   // no part of a name stays Latin
        }
        t += name->Length;
    }
}

// The words of a line that stay Latin for the foreign words around them, starting at
// offset at of text: an English word read as Russian beside a Latin word, where the word on
// its other side is no sure Russian one (GNU and Emacs; Press any key to exit); a Roman
// numeral after a word of its sentence (Pyotr I); and a word followed by a digit with no
// space (F1, Win95) or a numeral after one (3D). Some go back to Russian amid Russian words.
void foreignAmongForeign(const wordReader& r, std::string_view text, size_t at, std::span<const blockWords::token> line,
                         const blockWords& words, std::vector<uint32_t>& ways, lineScratch& scratch) {
    const bool informal = r.Informal;
    const size_t n = line.size();
    std::vector<uint8_t>& joinedBefore = scratch.JoinedBefore;   // the word before is in the same sentence
    std::vector<std::string_view>& gaps = scratch.Gaps;
    // Latin for a sure reason, or made so here (sure), and English besides (english).
    constexpr uint8_t sure = 1, english = 2;
    std::vector<uint8_t>& sureLatin = scratch.SureLatin;
    joinedBefore.assign(n, 0);
    gaps.assign(n, {});
    scratch.LineEnd = std::string_view::npos;
    sureLatin.assign(n, 0);
    // Syntax stays as written: no rule below turns it Russian for the words around it.
    std::vector<uint8_t>& syntax = scratch.Syntax;
    syntax.assign(n, 0);
    const auto traitsOf = [&](size_t t) -> const wordTraits& { return words.Entries[line[t].Entry].Traits; };
    // Whether word u reads as Russian as one of the words, or one beginning so.
    const auto readsAs = [&](size_t u, std::span<const std::string_view> readings, bool prefix) {
        const std::string_view reading = firstReading(words.Entries[line[u].Entry].Word);
        if (reading.empty()) return false;
        for (const std::string_view r : readings)
            if (prefix ? reading.starts_with(r) : reading == r) return true;
        return false;
    };
    for (size_t t = 0; t < n; ++t) {
        const blockWords::token& k = line[t];
        std::string_view gap = text.substr(at, k.Gap);
        // Before the line's first word, only what follows the line break: a block may begin there.
        if (t == 0 && k.NewLine) gap.remove_prefix(gap.find_last_of("\r\n") + 1);
        const blockWords::entry& e = words.Entries[k.Entry];
        const size_t begin = at + k.Gap, end = begin + e.WordLength;
        joinedBefore[t] = t > 0 && joins(gap);
        gaps[t] = gap;
        at = end;
        const wordTraits& w = e.Traits;
        if (ways[t] == 0) {
            sureLatin[t] = w.SureLatin || w.Default != 0 ? (w.English ? english : sure) : 0;
            syntax[t] = isSyntaxWord(r, text, begin, end);
            continue;
        }
        const bool digitAfter = (end < text.size() && isDigitByte(text[end])) ||
                                (end + 1 < text.size() && text[end] == '\'' && isDigitByte(text[end + 1]));
        const bool digitBefore = begin > 0 && isDigitByte(text[begin - 1]);
        if (digitAfter && (w.Weak || w.Unknown || w.Numeral || w.AllUpper || w.OneLetter)) ways[t] = 0;
        if (digitBefore && (w.AllUpper || (w.Title && w.OneLetter))) ways[t] = 0;
        // A word joined to a dollar sign (M$, $HOME), and syntax: a format's letters, a file's
        // extension, a function's name (%s, otchet.odt, mkdir()). Those and a tag's name below
        // are no English words for the words beside them (Есть %i, отчет.odt).
        bool formatOrTag = isSyntaxWord(r, text, begin, end);
        if ((end < text.size() && text[end] == '$') || (begin > 0 && text[begin - 1] == '$') || formatOrTag)
            ways[t] = 0;
        // A program's name that no dictionary knows, before its executable's extension (rar.exe).
        if (w.Unknown && namesProgram(text, end)) ways[t] = 0;
        // A markup tag's name: a closing tag's (</b>), an empty one's (<br/>), and an opening
        // one's where its closing tag follows on the line (<b>…</b>); not a word in angle
        // brackets alone, which may be a placeholder (<каталог>, <в>).
        if (begin > 0 && (text[begin - 1] == '<' || text[begin - 1] == '/')) {
            const bool closing = begin > 1 && text[begin - 1] == '/' && text[begin - 2] == '<';
            const std::string_view rest = text.substr(end);
            const auto closedLater = [&] {
                if (scratch.LineEnd == std::string_view::npos) findClosingTags(text, end, scratch);
                const auto it = scratch.LastClosingTag.find(text.substr(begin, end - begin));
                return it != scratch.LastClosingTag.end() && it->second >= end;
            };
            if ((closing && rest.starts_with('>')) || (text[begin - 1] == '<' && rest.starts_with("/>")) ||
                (text[begin - 1] == '<' && rest.starts_with('>') && closedLater())) {
                ways[t] = 0;
                formatOrTag = true;
            }
        }
        // A version's letter after a number and a dot (3.x), where no Russian word would stand.
        if (w.OneLetter && !w.Title && !w.RussianLetter && begin > 1 && text[begin - 1] == '.' &&
            isDigitByte(text[begin - 2]))
            ways[t] = 0;
        // A letter in a formula (E = mc), and N before a number, as the sign № is typed.
        std::string_view after = text.substr(end, std::min<size_t>(3, text.size() - end));
        after = after.substr(0, after.find_first_of("\r\n"));   // the line's own, as a block ends after it
        // (a formula's gap is a sign between spaces, not a run kept whole: --prefix=/usr i)
        const bool formulaGap = gap.size() <= 3 && gap.find('=') != std::string_view::npos;
        if (w.OneLetter && (formulaGap || after.find('=') != std::string_view::npos))
            ways[t] = 0;
        if (w.OneLetter && text[begin] == 'N' && after.size() >= 2 && after[0] == ' ' && isDigitByte(after[1]))
            ways[t] = 0;
        // A small letter standing alone that is no Russian word (n, y, e): not an abbreviation
        // (g.), a unit after a number (5 g), an ending after a hyphen (60-e) or a piece of a
        // word with an apostrophe.
        const auto apart = [](char ch) { return !std::strchr("-'./#`", ch); };
        size_t spaces = begin;
        while (spaces > 0 && text[spaces - 1] == ' ') --spaces;
        const bool afterNumber = spaces < begin && spaces > 0 && isDigitByte(text[spaces - 1]);   // 5 g, a unit
        if (w.OneLetter && !w.Title && !w.RussianLetter && !afterNumber && (begin == 0 || apart(text[begin - 1])) &&
            (after.empty() || apart(after[0])))
            ways[t] = 0;
        // A drive's letter after a disk (диск C:, на диске D:).
        if (w.OneLetter && !after.empty() && after[0] == ':' && t > 0 && readsAs(t - 1, diskWord, true)) ways[t] = 0;
        // A Roman numeral before a century: I век, X веке (not V or C, Russian's в and с).
        if (w.Numeral && e.WordLength == 1 && !std::strchr("VC", text[begin]) && t + 1 < n &&
            spacedGap(text.substr(end, line[t + 1].Gap)) && readsAs(t + 1, centuryWords, false))
            ways[t] = 0;
        // Capitals paired by a slash (Y/N, I/O), and a yes-or-no prompt's letters (y/N, Y/n).
        // Small ones are Russian's short forms (к/ф, б/у), as mixed ones may be (Д/н).
        const auto yesOrNo = [&] {
            const char a = char(std::tolower(static_cast<unsigned char>(text[begin - 2])));
            const char b = char(std::tolower(static_cast<unsigned char>(text[begin])));
            return a == 'y' && b == 'n';
        };
        if (w.OneLetter && t > 0 && gap == "/" && traitsOf(t - 1).OneLetter &&
            ((w.Title && traitsOf(t - 1).Title) || ((w.Title || traitsOf(t - 1).Title) && yesOrNo()))) {
            ways[t] = ways[t - 1] = 0;
            sureLatin[t - 1] = sure;
        }
        const wordTraits* before = joinedBefore[t] ? &traitsOf(t - 1) : nullptr;
        // A name with a number after it is a product's (Windows 95, Pentium 4).
        if (informal && w.RareName && (before || numberFollows(text, end))) ways[t] = 0;
        const bool spacesBefore = gap.find_first_not_of(" \t") == std::string_view::npos;
        if (w.Numeral && (e.WordLength > 1 || std::strchr("IVX", text[begin])) && before && spacesBefore &&
            !before->OneLetter && !before->AllUpper && (end >= text.size() || text[end] != '.'))
            ways[t] = 0;
        sureLatin[t] = ways[t] == 0 && !formatOrTag ? sure : 0;
        syntax[t] = formatOrTag;
    }
    const auto sureRussian = [&](size_t t) { return ways[t] != 0 && !traitsOf(t).Weak; };
    // A short word in capitals beside a longer one read as Russian is a heading's word, not an
    // acronym (ПРОИЗВОДНЫЙ ФАЙЛ), unless a Latin word stands on its other side; so is a word
    // in capitals Latin by its letters beside a dictionary's word (ТАЙСКИЙ СИМВОЛ ФОНГМАН),
    // not beside another that no dictionary knows (ENOMEM ENOENT).
    for (size_t t = 0; t < n; ++t) {
        if (ways[t] != 0 || syntax[t] || !(traitsOf(t).ShortCapitals || traitsOf(t).CapitalsByLetters)) continue;
        const bool byLetters = traitsOf(t).CapitalsByLetters;
        const auto russianCapitals = [&](size_t u) {
            const wordTraits& x = traitsOf(u);
            return sureRussian(u) && x.AllUpper && !x.OneLetter && !x.ShortCapitals && !(byLetters && x.Unknown);
        };
        const bool hasBefore = t > 0 && joinedBefore[t] && spacedGap(gaps[t]);
        const bool hasAfter = t + 1 < n && joinedBefore[t + 1] && spacedGap(gaps[t + 1]);
        const bool latinBeside = (hasBefore && sureLatin[t - 1] && !traitsOf(t - 1).ShortCapitals) ||
                                 (hasAfter && sureLatin[t + 1] && !traitsOf(t + 1).ShortCapitals);
        if (!latinBeside && ((hasBefore && russianCapitals(t - 1)) || (hasAfter && russianCapitals(t + 1)))) {
            ways[t] = 1;
            sureLatin[t] = 0;
        }
    }
    // An English word whose Russian reading was never seen is Russian's amid Russian words of
    // its sentence (modem, atlas): a small one beside such a word, one written as a name
    // before one; never beside a Latin word (Ctrl Alt Del) or joined to a word by a sign
    // (plug'n'play). Beside a name, a name counts though no dictionary knows it (Semen Zhmyrkin).
    for (size_t t = 0; t < n; ++t) {
        const wordTraits& w = traitsOf(t);
        if (ways[t] != 0 || syntax[t] || !w.Unseen) continue;
        const auto russian = [&](size_t u) {
            const wordTraits& x = traitsOf(u);
            return sureRussian(u) && (!x.Unknown || (x.Title && w.Title)) && !x.OneLetter;
        };
        const bool hasBefore = joinedBefore[t], hasAfter = t + 1 < n && joinedBefore[t + 1];
        // (syntax beside it is no Latin word: a file's extension, otchet za mart.odt)
        const bool latinBefore = hasBefore && sureLatin[t - 1] && !syntax[t - 1];
        const bool latinAfter = hasAfter && sureLatin[t + 1] && !syntax[t + 1];
        const bool before = hasBefore && spacedGap(gaps[t]) && russian(t - 1);
        const bool after = hasAfter && spacedGap(gaps[t + 1]) && russian(t + 1);
        const bool glued = (t > 0 && gluedGap(gaps[t]) && !syntax[t - 1]) || (t + 1 < n && gluedGap(gaps[t + 1]) && !syntax[t + 1]);
        if (!glued && !latinBefore && !latinAfter && (after || (before && !w.Title))) {
            ways[t] = 1;
            sureLatin[t] = 0;
        }
    }
    // A name Latin only by its letters is a Russian spelling of a foreign one (Лоуренс,
    // Бодлер) beside a Russian word of its line, or alone on the line; never beside a Latin
    // word. Turned all at once, so that two such names side by side keep each other Latin.
    std::vector<size_t>& turned = scratch.Turned;
    turned.clear();
    for (size_t t = 0; t < n; ++t) {
        const wordTraits& w = traitsOf(t);
        // Latin by default for no sure reason: foreign by its letters alone (see SureLatin)
        if (ways[t] != 0 || syntax[t] || sureLatin[t] || w.Default != 0 || w.SureLatin || !w.Title) continue;
        const bool latinBeside = (t > 0 && ways[t - 1] == 0) || (t + 1 < n && ways[t + 1] == 0);
        const bool russianBeside = (t > 0 && sureRussian(t - 1)) || (t + 1 < n && sureRussian(t + 1));
        if (!latinBeside && (russianBeside || n == 1)) turned.push_back(t);
    }
    for (const size_t t : turned) ways[t] = 1;
    oneAlphabetForASignature(gaps, line, words, ways);
    // An initial between two Latin names is theirs (Sydney J. Harris).
    const auto latinName = [&](size_t u) { return ways[u] == 0 && traitsOf(u).Title && !traitsOf(u).OneLetter; };
    for (size_t t = 1; t + 1 < n; ++t)
        if (ways[t] != 0 && traitsOf(t).OneLetter && traitsOf(t).Title && gaps[t + 1].starts_with('.') &&
            latinName(t - 1) && latinName(t + 1))
            ways[t] = 0;
    // The rules below settle each word by the words up to two away from it, until none
    // changes. A word is looked at again only where it or one of those has changed since:
    // passes over the whole line would give the same words, but a change that travels back
    // from the line's end a word a pass would take time in the square of the line's length.
    const auto settle = [&](size_t t) {
        const wordTraits& w = traitsOf(t);
        // A letter hyphened to a Latin word (ME-E-E, CTRL-X, e-mail), or between two by
        // apostrophes (rock'n'roll, plug'n'play with plug read as плуг); not a Russian
        // ending after one (Windows'e).
        const auto englishOrWeak = [&](size_t u) { return sureLatin[u] >= english || (ways[u] != 0 && traitsOf(u).Weak); };
        const bool hyphenedBefore = t + 1 < n && gaps[t + 1] == "-" && sureLatin[t + 1] >= english;
        const bool weakBefore = t > 0 && englishOrWeak(t - 1);
        if (ways[t] != 0 && w.OneLetter && !w.RussianLetter && (weakBefore || hyphenedBefore)) {
            const bool hyphened = hyphenedBefore || (gaps[t] == "-" && sureLatin[t - 1] >= english);
            const bool between = weakBefore && gaps[t] == "'" && t + 1 < n && gaps[t + 1] == "'" &&
                                 englishOrWeak(t + 1) && (sureLatin[t - 1] >= english || sureLatin[t + 1] >= english);
            if (hyphened || between) {
                ways[t] = 0;
                sureLatin[t] = english;
                return true;
            }
        }
        // A small word that no dictionary knows, hyphened after a small English word that
        // stays Latin, is its compound's (shadow-utils); a Russian suffix after capitals is
        // not (USB-shka).
        if (ways[t] != 0 && w.Unknown && !w.Title && !w.AllUpper && t > 0 && gaps[t] == "-" &&
            sureLatin[t - 1] >= english && !traitsOf(t - 1).Title && !traitsOf(t - 1).AllUpper) {
            ways[t] = 0;
            sureLatin[t] = english;
            return true;
        }
        // A small word that no dictionary knows, spaced between two English words of its
        // sentence, one of them Latin already, is English text's (the umask value; Run
        // umask to see); not a Russian word glued to one (Lo-кальная).
        if (ways[t] != 0 && w.Unknown && !w.Title && !w.AllUpper && t > 0 && t + 1 < n && joinedBefore[t] &&
            joinedBefore[t + 1] && spacedGap(gaps[t]) && spacedGap(gaps[t + 1]) && englishOrWeak(t - 1) &&
            englishOrWeak(t + 1) &&
            (sureLatin[t - 1] >= english || sureLatin[t + 1] >= english)) {
            ways[t] = 0;
            sureLatin[t] = english;
            return true;
        }
        // An English contraction's ending after an apostrophe, with the English word before
        // it (you've, Guru's, don't); a Russian ending there is none of these (Windows'е).
        if (t > 0 && gaps[t] == "'" && isContractionEnding(words.wordOf(words.Entries[line[t].Entry])) &&
            (sureLatin[t - 1] >= english || traitsOf(t - 1).Weak || traitsOf(t - 1).English) &&
            (ways[t] != 0 || ways[t - 1] != 0)) {
            ways[t] = ways[t - 1] = 0;
            sureLatin[t] = sureLatin[t - 1] = english;
            return true;
        }
        if (ways[t] == 0 || !(w.Weak || w.Article)) return false;
        const bool hasBefore = joinedBefore[t], hasAfter = t + 1 < n && joinedBefore[t + 1];
        // A, I and a go by English words only: beside a word that is Latin for another
        // reason (a name, a word typed with a Latin letter by mistake) they are Russian's.
        const uint8_t needed = w.Article ? english : sure;
        const bool latinBefore = hasBefore && sureLatin[t - 1] >= needed;
        const bool latinAfter = hasAfter && sureLatin[t + 1] >= needed;
        // A small a between this word and an English one is an article, no Russian "but"
        // (changing to a restricted shell).
        const auto article = [&](size_t u, size_t beyond, std::string_view gapBeyond) {
            const wordTraits& x = traitsOf(u);
            return x.Article && x.OneLetter && !x.Title && sureLatin[beyond] >= english &&
                   gapBeyond.find(',') == std::string_view::npos;
        };
        const bool sureBefore = hasBefore && sureRussian(t - 1) &&
                                !(t >= 2 && joinedBefore[t - 1] && article(t - 1, t - 2, gaps[t - 1]));
        const bool sureAfter = hasAfter && sureRussian(t + 1) &&
                               !(t + 2 < n && joinedBefore[t + 2] && article(t + 1, t + 2, gaps[t + 2]));
        // A small a is Russian's "but" unless English stands on both sides, and after a
        // comma it is always Russian's.
        const bool smallA = w.Article && w.OneLetter && !w.Title;
        const bool flips = smallA ? latinBefore && latinAfter && gaps[t].find(',') == std::string_view::npos
                                  : (latinBefore && !sureAfter) || (latinAfter && !sureBefore);
        // An English word hyphened to an English one that stays Latin is its compound's
        // (on-line, plug-in), unless it follows as a Russian particle (Windows-то).
        const bool hyphenedAfter = t > 0 && gaps[t] == "-" && sureLatin[t - 1] >= english &&
                                   !readsAs(t, hyphenParticles, false);
        if (flips || (!w.Article && (hyphenedBefore || hyphenedAfter))) {
            ways[t] = 0;
            sureLatin[t] = english;
            return true;
        }
        return false;
    };
    std::vector<uint8_t>& queuedNow = scratch.QueuedNow;
    std::vector<uint8_t>& queuedNext = scratch.QueuedNext;
    std::vector<size_t>& now = scratch.Now;     // heaps, the lowest first
    std::vector<size_t>& next = scratch.Next;
    queuedNow.assign(n, 0);
    queuedNext.assign(n, 0);
    now.clear();
    next.clear();
    // t changed, and the contraction rule changes t - 1 too: each word that reads one of
    // them is settled again, later in this pass or in the next.
    const auto changedAt = [&](size_t t, bool laterInThisPass) {
        for (size_t u = t >= 3 ? t - 3 : 0; u <= t + 2 && u < n; ++u) {
            if (u > t) {
                if (laterInThisPass && !queuedNow[u]) {
                    queuedNow[u] = 1;
                    now.push_back(u);
                    std::push_heap(now.begin(), now.end(), std::greater<>());
                }
            } else if (!queuedNext[u]) {
                queuedNext[u] = 1;
                next.push_back(u);
            }
        }
    };
    for (size_t t = 0; t < n; ++t)   // the first pass reads every word
        if (settle(t)) changedAt(t, false);
    while (!next.empty()) {
        now.swap(next);
        for (const size_t u : now) {
            queuedNext[u] = 0;
            queuedNow[u] = 1;
        }
        std::make_heap(now.begin(), now.end(), std::greater<>());
        while (!now.empty()) {
            std::pop_heap(now.begin(), now.end(), std::greater<>());
            const size_t t = now.back();
            now.pop_back();
            queuedNow[t] = 0;
            if (settle(t)) changedAt(t, true);
        }
    }
}

// How much of a run kept whole stays so: an option's value after = or [ is a word of the
// text where it reads as a Russian one (--config-file=fayl is --config-file=файл), and
// stays with the option otherwise (--color=auto, --mode=seo).
size_t keptLength(const wordReader& r, std::string_view run) {
    if (!run.starts_with('-') || run.find('@') != std::string_view::npos || run.find("://") != std::string_view::npos)
        return run.size();
    // A dash before a Russian word, as a line of dialogue begins (-Privet, kak dela?), is none.
    if (!run.starts_with("--")) {
        size_t end = 1;
        while (end < run.size() && isAsciiLetterByte(static_cast<unsigned char>(run[end]))) ++end;
        const std::string_view word = run.substr(1, end - 1);
        const wordCase c = caseOf(word);
        // (two letters only as a name, and no English word: -Ty and -Da, but not -Os or -la)
        if ((word.size() > 2 || (word.size() == 2 && c.Title)) && (c.Title || c.Lower)) {
            const std::shared_ptr<const wordAnalysis> a = analyzeWord(r, lowerText(word));
            if (a->InDictionary && ((c.Title && (word.size() > 2 || !a->English)) || (!a->English && !a->EnglishName)))
                return 0;
        }
    }
    size_t v = run.find_first_of("=[");
    if (v == std::string_view::npos) return run.size();
    while (v < run.size() && (run[v] == '=' || run[v] == '[')) ++v;
    size_t end = v;
    while (end < run.size() && isAsciiLetterByte(static_cast<unsigned char>(run[end]))) ++end;
    if (end == v) return run.size();
    // More letters after the word (a closing quotation mark is none) keep the value whole,
    // unless it is a placeholder in capitals (--pages=ПЕРВАЯ_СТР[:ПОСЛЕДНЯЯ_СТР]).
    bool more = false;
    for (size_t i = end; i < run.size() && !more;) {
        if (const size_t mark = quoteMarkLength(run.substr(i), {"»", "”", "“"})) {
            i += mark;
            continue;
        }
        const auto b = static_cast<unsigned char>(run[i++]);
        more = isAsciiLetterByte(b) || b >= 0x80;
    }
    const std::string_view value = run.substr(v, end - v);
    if (more && !caseOf(value).AllUpper) return run.size();
    const std::shared_ptr<const wordAnalysis> a = analyzeWord(r, lowerText(value));
    return a->InDictionary && !a->English && !a->EnglishName ? v : run.size();
}

// Informal: the length of a word at i that holds digits typed for letters (4to, ne4ego,
// 6kola), or 0 for none. It begins where no letter or digit stands before it and runs over
// ASCII letters, digits and the forms' signs; it holds digits of the forms and no other, two
// letters or more or one small one (3a is за, 4K stays), and reads as a word form that is no
// acronym, or as a long unknown word (below), its trailing signs left out where they must
// be. Otherwise its digits part the word as in any scheme (mp3, x86, v2), and a number holds
// no letter (2024, 3.14).
size_t digitWordLength(const wordReader& r, std::string_view s, size_t i, const wordCharTest& t) {
    const std::vector<char>& digits = r.Forms.DigitLetters;
    if (i > 0 && (isAsciiLetterByte(static_cast<unsigned char>(s[i - 1])) || isDigitByte(s[i - 1]))) return 0;
    size_t k = i, letters = 0, heldDigits = 0;
    bool small = false;
    // (no longer than a word can be, so that a long run is not scanned again from each letter)
    for (; k < s.size() && k - i <= longestWord; ++k) {
        const unsigned char b = static_cast<unsigned char>(s[k]);
        if (isAsciiLetterByte(b)) {
            ++letters;
            small |= b >= 'a';
        } else if (isDigitByte(char(b))) {
            if (!std::binary_search(digits.begin(), digits.end(), char(b))) return 0;
            ++heldDigits;
        } else if (b >= 0x80 || k == i || !t.Ascii[b]) {
            break;
        }
    }
    if (k - i > longestWord || heldDigits == 0 || letters == 0 || (letters == 1 && !small)) return 0;
    for (size_t end = k; end > i; --end) {
        const std::shared_ptr<const wordAnalysis> a = analyzeWord(r, lowerText(s.substr(i, end - i)));
        if (a->InDictionary && !a->Acronym) return end - i;
        // A word no dictionary knows, by the letter model: a long one whose letters read as
        // Russian, the digits within it (brau3er, odnostro4nye; not python3 or base64).
        if (!a->InDictionary && a->Readable && !a->LooksForeign && letters >= longUnknownDigitWord &&
            !isDigitByte(s[end - 1]))
            return end - i;
        const unsigned char last = static_cast<unsigned char>(s[end - 1]);
        if (isAsciiLetterByte(last) || isDigitByte(char(last))) return 0;
    }
    return 0;
}

}  // namespace

void reverseWordsInto(textBuffer& out, std::string_view str, const wordReader& r, reverseDetails& totals) {
    // Offsets within a text are kept in 32 bits: a longer text is read in pieces, each cut
    // after white space where there is some.
    constexpr size_t longestPiece = size_t{1} << 31;
    while (str.size() > longestPiece) {
        size_t cut = str.find_last_of(" \t\n", longestPiece - 1);
        cut = cut == std::string_view::npos ? longestPiece : cut + 1;
        while (cut > 1 && (static_cast<unsigned char>(str[cut]) & 0xC0) == 0x80) --cut;
        reverseWordsInto(out, str.substr(0, cut), r, totals);
        str.remove_prefix(cut);
    }
    const wordCharTest chars(r.Forms.WordChars);
    const bool digitLetters = !r.Forms.DigitLetters.empty();
    blockWords words(str.size());
    // The words, and what lies between them: white space, signs, and the runs kept whole.
    size_t runEnd = 0;   // the end of the current run without white space, once judged
    size_t keptEnd = 0;   // the end of the part of the run kept whole
    bool newLine = false;   // since the last word
    bool quoteOpen = false;   // an apostrophe before a word opened a quotation on this line
    size_t scannedFrom = 0, scannedEnd = 0;   // the last word that wordLength scanned
    for (size_t i = 0; i < str.size();) {
        const unsigned char b = static_cast<unsigned char>(str[i]);
        if (i >= runEnd) {
            if (isSpaceByte(b)) {
                newLine |= b == '\n' || b == '\r';
                quoteOpen &= b != '\n' && b != '\r';
                ++i;
                continue;
            }
            runEnd = i;
            bool marked = false;   // by a sign that an address holds
            for (; runEnd < str.size() && !isSpaceByte(static_cast<unsigned char>(str[runEnd])); ++runEnd)
                marked |= str[runEnd] == '@' || str[runEnd] == ':';
            // An option or a path may stand in brackets or quotes: [-r], ("/etc"), «-a».
            size_t lead = i;
            for (size_t sign; lead < runEnd && (sign = openingSignLength(str.substr(lead, runEnd - lead))) > 0;) lead += sign;
            const std::string_view run = str.substr(lead, runEnd - lead);
            const char first = run.empty() ? '\0' : run[0];
            const bool pathStart = first == '/' || first == '~' || first == '.';
            const bool runKept =
                (marked || pathStart || first == '-' || first == 'w' || first == 'W') && isAddressOrOption(run);
            keptEnd = runKept ? lead + keptLength(r, run) : i;
        }
        if (i < keptEnd) {
            i = keptEnd;
            continue;
        }
        // A word that begins inside the last one scanned (after a part of it taken alone, as
        // at an apostrophe) ends where that one did: scanning it again for each part would
        // take time in the square of its length.
        size_t length = 0;
        if (i > scannedFrom && i < scannedEnd) {
            length = beginsWord(str, i, chars) ? scannedEnd - i : 0;
        } else if (isAsciiLetterByte(b) || b >= 0x80 || (digitLetters && isDigitByte(char(b)))) {
            if (digitLetters) length = digitWordLength(r, str.substr(0, runEnd), i, chars);
            if (length == 0) length = wordLength(str.substr(0, runEnd), i, chars);
            scannedFrom = i;
            scannedEnd = i + length;
        }
        if (length > 2 && chars.Ascii['\'']) length = lengthBeforeApostrophe(r, str.substr(i, length));
        // no soft sign before a number: Win'95
        if (length > 1 && str[i + length - 1] == '\'' && i + length < str.size() && isDigitByte(str[i + length]))
            --length;
        // Where ' is a soft sign, the one that ends a word closes a quotation that an
        // apostrophe before a word opened ('privet' is 'привет', not 'приветь).
        if (length > 0 && chars.Ascii['\'']) {
            quoteOpen |= opensQuotation(str, i);
            if (quoteOpen && length > 1 && str[i + length - 1] == '\'') {
                --length;
                quoteOpen = false;
            }
        }
        if (length == 0) {
            i += b < 0x80 ? 1 : decodeUtf8At(str, i).Length;
            continue;
        }
        words.add(i, str.substr(i, length), newLine);
        newLine = false;
        i += length;
    }
    {
        std::vector<std::string_view> distinct;
        distinct.reserve(words.Entries.size());
        for (const blockWords::entry& e : words.Entries) distinct.push_back(words.wordOf(e));
        const std::vector<std::shared_ptr<writtenSlot>> found = writtenWords(r, distinct);
        std::vector<int64_t> counts;
        words.attach(found, counts);
        // The words in order, a line at a time: each by the way its neighbours on the line
        // leave it.
        int64_t omitted = 0;
        size_t at = 0;
        const std::vector<blockWords::token>& tokens = words.Tokens;
        std::vector<uint32_t> ways;
        lineScratch scratch;
        std::unordered_map<uint64_t, std::pair<wordOutcome, int64_t>> otherWays;   // by entry and way
        out.ensure(str.size() * 2 + 16);
        for (size_t first = 0; first < tokens.size();) {
            size_t end = first + 1;
            while (end < tokens.size() && !tokens[end].NewLine) ++end;
            ways.clear();
            bool judge = false;
            bool itemsMade = false;   // the line's words and marks, made where a word needs them
            size_t begin = at;        // of each word in turn
            for (size_t t = first; t < end; ++t) {
                const blockWords::entry& e = words.Entries[tokens[t].Entry];
                begin += tokens[t].Gap;
                uint32_t way = e.Traits.Default;
                if (e.Traits.Amid) {
                    if (!itemsMade) {
                        lineItems(str, at, std::span(tokens).subspan(first), end - first, words, scratch);
                        itemsMade = true;
                    }
                    way = wayAmid(*e.Word, scratch.Items, scratch.ItemOf[t - first]);
                }
                if (begin > 1 && str[begin - 1] == '-' && isDigitByte(str[begin - 2]) && e.WordLength <= 3 &&
                    e.Word->Case.Lower)
                    way = numeralEndingWay(*e.Word, way);
                // (syntax may read as a Russian word: %s is %с, otchet.odt is отчет.одт)
                // (and letters stuck to a digit may be a name's: TUT02, kogamatranslator49)
                const size_t wordEnd = begin + e.WordLength;
                judge |= e.Traits.Latinish || (wordEnd < str.size() && isDigitByte(str[wordEnd])) ||
                         isSyntaxWord(r, str, begin, wordEnd);
                begin += e.WordLength;
                ways.push_back(way);
            }
            if (judge) foreignAmongForeign(r, str, at, std::span(tokens).subspan(first, end - first), words, ways, scratch);
            if (end - first >= 2) readFullNames(str, at, std::span(tokens).subspan(first, end - first), words, ways);
            for (size_t t = first; t < end; ++t) {
                const blockWords::token& k = tokens[t];
                if (k.Gap == 1 && static_cast<unsigned char>(str[at]) < 0x80) {   // most often a space
                    out.putByte(str[at]);
                    ++omitted;
                } else if (k.Gap) {
                    omitted += putBetween(out, std::string_view(str.data() + at, k.Gap));
                }
                const blockWords::entry& e = words.Entries[k.Entry];
                // A word whose first letter has no case begins a sentence with a capital.
                const bool capital = e.Traits.CaselessFirst && ways[t - first] != 0 && t > first &&
                                     endsSentence(std::string_view(str.data() + at, k.Gap));
                at += k.Gap + e.WordLength;
                const uint32_t way = ways[t - first];
                if (capital) {
                    auto [it, added] = otherWays.try_emplace(uint64_t(k.Entry) << 8 | 0x80 | way);
                    if (added) it->second.first = capitalWay(*e.Word, words.wordOf(e), way);
                    const wordOutcome& o = it->second.first;
                    out.ensure(o.Output.size());
                    out.put(o.Output);
                    ++it->second.second;
                } else if (way == e.Traits.Default) {
                    words.putDefault(out, e);
                    ++counts[e.FirstCount + way];
                } else if (way < 2) {
                    const wordOutcome& o = way ? e.Word->Read : e.Word->Latin;
                    out.ensure(o.Output.size());
                    out.put(o.Output);
                    ++counts[e.FirstCount + way];
                } else {
                    // Another reading: made once a block, counted when the block ends.
                    auto [it, added] = otherWays.try_emplace(uint64_t(k.Entry) << 8 | way);
                    if (added) it->second.first = otherWay(*e.Word, words.wordOf(e), way);
                    const wordOutcome& o = it->second.first;
                    out.ensure(o.Output.size());
                    out.put(o.Output);
                    ++it->second.second;
                }
            }
            first = end;
        }
        if (at < str.size()) omitted += putBetween(out, str.substr(at));
        for (const auto& [key, other] : otherWays) {
            const auto& [o, count] = other;
            omitted += o.Omitted * count;
            totals.Replaced += int64_t(o.Keys.size()) * count;
            for (const std::string& name : o.Keys) totals.Replacements[name] += count;
        }
        // The figures of the two common ways, by their counts.
        std::vector<int64_t> keyCounts;
        for (const blockWords::entry& e : words.Entries)
            for (const uint32_t way : {0u, 1u}) {
                const int64_t count = counts[e.FirstCount + way];
                if (!count) continue;
                const wordOutcome& o = way ? e.Word->Read : e.Word->Latin;
                omitted += o.Omitted * count;
                totals.Replaced += int64_t(o.KeyIds.size()) * count;
                for (const uint32_t id : o.KeyIds) {
                    if (id >= keyCounts.size()) keyCounts.resize(id + 1);
                    keyCounts[id] += count;
                }
            }
        totals.Omitted += omitted;
        std::lock_guard<std::mutex> hold(r.Lock);
        for (size_t k = 0; k < keyCounts.size(); ++k)
            if (keyCounts[k]) totals.Replacements[r.KeyNames[k]] += keyCounts[k];
    }
}

