// The three statistics texts of the source text and its conversion, in both languages.
#include "textstats.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/forward/forward.h"
#include "engine/forward/joinedletters.h"
#include "engine/pipeline.h"
#include "engine/text/shortutf8.h"
#include "engine/text/unicode.h"
#include "stats/uitext.h"

namespace {

// Each %field is a count with its noun, in the form that the count takes.
const uiText currentText = {"Текущий текст: %chars · %letters · %lines", "Current text: %chars · %letters · %lines"};
const uiText allTimeText = {"Замены: %replaced · пропущено: %skipped · всего: %transliterations / %symbols",
                            "Replacements: %replaced · skipped: %skipped · total: %transliterations / %symbols"};
const uiText detailsPrefix = {"Детализация: ", "Details: "};
const uiText zeroAllTimeText = {"За всё время: %transliterations · %symbols", "All time: %transliterations · %symbols"};
const uiText zeroReplacements = {"Замены: начните вводить текст", "Replacements: start typing"};
const uiText noReplacements = {"замен пока нет", "no replacements yet"};

constexpr size_t breakdownLimit = 12;

struct textFigures {
    int64_t Chars = 0;
    int64_t Letters = 0;
    int64_t Lines = 0;
};

// Code points below this are counted in a table and looked up once each: they are what
// short stretches hold, and nearly all of any Russian or Latin text.
constexpr size_t tableLimit = 0x800;
// The continuation bytes of a stretch are counted past the table, in turn over a few
// slots, so that each count does not wait on the one before.
constexpr size_t spareSlots = 8;

// One pass over the text for its characters, letters and lines, and, given a table,
// the number of times each of its entries occurs.
textFigures scanText(std::string_view value, const forwardTable* table, std::vector<int64_t>* perEntry) {
    textFigures f;
    if (value.empty()) return f;
    std::vector<int64_t> counts(tableLimit + spareSlots);
    // A character of the slow path: counted in the table, or looked up at once.
    const auto add = [&](char32_t cp) {
        if (cp < tableLimit) {
            ++counts[cp];
            return;
        }
        ++f.Chars;
        if (isLetter(cp)) ++f.Letters;
        if (table) {
            const int32_t e = findEntry(*table, cp);
            if (e >= 0) ++(*perEntry)[size_t(e)];
        }
    };
    // ASCII stretches need no table when no ASCII character is a key of the scheme (none
    // of the built-in ones has one): letters and line breaks are then counted in place.
    bool asciiKeys = false;
    for (char32_t cp = 0; table && cp < 0x80; ++cp) asciiKeys |= findEntry(*table, cp) >= 0;
    // Line breaks of ASCII stretches; the others are in the table.
    int64_t lineFeeds = 0, carriageReturns = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(value.data());
    const size_t n = value.size();
    size_t i = 0;
    const auto one = [&] {
        if (isSurrogateForm(value, i)) {
            // A lone surrogate from an edit box: one UTF-16 unit, so one character.
            add(char32_t((p[i] & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F)));
            i += 3;
        } else {
            const decodedChar c = decodeUtf8At(value, i);
            add(c.Cp);
            i += c.Length;
        }
    };
    while (i < n) {
        if (n - i <= shortUtf8::stretch) {
            one();
            continue;
        }
        const unsigned char* s = p + i;
        if (!asciiKeys && shortUtf8::isAsciiStretch(s)) {
            // Sums as narrow as a byte, so that they run many to a vector.
            uint8_t letters = 0, lfs = 0, crs = 0;
            for (size_t k = 0; k < shortUtf8::stretch; ++k) {
                letters += uint8_t(uint8_t((s[k] | 0x20) - 'a') < 26);
                lfs += uint8_t(s[k] == '\n');
                crs += uint8_t(s[k] == '\r');
            }
            f.Chars += shortUtf8::stretch;
            f.Letters += letters;
            lineFeeds += lfs;
            carriageReturns += crs;
            i += shortUtf8::stretch;
        } else if (shortUtf8::isShortStretch(s)) {
            // Every byte is counted; a continuation byte in a spare slot. The slots are
            // worked out side by side first.
            uint16_t slots[shortUtf8::stretch];
            for (size_t k = 0; k < shortUtf8::stretch; ++k) {
                const uint16_t spare = uint16_t(0 - uint16_t(shortUtf8::isContinuation(s[k])));
                slots[k] = uint16_t((shortUtf8::shortCharAt(s + k) & ~spare) | ((tableLimit + k % spareSlots) & spare));
            }
#pragma GCC unroll 32
            for (size_t k = 0; k < shortUtf8::stretch; ++k) ++counts[slots[k]];
            i += shortUtf8::stretchLength(s);
        } else {
            // The whole stretch a character at a time, so that its check is not repeated
            // at every character.
            for (const size_t end = i + shortUtf8::stretch; i < end;) one();
        }
    }
    for (char32_t cp = 0; cp < tableLimit; ++cp) {
        const int64_t c = counts[cp];
        if (c == 0) continue;
        f.Chars += c;
        if (isLetter(cp)) f.Letters += c;
        if (table) {
            const int32_t e = findEntry(*table, cp);
            if (e >= 0) (*perEntry)[size_t(e)] += c;
        }
    }
    // A CR LF pair is one line break, and so is a CR or an LF alone.
    int64_t pairs = 0;
    for (size_t cr = value.find('\r'); cr != std::string_view::npos; cr = value.find('\r', cr + 1))
        if (cr + 1 < n && value[cr + 1] == '\n') ++pairs;
    f.Lines = 1 + counts['\n'] + lineFeeds + counts['\r'] + carriageReturns - pairs;
    return f;
}

struct forwardScan {
    textFigures Figures;
    forwardCount Count;
};

// The forward figures: the code points of the source looked up in the scheme, so the
// breakdown shows the stored values, not context forms such as GOST's "c" for ц. A letter
// written as a letter and a mark is read as the one letter, as the conversion reads it: one
// character, and its key is the letter's (ё→yo).
forwardScan scanForward(std::string_view source, std::string_view mode, std::string_view customMapText) {
    const std::optional<joinedText> joined = joinLetters(source);
    const std::string_view value = joined ? std::string_view(joined->Text) : source;
    // The built-in tables are made once; a custom (or unknown) mode builds its own.
    const forwardTable* table = builtInForwardTable(mode);
    forwardTable own;
    if (!table) {
        own = buildForwardTable(activeMap(mode, customMapText));
        table = &own;
    }
    std::vector<int64_t> perEntry(table->Entries.size());
    forwardScan s;
    s.Figures = scanText(value, table, &perEntry);
    // Keys are built only for the entries that occurred.
    for (size_t e = 0; e < perEntry.size(); ++e) {
        if (perEntry[e] == 0) continue;
        const forwardEntry& entry = table->Entries[e];
        s.Count.Replaced += perEntry[e];
        s.Count.Replacements.emplace(entry.Key + "→" + (entry.Value.empty() ? std::string("∅") : entry.Value),
                                     perEntry[e]);
    }
    return s;
}

std::string currentLine(std::string_view lang, const textFigures& f) {
    return filled(pick(currentText, lang), {{"%chars", countOf(f.Chars, characterNouns, lang)},
                                            {"%letters", countOf(f.Letters, letterNouns, lang)},
                                            {"%lines", countOf(f.Lines, lineNouns, lang)}});
}

statsTexts assemble(std::string_view lang, const allTimeStats& totals, const textFigures& f, int64_t replaced,
                    int64_t omitted, const replacementMap& m) {
    statsTexts t;
    t.Current = currentLine(lang, f);
    t.AllTime = filled(pick(allTimeText, lang),
                       {{"%replaced", std::to_string(replaced)},
                        {"%skipped", std::to_string(omitted)},
                        {"%transliterations", countOf(totals.Transliterations, transliterationNouns, lang)},
                        {"%symbols", countOf(totals.Symbols, characterNouns, lang)}});
    t.Replacements = std::string(pick(detailsPrefix, lang)) + breakdownText(m, lang);
    return t;
}

}  // namespace

