// Delimiters and letter case: the text steps around the transliteration.
#pragma once
#include <string>
#include <string_view>

std::string applyDelimiter(std::string_view text, std::string_view delimiterKey, std::string_view customDelimiter);
std::string replaceWhitespace(std::string_view text, std::string_view replacement);
std::string prepareReverseSource(std::string_view text, std::string_view delimiterKey, std::string_view customDelimiter);
std::string applyRegister(std::string_view text, std::string_view registerKey);
std::string capitalizeSentences(std::string_view text);

// The text without leading and trailing White_Space code points; a view into text.
std::string_view trimmedText(std::string_view text);
