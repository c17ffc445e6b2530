#!/usr/bin/env python3
"""The share of full names read back whole by bukvaritsa-cli --direction reverse-words.

Full names are made from russian_name's lists, of the names held out by their CRC-32
(crc32 % 10 == 0; never tuned on): surname, first name and a patronymic formed from a male
first name (gen_lexicon.patronymics), male and female, written in Title, in CAPITALS and as an
airline writes them (SURNAME/NAME MR); each is converted forward by the scheme and read back.
A name is right when every word is; where the scheme writes ё as e (mvd), a word read with е
for the list's ё is right too when the lists hold its е spelling as well (Семен beside Семён).

Usage: measure_full_names.py CLI NODE_MODULES [COUNT]
"""
import os
import random
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gen"))
import gen_lexicon  # noqa: E402


def held_out(name):
    return zlib.crc32(name.encode("utf-8")) % 10 == 0


def full_names(modules, count):
    lists = {k: sorted(gen_lexicon.russian_name_list(modules, k, "surname" if k.startswith("sur") else "name"))
             for k in ("names_male", "names_female", "surnames_male", "surnames_female")}
    rng = random.Random(7)
    pool = {k: [w for w in v if held_out(w)] for k, v in lists.items()}
    fathers = pool["names_male"]
    out = []
    for i in range(count):
        female = i % 2 == 1
        surname = rng.choice(pool["surnames_female" if female else "surnames_male"])
        first = rng.choice(pool["names_female" if female else "names_male"])
        male_p, female_p = gen_lexicon.patronymics([rng.choice(fathers)])
        patronymic = sorted(female_p if female else male_p)
        if not patronymic:
            continue
        out.append((female, [surname, first, patronymic[0]]))
    listed = set().union(*lists.values()) | gen_lexicon.patronymics(lists["names_male"])[0] | \
        gen_lexicon.patronymics(lists["names_male"])[1]
    return out, listed


def written(female, words, form):
    if form == "title":
        return " ".join(w[:1].upper() + w[1:] for w in words)
    if form == "capitals":
        return " ".join(w.upper() for w in words)
    return words[0].upper() + "/" + words[1].upper() + (" MRS" if female else " MR")


def run(cli, args, text):
    return subprocess.run([cli] + args, input=text.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout.decode("utf-8")


def main():
    cli, modules = sys.argv[1:3]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    names, listed = full_names(modules, count)
    for mode, forms in (("mvd", ("title", "capitals", "airline")), ("gost", ("title", "capitals", "airline")),
                        ("iso9", ("capitals",))):
        for form in forms:
            want = [written(f, w, form) for f, w in names]
            latin = run(cli, ["--mode", mode], "\n".join(want) + "\n")
            back = run(cli, ["--direction", "reverse-words", "--mode", mode], latin).split("\n")
            right = 0
            for w, b in zip(want, back):
                ok = w == b
                if not ok and mode == "mvd" and len(w) == len(b):
                    ok = all(x == y or (x.replace("ё", "е").replace("Ё", "Е") == y and
                                        x.lower().replace("ё", "е") in listed)
                             for x, y in zip(w.replace("/", " ").split(), b.replace("/", " ").split()))
                right += ok
            print(f"{mode} {form}: {right}/{len(want)} = {100.0 * right / len(want):.2f}%")


if __name__ == "__main__":
    main()
