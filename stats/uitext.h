// A text of the interface in its two languages, the choice between them, and the filling
// of a text's %fields, and the forms of a counted noun.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

struct uiText {
    const char* Ru;
    const char* En;
};

// English exactly when the language is "en"; Russian for every other value.
inline const char* pick(const uiText& t, std::string_view lang) { return lang == "en" ? t.En : t.Ru; }

// The text with each %field replaced by its value, in one pass, so that a value (a file
// name may hold anything) is never searched again. Where one field's name begins
// another's, the longer one comes first in fields.
std::string filled(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> fields);

// The forms of a counted noun. Russian takes one of three by the last digits of the count
// (1 строка, 2 строки, 5 строк; 21 строка, 11 строк), English one of two.
struct nounForms {
    const char* One;    // 1, 21, 101 строка
    const char* Few;    // 2–4, 22–24 строки
    const char* Many;   // 0, 5–20, 25 строк
    const char* EnOne;
    const char* EnMany;
};
// The form that goes with n (a negative count as its size) in the language.
const char* nounFor(long long n, const nounForms& forms, std::string_view lang);
// "5 строк", "1 line": the count and its noun.
std::string countOf(long long n, const nounForms& forms, std::string_view lang);

// The nouns that the statistics and the file notice count.
extern const nounForms characterNouns, letterNouns, lineNouns, transliterationNouns, byteNouns;
