// A text of the interface in its two languages, the choice between them, and the filling
// of a text's %fields.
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
