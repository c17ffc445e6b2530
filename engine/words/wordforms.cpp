// Collecting a mode's Latin forms for the reading by words.
#include "engine/words/wordforms.h"

#include <algorithm>
#include <tuple>

#include "engine/text/unicode.h"

namespace {

// Flattens a mode's tables into two lists: Latin pieces with the Cyrillic letters they stand for,
// and letters that may be missing from the Latin. Each table's keys pass through cyrillicLetters,
// which turns an unusable key into an empty string, and the collector then appends what is left to
// the result. Sorting, removal of duplicates and the gathering of characters work on the finished
// lists, so entries from a new table have to be added before the first sort.
bool isSmallCyrillic(char32_t c) { return (c >= U'а' && c <= U'я') || c == U'ё'; }

// The Cyrillic key lowered; empty when it holds anything but Cyrillic letters.
std::u32string cyrillicLetters(std::string_view key) {
    std::u32string out;
    for (const char32_t c : decodeUtf8(key)) {
        const char32_t lower = toLowerCp(c);
        // One foreign character spoils the whole key: a partial key would tie the Latin to the
        // wrong letters.
        if (!isSmallCyrillic(lower)) return {};
        out += lower;
    }
    return out;
}

struct collector {
    wordForms& Out;
    void form(std::string_view latin, std::u32string_view letters, bool endsWord = false, bool fallback = false) {
        // Callers may pass the result of cyrillicLetters unchecked, since a rejected key arrives
        // here empty and is dropped.
        if (letters.empty()) return;
        const std::string lower = lowerText(latin);
        if (lower.empty()) return;
        Out.Forms.push_back({lower, std::u32string(letters), endsWord, fallback});
    }
    // A zero in after or before means that side sets no condition.
    void silent(char32_t letter, char32_t after = 0, char32_t before = 0) { Out.Silent.push_back({letter, after, before}); }
};

}  // namespace

wordForms buildWordForms(const scheme& mp, const modeRecord& m) {
    wordForms out;
    collector c{out};
    for (const auto& [key, value] : mp) {
        const std::u32string letters = cyrillicLetters(key);
        if (letters.empty()) continue;
        // An empty value means the letter is not written. A silent entry holds one letter, so a
        // longer key with an empty value adds nothing.
        if (!value.empty())
            c.form(value, letters);
        else if (letters.size() == 1)
            c.silent(letters[0]);
    }
    // Context tables: After keys are the letter before and the letter (or the letter alone at
    // the start of a word), Before keys the letter and the one after, Ending keys the end.
    for (const contextRule& r : m.After) {
        const std::u32string k = cyrillicLetters(r.Key);
        if (k.empty()) continue;
        const char32_t letter = k.back();
        // The form is kept without its context, so it may be read anywhere. Only omission keeps
        // the condition: key "ье" with an empty value lets е be missing after ь.
        if (!r.Value.empty())
            c.form(r.Value, std::u32string(1, letter));
        else if (k.size() == 2)
            c.silent(letter, k[0], 0);
    }
    for (const contextRule& r : m.Before) {
        const std::u32string k = cyrillicLetters(r.Key);
        // Here the written letter comes first and its condition second, the reverse of the After
        // keys.
        if (k.size() != 2) continue;
        if (!r.Value.empty())
            c.form(r.Value, std::u32string(1, k[0]));
        else
            c.silent(k[0], 0, k[1]);
    }
    for (const contextRule& r : m.Ending) {
        const std::u32string k = cyrillicLetters(r.Key);
        // The Latin stands for the whole ending, so all the key's letters go into one form.
        if (!k.empty() && !r.Value.empty()) c.form(r.Value, k, true);
    }
    for (const latinLetter& e : m.ReverseExtra) c.form(e.Latin, cyrillicLetters(e.Letter));
    for (const latinLetter& e : m.WordSpellings) {
        const std::u32string k = cyrillicLetters(e.Letter);
        if (k.empty()) continue;
        if (e.Latin.empty())
            c.silent(k[0]);
        else
            c.form(e.Latin, k);
    }

    for (const latinLetter& e : m.FallbackSpellings) c.form(e.Latin, cyrillicLetters(e.Letter), false, true);

    // (a form of another kind too sorts first, and is kept)
    const auto formKey = [](const wordForm& f) { return std::tie(f.Latin, f.Letters, f.EndsWord); };
    // Fallback takes part in the order but not in formKey. If "4" for ч comes both as a fallback
    // and as a scheme value, the scheme's form survives and 4 lands in WordChars, not
    // DigitLetters.
    std::sort(out.Forms.begin(), out.Forms.end(), [&](const wordForm& a, const wordForm& b) {
        return std::tie(a.Latin, a.Letters, a.EndsWord, a.Fallback) < std::tie(b.Latin, b.Letters, b.EndsWord, b.Fallback);
    });
    out.Forms.erase(std::unique(out.Forms.begin(), out.Forms.end(),
                                [&](const wordForm& a, const wordForm& b) { return formKey(a) == formKey(b); }),
                    out.Forms.end());
    const auto silentKey = [](const silentLetter& s) { return std::tie(s.Letter, s.After, s.Before); };
    std::sort(out.Silent.begin(), out.Silent.end(), [&](const silentLetter& a, const silentLetter& b) { return silentKey(a) < silentKey(b); });
    out.Silent.erase(std::unique(out.Silent.begin(), out.Silent.end(),
                                 [&](const silentLetter& a, const silentLetter& b) { return silentKey(a) == silentKey(b); }),
                     out.Silent.end());
    // A letter left unwritten anywhere makes its narrower entries needless.
    std::erase_if(out.Silent, [&](const silentLetter& s) {
        // The unconditional entry has zeros in both fields and so sorts ahead of its letter's
        // narrower ones; it is already kept when they are tested.
        return (s.After || s.Before) && std::any_of(out.Silent.begin(), out.Silent.end(), [&](const silentLetter& t) {
                   return t.Letter == s.Letter && !t.After && !t.Before;
               });
    });

    for (const wordForm& f : out.Forms)
        for (const char32_t ch : decodeUtf8(f.Latin)) {
            // Setting bit 0x20 folds ASCII capitals onto small letters, so one range test covers
            // both. An apostrophe stays outside the range and becomes a word character.
            if (f.Fallback && ch >= '0' && ch <= '9')
                out.DigitLetters.push_back(char(ch));
            else if (ch >= 0x80 || !((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z'))
                out.WordChars.push_back(ch);
        }
    std::sort(out.WordChars.begin(), out.WordChars.end());
    out.WordChars.erase(std::unique(out.WordChars.begin(), out.WordChars.end()), out.WordChars.end());
    std::sort(out.DigitLetters.begin(), out.DigitLetters.end());
    out.DigitLetters.erase(std::unique(out.DigitLetters.begin(), out.DigitLetters.end()), out.DigitLetters.end());
    return out;
}
