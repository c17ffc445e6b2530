// The custom scheme: pairs typed as text over the SEO scheme.
#pragma once
#include <string>
#include <string_view>

#include "schemes.h"

std::string defaultCustomMapText();
scheme parseCustomMap(const scheme& base, std::string_view raw);
