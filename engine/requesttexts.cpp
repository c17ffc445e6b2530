// The texts a user typed into a request, made valid UTF-8 before any step of the conversion uses them.
#include "engine/requesttexts.h"

#include "engine/text/unicode.h"

const conversionRequest& withValidUserTexts(const conversionRequest& request, std::optional<conversionRequest>& mended) {
    if (isValidUtf8(request.CustomDelimiter) && isValidUtf8(request.CustomMapText)) return request;
    conversionRequest& r = mended.emplace(request);
    r.CustomDelimiter = validUtf8(request.CustomDelimiter);
    r.CustomMapText = validUtf8(request.CustomMapText);
    return r;
}
