// Measuring the reading by words: Russian text is converted to Latin and read back, and the
// words that come back exactly are counted. The text is the fortunes held out of the lexicon
// (tools/gen/lexicon_held_out.txt), so nothing is measured on text the lexicon was built from.
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/schemes/modes.h"
#include "engine/pipeline.h"
#include "engine/text/unicode.h"

#ifndef BUKVARITSA_SOURCE_DIR
#define BUKVARITSA_SOURCE_DIR "."
#endif

// The fortunes named in the held-out list (heldOut true) or all the others, without the "%"
// lines, with line feeds.
inline std::string fortunesPart(bool heldOut) {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::ifstream list(BUKVARITSA_SOURCE_DIR "/tools/gen/lexicon_held_out.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator("/usr/share/games/fortunes/ru", ec)) {
        if (e.is_symlink() || !e.is_regular_file() || e.path().extension() == ".dat") continue;
        if (names.contains(e.path().filename().string()) == heldOut) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::string text;
    for (const fs::path& p : files) {
        std::ifstream in(p, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (line != "%") text += line + "\n";
    }
    return text;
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
    const auto lines = [](std::string_view s) {
        std::vector<std::u32string> out;
        for (size_t at = 0; at <= s.size();) {
            size_t end = s.find('\n', at);
            if (end == std::string_view::npos) end = s.size();
            out.push_back(decodeUtf8(s.substr(at, end - at)));
            at = end + 1;
        }
        return out;
    };
    const auto a = lines(original), b = lines(readBack);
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

// The original in Latin by the mode (informal: random spellings in the style), then read back.
inline std::string latinFor(const std::string& russian, const std::string& mode,
                            informalStyle style = informalStyle::Plain) {
    if (mode == "informal") return informalLatin(russian, 2026, style);
    return convertText({russian, "forward", mode, "probel", "format", "", ""}).Text;
}
inline std::string readBack(const std::string& latin, const std::string& mode, const std::string& direction) {
    return convertText({latin, direction, mode, "probel", "format", "", ""}).Text;
}
