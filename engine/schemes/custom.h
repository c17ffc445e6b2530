// The custom scheme: pairs typed as text over the SEO scheme.
#pragma once
#include <string>
#include <string_view>

#include "engine/schemes/schemes.h"

std::string defaultCustomMapText();
// A leading byte-order mark (U+FEFF), as an editor may put before the first pair, is skipped.
scheme parseCustomMap(const scheme& base, std::string_view raw);

// The text of a custom scheme file: UTF-16 in either byte order when it starts with that
// order's byte-order mark, else UTF-8; the mark itself is dropped.
std::string customMapFileText(std::string_view bytes);
