// Full names in the reading by words: a run of two or three capitalised words that fits a
// surname, a first name and a patronymic, in the orders Russian writes them (Жмыркин Семён
// Петрович, Семён Петрович Жмыркин, ИВАНОВА МАРИЯ, Семён Петрович), is read as one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class nameRole : uint8_t { surname, first, patronymic };
constexpr size_t nameRoles = 3;

// How a word may serve in a full name, by gender (0 male, 1 female) and role: the reading it
// takes alone is in the name lists, another of its readings is, or its reading ends as the
// role's words do.
struct nameFit {
    bool OwnListed[2][nameRoles] = {};
    bool Listed[2][nameRoles] = {};
    bool ByEnding[2][nameRoles] = {};
};

// The full name that begins a run of words: how many of them it takes, its gender, and each
// word's role.
struct fullName {
    size_t Length = 0;
    int Gender = 0;
    nameRole Roles[3] = {};
};

// The longest and best fitting full name at the start of words (each word capitalised and
// next to the one before), if any: the first name must be a listed one, the patronymic
// listed or fit by its ending, and so the surname; of three parts, one surname or first name
// may be of any kind where the other two fit; all of one gender. Best: the most words that
// are listed as they read alone, then listed at all. Slashed: the first two words are parted
// by a slash, as an airline writes SURNAME/NAME, which makes the first a surname of any kind.
std::optional<fullName> fullNameAt(std::span<const nameFit> words, bool slashed = false);

// Whether a reading (small letters) ends as a surname of the gender does (-ов, -ин, -ский;
// -ова, -ина, -ская, -енко for both).
bool endsAsSurname(std::string_view reading, int gender);
// Whether a reading (small letters) ends as a patronymic of the gender does (-ович, -евич,
// -ич; -овна, -евна, -ична).
bool endsAsPatronymic(std::string_view reading, int gender);
