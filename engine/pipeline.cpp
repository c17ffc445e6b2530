// The conversion pipeline: scheme, transliteration, delimiter, letter case, telegram capitals.
#include "pipeline.h"

#include "custom.h"
#include "forward.h"
#include "textcase.h"
#include "unicode.h"

std::string valueAtIndex(std::span<const std::string_view> values, long long index) {
    if (values.empty()) return {};
    if (index < 0 || index >= static_cast<long long>(values.size())) return std::string(values[0]);
    return std::string(values[static_cast<size_t>(index)]);
}

scheme activeMap(std::string_view mode, std::string_view customMapText) {
    if (mode == "gost") return gostMap();
    if (mode == "iso9") return iso9Map();
    if (mode == "scientific") return scientificMap();
    if (mode == "airline") return airlineMap();
    if (mode == "mvd") return mvdMap();
    if (mode == "telegram") return telegramMap();
    if (mode == "fio") return fioMap();
    if (mode == "custom") return parseCustomMap(seoMap(), customMapText);
    return seoMap();
}

namespace {

// The same text as translit over activeMap's scheme; the built-in schemes use tables
// built once, so no map is built or hashed per conversion.
std::string forwardText(const conversionRequest& r) {
    if (const forwardTable* builtIn = builtInForwardTable(r.Mode)) return translitWithTable(r.SourceText, *builtIn, r.Mode);
    if (r.Mode == "custom") return translitWithTable(r.SourceText, buildForwardTable(activeMap(r.Mode, r.CustomMapText)), r.Mode);
    return translitWithTable(r.SourceText, *builtInForwardTable("seo"), r.Mode);
}

bool changesWhiteSpace(std::string_view delimiterKey) {
    return delimiterKey == "defis" || delimiterKey == "nignee" || delimiterKey == "custom";
}

bool changesCase(std::string_view registerKey) {
    return registerKey == "niz" || registerKey == "verh" || registerKey == "sentence";
}

}  // namespace

conversionResult convertText(const conversionRequest& r) {
    conversionResult result;
    std::string text;
    if (r.Direction == "reverse") {
        // Only a delimiter that is really there to turn back costs a copy of the source.
        const bool delimiterInUse = r.Delimiter == "defis" || r.Delimiter == "nignee" ||
                                    (r.Delimiter == "custom" && !r.CustomDelimiter.empty());
        const scheme mp = activeMap(r.Mode, r.CustomMapText);
        result.Details = delimiterInUse
            ? reverseTranslitDetailed(prepareReverseSource(r.SourceText, r.Delimiter, r.CustomDelimiter), mp, r.Mode)
            : reverseTranslitDetailed(r.SourceText, mp, r.Mode);
        text = changesCase(r.Register) ? applyRegister(result.Details->Result, r.Register) : result.Details->Result;
    } else {
        text = forwardText(r);
        if (changesWhiteSpace(r.Delimiter)) text = applyDelimiter(text, r.Delimiter, r.CustomDelimiter);
        if (changesCase(r.Register)) text = applyRegister(text, r.Register);
    }
    if (r.Mode == "telegram" && r.Direction == "forward") text = upperText(text);
    result.Text = std::move(text);
    return result;
}
