// Full names: the orders of their parts and the endings of surnames and patronymics.
#include "engine/words/fullnames.h"

#include <algorithm>
#include <iterator>

namespace {

struct surnameEnding {
    std::string_view Ending;
    bool Male, Female;
};
constexpr surnameEnding surnameEndings[] = {
//   ending    male   female
    {"ов",     true,  false}, {"ев",     true,  false}, {"ёв",     true,  false}, {"ин",     true,  false},
    {"ын",     true,  false}, {"ский",   true,  false}, {"цкий",   true,  false}, {"ской",   true,  false},
    {"ова",    false, true},  {"ева",    false, true},  {"ёва",    false, true},  {"ина",    false, true},
    {"ына",    false, true},  {"ская",   false, true},  {"цкая",   false, true},
    {"енко",   true,  true},  {"ук",     true,  true},  {"юк",     true,  true},  {"ых",     true,  true},
    {"их",     true,  true},  {"ян",     true,  true},  {"дзе",    true,  true},  {"швили",  true,  true},
};

struct patronymicEnding {
    std::string_view Ending;
    int Gender;
};
constexpr patronymicEnding patronymicEndings[] = {
    {"ович", 0}, {"евич", 0}, {"ёвич", 0}, {"ич", 0},
    {"овна", 1}, {"евна", 1}, {"ёвна", 1}, {"ична", 1}, {"инична", 1},
};

// The orders of a full name's parts, longest first.
struct nameOrder {
    size_t Length;
    nameRole Roles[3];
};
constexpr nameOrder nameOrders[] = {
    {3, {nameRole::surname, nameRole::first, nameRole::patronymic}},   // Жмыркин Семён Петрович
    {3, {nameRole::first, nameRole::patronymic, nameRole::surname}},   // Семён Петрович Жмыркин
    {2, {nameRole::surname, nameRole::first}},                         // ИВАНОВА МАРИЯ
    {2, {nameRole::first, nameRole::patronymic}},                      // Семён Петрович
};

}  // namespace

std::optional<fullName> fullNameAt(std::span<const nameFit> words, bool slashed) {
    std::optional<fullName> best;
    int bestScore = 0;
    for (const nameOrder& order : nameOrders) {
        if (order.Length > words.size() || (best && best->Length > order.Length)) continue;
        for (int gender = 0; gender < 2; ++gender) {
            int score = 0;
            bool fits = true;
            size_t anyKind = 0;   // parts that only their place makes a name's
            for (size_t k = 0; k < order.Length && fits; ++k) {
                const nameRole role = order.Roles[k];
                const bool listed = words[k].Listed[gender][size_t(role)];
                const bool fitsAlone = listed || (role != nameRole::first && words[k].ByEnding[gender][size_t(role)]);
                // Of three parts, a surname or a first name may be of any kind beside the other two
                // (Жмыркин Нимрод Тихомилович); of two, a surname before an airline's slash.
                const bool placed = role != nameRole::patronymic && (order.Length == 3 || (slashed && k == 0 && role == nameRole::surname));
                fits = fitsAlone || placed;
                anyKind += !fitsAlone;
                score += words[k].OwnListed[gender][size_t(role)] ? 3 : listed ? 2 : fitsAlone ? 1 : 0;
            }
            if (!fits || anyKind > 1 || score <= bestScore) continue;
            bestScore = score;
            best = fullName{order.Length, gender, {order.Roles[0], order.Roles[1], order.Roles[2]}};
        }
    }
    return best;
}

bool endsAsSurname(std::string_view reading, int gender) {
    return std::any_of(std::begin(surnameEndings), std::end(surnameEndings), [&](const surnameEnding& e) {
        return reading.size() > e.Ending.size() + 2 && reading.ends_with(e.Ending) && (gender ? e.Female : e.Male);
    });
}

bool endsAsPatronymic(std::string_view reading, int gender) {
    return std::any_of(std::begin(patronymicEndings), std::end(patronymicEndings), [&](const patronymicEnding& e) {
        return reading.size() > e.Ending.size() + 4 && reading.ends_with(e.Ending) && e.Gender == gender;
    });
}
