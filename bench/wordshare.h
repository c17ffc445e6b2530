// Measuring the reading by words: Russian text is converted to Latin and read back, and the
// words that come back exactly are counted, beside those that the plain dictionary reading
// gets. The texts are the parts of the training text held out of the lexicon
// (tools/gen/training_text.py, tools/gen/lexicon_held_out.txt), so nothing is measured on
// text the lexicon was built from. Shared by reverse_words_bench and the test words.heldout.
#pragma once
#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/schemes/modes.h"
#include "engine/pipeline.h"
#include "engine/text/unicode.h"
#include "engine/words/fileextensions.h"
#include "engine/words/reverse_words.h"
#include "engine/words/wordforms.h"

#ifndef BUKVARITSA_SOURCE_DIR
#define BUKVARITSA_SOURCE_DIR "."
#endif
#ifndef BUKVARITSA_HELD_OUT_DIR
#define BUKVARITSA_HELD_OUT_DIR "held-out"
#endif

// A held-out text that the build made (cmake/words.cmake), by name:
//   fortunes  the fortunes held out of the lexicon
//   guides    the guides held out: Debian's FAQ, aptitude's manual, LibreOffice's help
//   manpages  the manual pages held out: prose amid commands, options and paths
//   names     full names, one a line, once a name list is among the sources
// Empty where the file is missing, or its packages were not installed when it was made.
inline std::string heldOutText(std::string_view name) {
    std::ifstream in(std::string(BUKVARITSA_HELD_OUT_DIR "/") + std::string(name) + ".txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// How the writer of informal Latin types. Plain: each letter in one of the informal
// spellings. Digits, as chats do: ч as 4, ш as 6 or w, з as 3, the others as plain.
enum class informalStyle { Plain, Digits };

// The digit style's letters, the writer's own (the reader's spellings may grow; the text
// measured stays the same).
inline constexpr latinLetter digitStyleSpellings[] = {{"4", "ч"}, {"6", "ш"}, {"w", "ш"}, {"3", "з"}};

// Russian written as people type it without a scheme: each letter in one of its spellings
// for the style, chosen at random (seeded), a capital's spelling in capitals among capitals.
inline std::string informalLatin(std::string_view russian, uint32_t seed, informalStyle style = informalStyle::Plain) {
    std::mt19937 rng(seed);
    const std::u32string cps = decodeUtf8(russian);
    std::string out;
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        std::vector<std::string_view> ways;
        std::string lower;
        appendUtf8(lower, toLowerCp(c));
        if (style == informalStyle::Digits)
            for (const latinLetter& l : digitStyleSpellings)
                if (l.Letter == lower) ways.push_back(l.Latin);
        if (ways.empty())
            for (const latinLetter& l : modeRules::informalSpellings)
                if (l.Letter == lower) ways.push_back(l.Latin);
        if (ways.empty()) {
            appendUtf8(out, c);
            continue;
        }
        const std::string way(ways[rng() % ways.size()]);
        if (!isUpperLetter(c)) {
            out += way;
        } else {
            const bool among = (i > 0 && isUpperLetter(cps[i - 1])) || (i + 1 < cps.size() && isUpperLetter(cps[i + 1]));
            out += among ? upperText(way) : upperFirst(way);
        }
    }
    return out;
}

struct wordShare {
    size_t Cyrillic = 0, CyrillicExact = 0;   // the original's Cyrillic words, and those read back exactly
    size_t CyrillicButYo = 0;   // read back exactly but for ё written е or е written ё
    size_t Latin = 0, LatinKept = 0;          // its Latin words, and those left as they were
};

// The runs of letters of each piece between white space, compared line by line and run by
// run; a line whose pieces or runs changed in number counts all its words as wrong (a piece
// of ь alone, which SEO leaves out, takes its piece away).
inline std::vector<std::vector<std::u32string>> letterRuns(std::u32string_view line) {
    std::vector<std::vector<std::u32string>> out;
    bool inPiece = false, inRun = false;
    for (const char32_t c : line) {
        if (isWhiteSpace(c)) {
            inPiece = inRun = false;
            continue;
        }
        if (!inPiece) out.emplace_back();
        inPiece = true;
        if (isLetter(c)) {
            if (!inRun) out.back().emplace_back();
            out.back().back() += c;
            inRun = true;
        } else {
            inRun = false;
        }
    }
    return out;
}

inline std::u32string withoutYo(std::u32string w) {
    for (char32_t& c : w)
        if (c == U'ё' || c == U'Ё') c = c == U'ё' ? U'е' : U'Е';
    return w;
}

// The lines of a text, decoded, the last one too when it is empty.
inline std::vector<std::u32string> textLines(std::string_view s) {
    std::vector<std::u32string> out;
    for (size_t at = 0; at <= s.size();) {
        size_t end = s.find('\n', at);
        if (end == std::string_view::npos) end = s.size();
        out.push_back(decodeUtf8(s.substr(at, end - at)));
        at = end + 1;
    }
    return out;
}

inline wordShare compareWords(std::string_view original, std::string_view readBack) {
    const auto isCyrillic = [](const std::u32string& w) {
        for (const char32_t c : w)
            if (!(c >= 0x400 && c <= 0x4FF)) return false;
        return true;
    };
    const auto isLatin = [](const std::u32string& w) {
        for (const char32_t c : w)
            if (!((c | 0x20) >= 'a' && (c | 0x20) <= 'z')) return false;
        return true;
    };
    const auto a = textLines(original), b = textLines(readBack);
    wordShare s;
    for (size_t l = 0; l < a.size(); ++l) {
        const auto x = letterRuns(a[l]);
        const auto y = l < b.size() ? letterRuns(b[l]) : decltype(x){};
        bool same = x.size() == y.size();
        for (size_t k = 0; same && k < x.size(); ++k) same = x[k].size() == y[k].size();
        for (size_t k = 0; k < x.size(); ++k)
            for (size_t w = 0; w < x[k].size(); ++w) {
                const bool exact = same && x[k][w] == y[k][w];
                if (isCyrillic(x[k][w])) {
                    ++s.Cyrillic;
                    s.CyrillicExact += exact;
                    s.CyrillicButYo += !exact && same && withoutYo(x[k][w]) == withoutYo(y[k][w]);
                } else if (isLatin(x[k][w])) {
                    ++s.Latin;
                    s.LatinKept += exact;
                }
            }
    }
    return s;
}

// Each line of the text converted on its own, as a file name is.
template <class Convert>
std::string lineByLine(std::string_view text, const Convert& convert) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        out += convert(std::string(text.substr(at, end - at)));
        if (end < text.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

// The original in Latin by the mode (informal: random spellings in the style), then read back. With a
// delimiter (defis, nignee) each line is a file name: written in small letters with the
// delimiter for its spaces, and read back with the same delimiter.
inline std::string latinFor(const std::string& russian, const std::string& mode, const std::string& delimiter = "probel",
                            informalStyle style = informalStyle::Plain) {
    if (mode == "informal") return informalLatin(russian, 2026, style);
    if (delimiter == "probel") return convertText({russian, "forward", mode, "probel", "format", "", ""}).Text;
    return lineByLine(russian, [&](const std::string& line) {
        return convertText({line, "forward", mode, delimiter, "niz", "", ""}).Text;
    });
}
inline std::string readBack(const std::string& latin, const std::string& mode, const std::string& direction,
                            const std::string& delimiter = "probel") {
    if (delimiter == "probel") return convertText({latin, direction, mode, "probel", "format", "", ""}).Text;
    return lineByLine(latin, [&](const std::string& line) {
        return convertText({line, direction, mode, delimiter, "format", "", ""}).Text;
    });
}

// The plain dictionary reading, to set beside the reading by words: each Latin word (a
// letter, then the mode's word characters) read as its most frequent dictionary reading, its
// neighbours unheard and no word kept Latin; a word with none by the rules. Cased as written:
// in capitals, with a capital, or small. The delimiter is turned back into spaces.
inline std::string dictionaryReadBack(const std::string& latin, const std::string& mode,
                                      const std::string& delimiter = "probel") {
    const wordReader& reader = *startConversion({"", "reverse-words", mode, "probel", "format", "", ""}).WordReader;
    const std::vector<char32_t> wordChars = buildWordForms(activeMap(mode, ""), modeFor(mode)).WordChars;
    const auto inWord = [&](char32_t c) {
        return (c < 0x80 && (c | 0x20) >= 'a' && (c | 0x20) <= 'z') ||
               std::binary_search(wordChars.begin(), wordChars.end(), toLowerCp(c));
    };
    std::unordered_map<std::string, std::string> read;   // by the word in small letters
    const auto readingOf = [&](const std::string& lower) -> const std::string& {
        auto it = read.find(lower);
        if (it != read.end()) return it->second;
        const std::vector<std::string> readings = dictionaryReadings(reader, lower);
        std::string reading = readings.empty() ? readBack(lower, mode, "reverse") : readings[0];
        return read.emplace(lower, std::move(reading)).first->second;
    };
    const char joint = delimiter == "defis" ? '-' : delimiter == "nignee" ? '_' : ' ';
    std::u32string text = decodeUtf8(latin);
    std::replace(text.begin(), text.end(), char32_t(joint), U' ');
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!isLetter(text[i]) || !inWord(text[i])) {
            appendUtf8(out, text[i++]);
            continue;
        }
        size_t end = i, letters = 0, capitals = 0;
        for (; end < text.size() && inWord(text[end]); ++end) {
            letters += isLetter(text[end]);
            capitals += isUpperLetter(text[end]);
        }
        const std::string word = encodeUtf8(text.substr(i, end - i));
        const std::string& reading = readingOf(lowerText(word));
        out += capitals > 1 && capitals == letters ? upperText(reading) : isUpperLetter(text[i]) ? upperFirst(reading) : reading;
        i = end;
    }
    return out;
}

