// The custom scheme: "letter=value" pieces typed by the user, laid over the SEO scheme.
#include "engine/schemes/custom.h"

#include <vector>

#include "engine/text/textcase.h"
#include "engine/text/unicode.h"

namespace {

// The default text: the SEO value of each small letter, one pair a line.
constexpr const char* defaultPairs[] = {
    "а=a", "б=b", "в=v", "г=g", "д=d", "е=e", "ё=yo", "ж=zh", "з=z", "и=i", "й=y",
    "к=k", "л=l", "м=m", "н=n", "о=o", "п=p", "р=r", "с=s", "т=t", "у=u", "ф=f",
    "х=kh", "ц=ts", "ч=ch", "ш=sh", "щ=shch", "ъ=", "ы=y", "ь=", "э=e", "ю=yu", "я=ya",
};

std::vector<std::string_view> whiteSpaceFields(std::string_view s) {
    std::vector<std::string_view> fields;
    size_t i = 0, fieldStart = std::string_view::npos;
    while (i < s.size()) {
        const decodedChar c = decodeUtf8At(s, i);
        if (isWhiteSpace(c.Cp)) {
            if (fieldStart != std::string_view::npos) fields.push_back(s.substr(fieldStart, i - fieldStart));
            fieldStart = std::string_view::npos;
        } else if (fieldStart == std::string_view::npos) {
            fieldStart = i;
        }
        i += c.Length;
    }
    if (fieldStart != std::string_view::npos) fields.push_back(s.substr(fieldStart));
    return fields;
}

constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

bool isPieceEnd(char c) { return c == '\r' || c == '\n' || c == ';' || c == ','; }

// One piece of the text: a pair, or nothing (a comment, a lone word, an empty left side).
bool splitPiece(std::string_view piece, std::string& left, std::string& right) {
    const std::string_view line = trimmedText(piece);
    if (line.empty() || line.starts_with("#") || line.starts_with("//")) return false;
    size_t sep = line.find('=');
    if (sep == std::string_view::npos) sep = line.find(':');
    if (sep != std::string_view::npos) {
        left = trimmedText(line.substr(0, sep));
        right = trimmedText(line.substr(sep + 1));
    } else {
        const std::vector<std::string_view> fields = whiteSpaceFields(line);
        if (fields.size() < 2) return false;
        left = fields[0];
        right.clear();
        for (size_t f = 1; f < fields.size(); ++f) {
            if (f > 1) right += ' ';
            right += fields[f];
        }
    }
    return !left.empty();
}

}  // namespace

std::string defaultCustomMapText() {
    std::string text;
    for (const char* pairText : defaultPairs) {
        if (!text.empty()) text += "\r\n";
        text += pairText;
    }
    return text;
}

scheme parseCustomMap(const scheme& base, std::string_view raw) {
    if (raw.starts_with(utf8Bom)) raw.remove_prefix(utf8Bom.size());
    scheme result = base;
    std::string left, right;
    size_t start = 0;
    // Line breaks (CR LF, CR, LF), semicolons and commas all end a piece; the empty pieces
    // between CR and LF give nothing, so splitting at each of them is the same.
    for (size_t i = 0; i <= raw.size(); ++i) {
        if (i < raw.size() && !isPieceEnd(raw[i])) continue;
        if (splitPiece(raw.substr(start, i - start), left, right)) {
            result[left] = right;
            const decodedChar only = decodeUtf8At(left, 0);
            const char32_t upper = toUpperCp(only.Cp);
            if (only.Length == left.size() && upper != only.Cp) {
                std::string upperLeft;
                appendUtf8(upperLeft, upper);
                result[upperLeft] = upperFirst(right);
            }
        }
        start = i + 1;
    }
    return result;
}

std::string customMapFileText(std::string_view bytes) {
    const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
    if (!little && !big) return std::string(bytes.starts_with(utf8Bom) ? bytes.substr(utf8Bom.size()) : bytes);
    std::string text;
    text.reserve(bytes.size());
    const auto unitAt = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return little ? a | b << 8 : a << 8 | b;
    };
    size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unitAt(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(text, u >= 0xD800 && u <= 0xDFFF ? replacementChar : u);
    }
    if (i < bytes.size()) appendUtf8(text, replacementChar);   // an odd last byte
    return text;
}
