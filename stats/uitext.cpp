// The filling of an interface text's %fields and the forms of counted nouns.
#include "stats/uitext.h"

// Scans the text byte by byte. At a position where several fields match, the first in list order
// wins, and the scan jumps past its name. A field name must not be empty: it would match
// everywhere and the scan would never advance.
std::string filled(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [field, value] : fields) {
            if (text.substr(i).starts_with(field)) {
                out += value;
                i += field.size();
                replaced = true;
                break;
            }
        }
        // A % that begins no listed field is copied as it stands.
        if (!replaced) out += text[i++];
    }
    return out;
}

const nounForms characterNouns = {"символ", "символа", "символов", "character", "characters"};
const nounForms letterNouns = {"буква", "буквы", "букв", "letter", "letters"};
const nounForms lineNouns = {"строка", "строки", "строк", "line", "lines"};
const nounForms transliterationNouns = {"транслитерация", "транслитерации", "транслитераций", "transliteration",
                                        "transliterations"};
const nounForms byteNouns = {"байт", "байта", "байт", "byte", "bytes"};

const char* nounFor(long long n, const nounForms& forms, std::string_view lang) {
    // Unsigned, so that the smallest count has a size too.
    const unsigned long long size = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    // 1 and -1 take the singular, 0 the plural.
    if (lang == "en") return size == 1 ? forms.EnOne : forms.EnMany;
    const unsigned long long last = size % 10, lastTwo = size % 100;
    // Tested before the last digit: 12 ends in 2 and would otherwise take Few, 111 ends in 1 and
    // would take One.
    if (lastTwo >= 11 && lastTwo <= 14) return forms.Many;
    if (last == 1) return forms.One;
    if (last >= 2 && last <= 4) return forms.Few;
    return forms.Many;
}

std::string countOf(long long n, const nounForms& forms, std::string_view lang) {
    return std::to_string(n) + " " + nounFor(n, forms, lang);
}
