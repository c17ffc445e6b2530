#!/usr/bin/env bash
# The figures of the reading by words, from a native build (default: build):
#  - exact share of Cyrillic words after forward and back, per mode, beside the rule-based
#    reverse's, and the share of the original's Latin words kept (reverse_words_bench, on the
#    fortunes files held out of the lexicon: tools/gen/lexicon_held_out.txt);
#  - whole-process speed of bukvaritsa-cli --direction reverse-words on 6 MB of SEO Latin made
#    from the held-out files, beside --direction reverse;
#  - the lexicon's first load (reverse_words_bench);
#  - how much the reading by words adds to each program: the lexicon and the objects of the
#    new engine files.
# Usage: tools/measure/measure_reverse_words.sh [build-dir [windows-build-dir]]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cli=$build/bukvaritsa-cli
bench=$build/reverse_words_bench
fortunes=/usr/share/games/fortunes/ru
for f in "$cli" "$bench"; do [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== exact shares (held-out fortunes)"
"$bench" --benchmark_filter='exactShare' --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
for b in json.load(sys.stdin)["benchmarks"]:
    print("%s: words %.2f%% (rules %.2f%%; with ё and е alike %.2f%%), Latin kept %.2f%% (rules %.2f%%)" % (
        b["name"].split("/")[1], b["exact_pct"], b["rules_exact_pct"], b["yo_as_e_exact_pct"],
        b["latin_kept_pct"], b["rules_latin_kept_pct"]))'

echo "== whole process on 6 MB of Latin"
: >"$work/russian.txt"
grep -v '^#' "$root/tools/gen/lexicon_held_out.txt" | while read -r name; do
  [ -n "$name" ] && grep -v '^%$' "$fortunes/$name" >>"$work/russian.txt"
done
"$cli" --mode seo <"$work/russian.txt" >"$work/latin1.txt"
: >"$work/latin.txt"
while [ "$(stat -c %s "$work/latin.txt")" -lt 6291456 ]; do cat "$work/latin1.txt" >>"$work/latin.txt"; done
head -c 6291456 "$work/latin.txt" | sed '$d' >"$work/latin6.txt"
size=$(stat -c %s "$work/latin6.txt")
# Wall time, best of three, and the CPU time of that run (user and system): on a machine
# shared with other work the CPU time says more.
for direction in reverse-words reverse; do
  best=
  cpu=
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$cli" --direction "$direction" --mode seo <"$work/latin6.txt" >/dev/null
    read -r wall user system <"$work/time"
    if [ -z "$best" ] || [ "$(echo "$wall < $best" | bc -l)" = 1 ]; then best=$wall; cpu=$(echo "$user + $system" | bc -l); fi
  done
  printf '%s: %.2f s wall (%.1f MB/s), %.2f s CPU (%.1f MB/s) on %d bytes\n' "$direction" "$best" \
    "$(echo "$size / $best / 1000000" | bc -l)" "$cpu" "$(echo "$size / $cpu / 1000000" | bc -l)" "$size"
done

echo "== first load of the lexicon"
"$bench" --benchmark_filter='lexiconLoad' 2>/dev/null | grep lexiconLoad

echo "== what the reading by words adds to each program"
objects=$(find "$build" -path '*core.dir*' \( -name 'lexicon_data.cpp.o' -o -name 'lexicon.cpp.o' -o -name 'reverse_words.cpp.o' -o -name 'wordforms.cpp.o' -o -name 'wordcontext.cpp.o' \))
size -t $objects | tail -1 | awk '{printf "text+data of the lexicon and the new engine files: %.2f MB\n", ($1 + $2) / 1e6}'
echo "lexicon itself: $(stat -c %s "$build/lexicon/lexicon.bin") bytes"
# The same in the Windows programs, which both link them once.
if [ -n "${2:-}" ]; then
  objects=$(find "$2" -path '*core.dir*' \( -name 'lexicon_data.cpp.obj' -o -name 'lexicon.cpp.obj' -o -name 'reverse_words.cpp.obj' -o -name 'wordforms.cpp.obj' -o -name 'wordcontext.cpp.obj' \))
  x86_64-w64-mingw32-size -t $objects | tail -1 | awk '{printf "Windows: text+data of the lexicon and the new engine files, in each exe: %.2f MB\n", ($1 + $2) / 1e6}'
  for exe in bukvaritsa.exe bukvaritsa-cli.exe; do echo "Windows: $exe is $(stat -c %s "$2/$exe") bytes"; done
fi
