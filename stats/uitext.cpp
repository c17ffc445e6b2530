// The filling of an interface text's %fields.
#include "stats/uitext.h"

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
        if (!replaced) out += text[i++];
    }
    return out;
}
