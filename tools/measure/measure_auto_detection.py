#!/usr/bin/env python3
"""How often --input-encoding auto takes a short one-line Russian text for the wrong code page.

Draws one-line texts of 5 to 40 letters (or as many as asked) (runs of whole words, with the punctuation between
them) from tests/data/oracle_prose.txt with a fixed seed, encodes each in Windows-1251 and
in KOI8-R, as it stands and in capitals, and runs bukvaritsa-cli on each with
--input-encoding auto. A text is misread when the result differs from that of its UTF-8 form.
Prints the misdetection rate per code page and letter case; no figure is checked.

Usage: tools/measure/measure_auto_detection.py [path/to/bukvaritsa-cli] [texts per row, default 500] [letters, default 5-40]
"""
import os
import random
import re
import subprocess
import sys

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
cli = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "bukvaritsa-cli")
count = int(sys.argv[2]) if len(sys.argv) > 2 else 500
fewest, most = map(int, (sys.argv[3] if len(sys.argv) > 3 else "5-40").split("-"))
if not os.access(cli, os.X_OK):
    sys.exit(f"no executable {cli}: build first (cmake --build build --target bukvaritsa-cli)")

with open(os.path.join(root, "tests", "data", "oracle_prose.txt"), encoding="utf-8") as f:
    lines = [line.strip() for line in f if line.strip()]
letter = re.compile(r"[А-Яа-яЁё]")


def sample_texts(rng, n):
    texts = []
    while len(texts) < n:
        line = rng.choice(lines)
        words = list(re.finditer(r"[А-Яа-яЁё]+", line))
        if not words:
            continue
        target = rng.randint(fewest, most)
        first = rng.randrange(len(words))
        letters, last = 0, first
        while last < len(words) and letters < target:
            letters += len(words[last].group())
            last += 1
        text = line[words[first].start():words[last - 1].end()]
        try:   # KOI8-R has no « » — №
            text.encode("koi8_r")
        except UnicodeEncodeError:
            continue
        if fewest <= letters <= most:
            texts.append(text)
    return texts


def convert(data, *args):
    return subprocess.run([cli, *args], input=data, capture_output=True, check=True).stdout


rng = random.Random(16)
texts = sample_texts(rng, count)
print(f"{count} texts of {fewest}-{most} letters from tests/data/oracle_prose.txt (seed 16), {cli}")
for codec, name in (("cp1251", "Windows-1251"), ("koi8_r", "KOI8-R")):
    for form, change in (("as written", str), ("in capitals", str.upper)):
        wrong = 0
        for text in texts:
            text = change(text)
            want = convert(text.encode("utf-8"))
            if convert(text.encode(codec), "--input-encoding", "auto") != want:
                wrong += 1
        print(f"{name:13} {form:12} misread {wrong:4} of {len(texts)}  ({100 * wrong / len(texts):.1f} %)")
