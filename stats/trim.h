// Trimming Unicode white space from both ends of a text.
#pragma once
#include <string_view>

// The text without leading and trailing White_Space code points; a view into text.
std::string_view trimmedText(std::string_view text);
