// The conversion pipeline: one request of text and setting keys in, the finished result out.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "reverse.h"
#include "schemes.h"

// The keys behind the entries of the four drop-down lists, in entry order.
inline constexpr std::array<std::string_view, 2> directionValues{"forward", "reverse"};
inline constexpr std::array<std::string_view, 9> modeValues{
    "seo", "gost", "iso9", "scientific", "airline", "mvd", "telegram", "fio", "custom"};
inline constexpr std::array<std::string_view, 4> delimiterValues{"probel", "defis", "nignee", "custom"};
inline constexpr std::array<std::string_view, 4> registerValues{"format", "verh", "niz", "sentence"};

// The key at a list's selection index; no selection (-1) or an index past the end gives the first key.
std::string valueAtIndex(std::span<const std::string_view> values, long long index);

struct conversionRequest {
    std::string SourceText;
    std::string Direction;
    std::string Mode;
    std::string Delimiter;
    std::string Register;
    std::string CustomDelimiter;
    std::string CustomMapText;
};

struct conversionResult {
    std::string Text;
    std::optional<reverseDetails> Details;   // only after a reverse conversion
};

scheme activeMap(std::string_view mode, std::string_view customMapText);
conversionResult convertText(const conversionRequest& request);
