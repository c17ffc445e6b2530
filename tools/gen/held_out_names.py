#!/usr/bin/env python3
"""Full names made of the names held out of the tuning (training_text.held_out_name), as people
and documents write them, for measuring the reading of names on names no rule was fitted to.

Usage: held_out_names.py NODE_MODULES [COUNT]   (writes the names, one a line, to standard output)

A name is a surname, a first name and a patronymic formed from a held-out male first name
(gen_lexicon.patronymics), male and female by turns, written in Title, then in CAPITALS, then
as an airline writes it (SURNAME/NAME MR); the same COUNT names in each form. Seeded.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_lexicon  # noqa: E402
import training_text  # noqa: E402

FORMS = ("title", "capitals", "airline")


def name_lists(modules):
    return {k: sorted(gen_lexicon.russian_name_list(modules, k, "surname" if k.startswith("sur") else "name"))
            for k in ("names_male", "names_female", "surnames_male", "surnames_female")}


def full_names(modules, count):
    """(female, [surname, first name, patronymic]) of held-out names, count of them."""
    pool = {k: [w for w in v if training_text.held_out_name(w)] for k, v in name_lists(modules).items()}
    rng = random.Random(7)
    out = []
    for i in range(count):
        female = i % 2 == 1
        surname = rng.choice(pool["surnames_female" if female else "surnames_male"])
        first = rng.choice(pool["names_female" if female else "names_male"])
        male_p, female_p = gen_lexicon.patronymics([rng.choice(pool["names_male"])])
        patronymic = sorted(female_p if female else male_p)
        if patronymic:
            out.append((female, [surname, first, patronymic[0]]))
    return out


def written(female, words, form):
    if form == "title":
        return " ".join(w[:1].upper() + w[1:] for w in words)
    if form == "capitals":
        return " ".join(w.upper() for w in words)
    return words[0].upper() + "/" + words[1].upper() + (" MRS" if female else " MR")


def main():
    modules = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    names = full_names(modules, count)
    for form in FORMS:
        for female, words in names:
            print(written(female, words, form))


if __name__ == "__main__":
    main()