// File names and slugs made from prose: count runs of 2 to 5 words taken from its lines (in
// small letters, the words of a line's runs of Cyrillic letters), one a line, half of them
// followed by a file's extension (a compressor's after .tar). Seeded.
inline std::string fileNamePhrases(std::string_view prose, size_t count, uint32_t seed) {
    std::vector<std::vector<std::string>> lines;
    for (const std::u32string& line : textLines(prose)) {
        std::vector<std::string> words(1);
        for (const char32_t c : line) {
            if (isLetter(c) && c >= 0x400 && c <= 0x4FF) {
                appendUtf8(words.back(), toLowerCp(c));
            } else if (!words.back().empty()) {
                words.emplace_back();
            }
        }
        if (words.back().empty()) words.pop_back();
        if (words.size() >= 2) lines.push_back(std::move(words));
    }
    std::string out;
    if (lines.empty()) return out;
    const std::span<const std::string_view> extensions = fileExtensions();
    std::mt19937 rng(seed);
    for (size_t n = 0; n < count; ++n) {
        const std::vector<std::string>& words = lines[rng() % lines.size()];
        const size_t length = std::min<size_t>(words.size(), 2 + rng() % 4);
        const size_t first = rng() % (words.size() - length + 1);
        for (size_t k = first; k < first + length; ++k) out += (k > first ? " " : "") + words[k];
        if (rng() % 2) {
            const std::string_view extension = extensions[rng() % extensions.size()];
            const bool compressed = extension == "gz" || extension == "xz" || extension == "bz2" || extension == "zst";
            out += (compressed ? ".tar." : ".") + std::string(extension);
        }
        out += '\n';
    }
    return out;
}

// The reading by words, and the plain dictionary reading, of a text written in Latin by the mode.
struct heldOutShare {
    wordShare Words, Dictionary;
};
inline heldOutShare measureHeldOut(const std::string& russian, const std::string& mode, const std::string& delimiter = "probel",
                                   informalStyle style = informalStyle::Plain) {
    const std::string latin = latinFor(russian, mode, delimiter, style);
    return {compareWords(russian, readBack(latin, mode, "reverse-words", delimiter)),
            compareWords(russian, dictionaryReadBack(latin, mode, delimiter))};
}

// Percentages; yoAsE counts a word read back with е for ё, or ё for е, as exact (for the
// schemes that write both alike).
inline double exactPercent(const wordShare& s, bool yoAsE) {
    return s.Cyrillic ? 100.0 * double(s.CyrillicExact + (yoAsE ? s.CyrillicButYo : 0)) / double(s.Cyrillic) : 0;
}
inline double latinKeptPercent(const wordShare& s) { return s.Latin ? 100.0 * double(s.LatinKept) / double(s.Latin) : 0; }
