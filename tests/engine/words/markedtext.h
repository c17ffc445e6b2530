// The texts of the span tables' cases, with what the case asks about marked in them: a word
// in brackets ("otchet.[odt]") or a place by a bar ("mkdir|()"). The marks are taken out.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct markedWord {
    std::string Text;
    size_t Begin = 0, End = 0;   // the word in brackets
};
inline markedWord bracketedWord(std::string_view marked) {
    markedWord m{std::string(marked)};
    m.Begin = m.Text.find('[');
    m.Text.erase(m.Begin, 1);
    m.End = m.Text.find(']');
    m.Text.erase(m.End, 1);
    return m;
}

struct markedPlace {
    std::string Text;
    size_t At = 0;   // where the bar stood
};
inline markedPlace barredPlace(std::string_view marked) {
    markedPlace m{std::string(marked)};
    m.At = m.Text.find('|');
    m.Text.erase(m.At, 1);
    return m;
}
