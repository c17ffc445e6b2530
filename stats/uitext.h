// A text of the interface in its two languages, and the choice between them.
#pragma once
#include <string_view>

struct uiText {
    const char* Ru;
    const char* En;
};

// English exactly when the language is "en"; Russian for every other value.
inline const char* pick(const uiText& t, std::string_view lang) { return lang == "en" ? t.En : t.Ru; }
