// The letters that a base letter and a combining mark make together, and the joining.
#include "engine/forward/joinedletters.h"

#include <algorithm>
#include <cstring>

#include "engine/text/unicode.h"

namespace {

// The canonical pairs of the letters that the schemes give values to: the Russian ё and й,
// and the other Slavic letters ї ў ѓ ќ ѐ ѝ.
struct letterPair {
    char32_t Base, Mark, Letter;
};
constexpr char32_t diaeresis = 0x0308, breve = 0x0306, acute = 0x0301, grave = 0x0300;
constexpr letterPair pairs[] = {
    {U'е', diaeresis, U'ё'}, {U'Е', diaeresis, U'Ё'},
    {U'и', breve,     U'й'}, {U'И', breve,     U'Й'},
    {U'і', diaeresis, U'ї'}, {U'І', diaeresis, U'Ї'},
    {U'у', breve,     U'ў'}, {U'У', breve,     U'Ў'},
    {U'г', acute,     U'ѓ'}, {U'Г', acute,     U'Ѓ'},
    {U'к', acute,     U'ќ'}, {U'К', acute,     U'Ќ'},
    {U'е', grave,     U'ѐ'}, {U'Е', grave,     U'Ѐ'},
    {U'и', grave,     U'ѝ'}, {U'И', grave,     U'Ѝ'},
};

// Every mark of the table is U+0300 to U+033F, two bytes that begin with this one, and
// every base and letter is two bytes: a pair is four bytes, its letter two.
constexpr unsigned char markLead = 0xCC;

// The letter that base and mark make together, or 0 when they make none.
char32_t joinedLetter(char32_t base, char32_t mark) {
    for (const letterPair& p : pairs)
        if (p.Base == base && p.Mark == mark) return p.Letter;
    return 0;
}

// The letter of the pair whose mark begins at offset k, or 0.
char32_t letterAt(std::string_view text, size_t k) {
    if (k < 2 || k + 1 >= text.size() || static_cast<unsigned char>(text[k]) != markLead) return 0;
    const decodedChar mark = decodeUtf8At(text, k);
    const decodedChar base = decodeUtf8At(text, k - 2);
    if (mark.Length != 2 || base.Length != 2) return 0;
    return joinedLetter(base.Cp, mark.Cp);
}

}  // namespace

bool joinsLetterBefore(std::string_view text, size_t offset) { return letterAt(text, offset) != 0; }

void joinLetters(std::u32string& cps) {
    size_t out = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t letter = out > 0 ? joinedLetter(cps[out - 1], cps[i]) : 0;
        if (letter)
            cps[out - 1] = letter;
        else
            cps[out++] = cps[i];
    }
    cps.resize(out);
}

namespace {

// The offset of the next byte from `from` on that may begin a pair's mark, or text's size.
size_t nextMark(std::string_view text, size_t from) {
    if (from >= text.size()) return text.size();
    const void* at = std::memchr(text.data() + from, markLead, text.size() - from);
    return at ? size_t(static_cast<const char*>(at) - text.data()) : text.size();
}

// The offset of the first pair's mark, or text's size. Most texts hold no combining mark at
// all: a search for the marks' first byte says so.
size_t firstPairMark(std::string_view text) {
    size_t k = nextMark(text, 0);
    while (k < text.size() && !letterAt(text, k)) k = nextMark(text, k + 1);
    return k;
}

}  // namespace

bool holdsJoinedLetter(std::string_view text) { return firstPairMark(text) < text.size(); }

std::optional<joinedText> joinLetters(std::string_view text) {
    const char* const data = text.data();
    size_t k = firstPairMark(text);
    if (k >= text.size()) return std::nullopt;
    joinedText j;
    j.Text.reserve(text.size());
    size_t copied = 0;
    for (; k < text.size(); k = nextMark(text, k + 1)) {
        const char32_t letter = letterAt(text, k);
        if (!letter) continue;
        j.Text.append(data + copied, k - 2 - copied);
        appendUtf8(j.Text, letter);
        j.SourceMarks.push_back(k);
        j.JoinedEnds.push_back(j.Text.size());
        copied = k + 2;
        ++k;   // past the mark's first byte; the search goes on after it
    }
    j.Text.append(data + copied, text.size() - copied);
    return j;
}

size_t joinedText::toJoined(size_t sourceOffset) const {
    const auto before = std::lower_bound(SourceMarks.begin(), SourceMarks.end(), sourceOffset) - SourceMarks.begin();
    return sourceOffset - 2 * size_t(before);
}

size_t joinedText::toSource(size_t joinedOffset) const {
    const auto before = std::upper_bound(JoinedEnds.begin(), JoinedEnds.end(), joinedOffset) - JoinedEnds.begin();
    return joinedOffset + 2 * size_t(before);
}