forwardCount countForward(std::string_view value, std::string_view mode, std::string_view customMapText) {
    return scanForward(value, mode, customMapText).Count;
}

std::string breakdownText(const replacementMap& m, std::string_view lang) {
    if (m.empty()) return pick(noReplacements, lang);
    std::vector<const replacementMap::value_type*> items;
    items.reserve(m.size());
    for (const auto& kv : m) items.push_back(&kv);
    const size_t limit = std::min(items.size(), breakdownLimit);
    // Highest count first; equal counts by key, comparing bytes.
    std::partial_sort(items.begin(), items.begin() + limit, items.end(), [](const auto* a, const auto* b) {
        if (a->second != b->second) return a->second > b->second;
        return a->first < b->first;
    });
    std::string out;
    for (size_t i = 0; i < limit; ++i) {
        if (i > 0) out += "; ";
        out += items[i]->first;
        out += " (";
        out += std::to_string(items[i]->second);
        out += ')';
    }
    if (items.size() > breakdownLimit) out += "; ...";
    return out;
}

statsTexts buildStatsTexts(std::string_view lang, const allTimeStats& totals, std::string_view value,
                           const reverseDetails& details) {
    const textFigures f = scanText(value, nullptr, nullptr);
    return assemble(lang, totals, f, details.Replaced, details.Omitted, details.Replacements);
}

