// A function's and a manual page's name, by the brackets after it.
#include "engine/words/codenames.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// What may follow a section's digit, as the manuals name their sections.
constexpr std::string_view sectionSuffixes[] = {"", "p", "pm", "ssl", "x"};

}  // namespace

// Both characters after the word are needed, so a lone bracket at the text's end fails here and
// text[end + 1] can be read below.
bool endsCodeName(std::string_view text, size_t end) {
    if (end + 1 >= text.size() || text[end] != '(') return false;
    if (text[end + 1] == ')') return true;
    if (text[end + 1] < '1' || text[end + 1] > '9') return false;
    const size_t close = text.find(')', end + 2);
    // Three is the length of ssl, the longest suffix. For (3) the suffix is empty, which the table
    // lists; for (10) it is 0, which it does not.
    if (close == std::string_view::npos || close - (end + 2) > 3) return false;
    const std::string_view suffix = text.substr(end + 2, close - (end + 2));
    return std::find(std::begin(sectionSuffixes), std::end(sectionSuffixes), suffix) != std::end(sectionSuffixes);
}

bool opensCall(std::string_view text, size_t end) {
    if (end + 1 >= text.size() || text[end] != '(') return false;
    const char first = text[end + 1];
    if (first == '"' || first == '\'' || first == '*' || first == '&' || first == '_') return true;
    if (unsigned((first | 0x20) - 'a') >= 26u) return false;
    size_t k = end + 1;
    bool vowel = false;
    for (; k < text.size(); ++k) {
        const char c = text[k];
        const bool letter = unsigned((c | 0x20) - 'a') < 26u;
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_') break;
        vowel |= std::strchr("aeiouyAEIOUY", c) != nullptr;
    }
    if (k == text.size() || !std::strchr(",()", text[k])) return false;
    // A short run closed at once, with a vowel in it, counts as a Russian ending: fayl(y) gives
    // false. len(x) has no vowel and f(a, b) stops at a comma, so both give true.
    const bool ending = text[k] == ')' && k - (end + 1) <= 3 && vowel;
    return !ending;
}
