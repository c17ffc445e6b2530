// Names from program text: identifiers joined by underscores or digits, constants in capitals.
#include "engine/words/identifiers.h"

#include <algorithm>

#include "engine/words/codenames.h"

namespace {

bool isLetter(char c) { return unsigned((c | 0x20) - 'a') < 26u; }
bool isDigit(char c) { return unsigned(c - '0') < 10u; }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Whether text[k] belongs to a name: a letter, a digit, an underscore, or a hyphen between a
// letter or digit and a digit.
bool inName(std::string_view text, size_t k) {
    const char c = text[k];
    if (isLetter(c) || isDigit(c) || c == '_') return true;
    return c == '-' && k > 0 && k + 1 < text.size() && (isLetter(text[k - 1]) || isDigit(text[k - 1])) &&
           isDigit(text[k + 1]);
}

}  // namespace

textRange nameAround(std::string_view text, size_t begin, size_t end) {
    constexpr size_t longestName = 64;
    const textRange none{begin, begin};
    if (end - begin > longestName || !std::all_of(text.begin() + begin, text.begin() + end, isLetter)) return none;
    textRange r{begin, end};
    while (r.Begin > 0 && inName(text, r.Begin - 1) && r.End - r.Begin <= longestName) --r.Begin;
    while (r.End < text.size() && inName(text, r.End) && r.End - r.Begin <= longestName) ++r.End;
    if (r.End - r.Begin > longestName) return none;
    // a run that goes on in a letter of another alphabet or a scheme's sign is part of a word
    // (otčet_za_mart, MY`LO_2)
    const auto partOfWord = [](char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '`'; };
    if ((r.Begin > 0 && partOfWord(text[r.Begin - 1])) || (r.End < text.size() && partOfWord(text[r.End]))) return none;
    return r;
}

bool isIdentifier(std::string_view text, textRange name, const std::function<pieceKind(std::string_view)>& kindOf) {
    const std::string_view n = text.substr(name.Begin, name.End - name.Begin);
    // joined: a letter beside an underscore or a digit within the name
    bool joined = false;
    for (size_t k = 0; k + 1 < n.size() && !joined; ++k)
        joined = (isLetter(n[k]) && !isLetter(n[k + 1])) || (!isLetter(n[k]) && isLetter(n[k + 1]));
    if (!joined || !std::any_of(n.begin(), n.end(), isLetter)) return false;
    if (endsCodeName(text, name.End)) return true;
    size_t pieces = 0;
    bool russian = false;
    for (size_t k = 0; k < n.size();) {
        if (!isLetter(n[k])) {
            ++k;
            continue;
        }
        size_t e = k;
        while (e < n.size() && isLetter(n[e])) ++e;
        const pieceKind kind = kindOf(n.substr(k, e - k));
        if (kind == pieceKind::code) return true;
        russian |= kind == pieceKind::russian;
        ++pieces;
        k = e;
    }
    return pieces >= 2 && !russian;
}

bool isCapitalsConstant(std::string_view word, double englishCost, double russianCost, double margin) {
    if (word.size() < 2 || !std::all_of(word.begin(), word.end(), isCapital)) return false;
    return englishCost + margin < russianCost;
}