statsTexts buildStatsTexts(std::string_view lang, const allTimeStats& totals, std::string_view value,
                           std::string_view mode, std::string_view customMapText) {
    const forwardScan s = scanForward(value, mode, customMapText);
    return assemble(lang, totals, s.Figures, s.Count.Replaced, s.Figures.Chars - s.Count.Replaced,
                    s.Count.Replacements);
}

statsTexts buildStatsTexts(std::string_view lang, const allTimeStats& totals, std::string_view value,
                           const std::optional<reverseDetails>& details, std::string_view mode,
                           std::string_view customMapText) {
    if (details) return buildStatsTexts(lang, totals, value, *details);
    return buildStatsTexts(lang, totals, value, mode, customMapText);
}

statsTexts zeroStatsTexts(std::string_view lang, const allTimeStats& totals) {
    return {currentLine(lang, textFigures{}),
            filled(pick(zeroAllTimeText, lang),
                   {{"%transliterations", countOf(totals.Transliterations, transliterationNouns, lang)},
                    {"%symbols", countOf(totals.Symbols, characterNouns, lang)}}),
            pick(zeroReplacements, lang)};
}

int64_t countReplaced(std::string_view value, std::string_view mode, std::string_view customMapText) {
    return countForward(value, mode, customMapText).Replaced;
}

void addToTally(statsTally& tally, std::string_view block, bool countForward, std::string_view mode,
                std::string_view customMapText) {
    if (block.empty()) return;
    textFigures f;
    if (countForward) {
        forwardScan scan = scanForward(block, mode, customMapText);
        f = scan.Figures;
        tally.Forward.Replaced += scan.Count.Replaced;
        for (const auto& [key, count] : scan.Count.Replacements) tally.Forward.Replacements[key] += count;
    } else {
        f = scanText(block, nullptr, nullptr);
    }
    tally.Any = true;
    tally.Chars += f.Chars;
    tally.Letters += f.Letters;
    tally.LineBreaks += f.Lines - 1;
}

statsTexts tallyStatsTexts(std::string_view lang, const allTimeStats& totals, const statsTally& tally,
                           const std::optional<reverseDetails>& details) {
    if (!tally.Any) return zeroStatsTexts(lang, totals);
    const textFigures f{tally.Chars, tally.Letters, tally.LineBreaks + 1};
    if (details) return assemble(lang, totals, f, details->Replaced, details->Omitted, details->Replacements);
    return assemble(lang, totals, f, tally.Forward.Replaced, f.Chars - tally.Forward.Replaced, tally.Forward.Replacements);
}
