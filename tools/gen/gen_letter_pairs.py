#!/usr/bin/env python3
"""Regenerates the table of Russian letter pairs in engine/text/decode.cpp from Debian's fortunes-ru.

Usage: python3 tools/gen/gen_letter_pairs.py [fortunes folder, default /usr/share/games/fortunes/ru]

Counts each pair of adjacent letters (upper case folded to lower, ё kept apart) in the
UTF-8 files (*.u8) of the folder, and grades it 0 to 9 by how much more often than chance
(1 in 33 * 33) it comes: a grade step is a factor of 2^1.5, grade 6 is chance, 9 is eight
times chance or more, 0 a pair Russian hardly has. The rows between the two marker lines
of engine/text/decode.cpp are replaced; only a regeneration needs the package, the table is committed.
"""
import collections
import glob
import math
import os
import sys

ALPHABET = "абвгдежзийклмнопрстуфхцчшщъыьэюяё"
BEGIN = "// BEGIN letter pairs (tools/gen/gen_letter_pairs.py)"
END = "// END letter pairs"

folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/games/fortunes/ru"
here = os.path.dirname(os.path.abspath(__file__))
target = os.path.normpath(os.path.join(here, "..", "..", "engine", "text", "decode.cpp"))

index = {c: i for i, c in enumerate(ALPHABET)}
pairs = collections.Counter()
for path in sorted(glob.glob(os.path.join(folder, "*.u8"))):
    with open(path, encoding="utf-8", errors="replace") as f:
        previous = None
        for c in f.read().lower():
            letter = index.get(c)
            if letter is not None and previous is not None:
                pairs[previous, letter] += 1
            previous = letter
total = sum(pairs.values())
if total == 0:
    sys.exit(f"no letters in {folder}/*.u8: install fortunes-ru")


def grade(a, b):
    ratio = (pairs[a, b] + 0.5) / total * len(ALPHABET) ** 2
    return max(0, min(9, round(math.log2(ratio) / 1.5) + 6))


rows = [BEGIN, "//   " + ALPHABET + "      second letter; the first ends each row"]
for a, first in enumerate(ALPHABET):
    grades = "".join(str(grade(a, b)) for b in range(len(ALPHABET)))
    rows.append(f'    "{grades}",   // {first}')
rows.append(END)

with open(target, encoding="utf-8") as f:
    text = f.read()
start, end = text.index(BEGIN), text.index(END) + len(END)
with open(target, "w", encoding="utf-8") as f:
    f.write(text[:start] + "\n".join(rows) + text[end:])
print(f"{total} letter pairs counted; {target} updated")
