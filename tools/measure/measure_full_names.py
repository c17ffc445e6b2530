#!/usr/bin/env python3
"""The share of full names read back whole by bukvaritsa-cli --direction reverse-words.

Full names are made of the names held out of the tuning (tools/gen/held_out_names.py), in Title, in CAPITALS and as an airline writes
them (SURNAME/NAME MR); each is converted forward by the scheme and read back.
A name is right when every word is; where the scheme writes ё as e (mvd), a word read with е
for the list's ё is right too when the lists hold its е spelling as well (Семен beside Семён).

Usage: measure_full_names.py CLI NODE_MODULES [COUNT]
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gen"))
import gen_lexicon  # noqa: E402
import held_out_names  # noqa: E402


def run(cli, args, text):
    return subprocess.run([cli] + args, input=text.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout.decode("utf-8")


def main():
    cli, modules = sys.argv[1:3]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 2000
    names = held_out_names.full_names(modules, count)
    lists = held_out_names.name_lists(modules)
    listed = set().union(*lists.values()) | set().union(*gen_lexicon.patronymics(lists["names_male"]))
    for mode, forms in (("mvd", ("title", "capitals", "airline")), ("gost", ("title", "capitals", "airline")),
                        ("iso9", ("capitals",))):
        for form in forms:
            want = [held_out_names.written(f, w, form) for f, w in names]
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
