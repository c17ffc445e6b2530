#!/usr/bin/env bash
# Whole-process speed of bukvaritsa-cli, median of several runs (hyperfine): forward GOST
# on 10 MiB of Russian prose from Debian's fortunes-ru, reverse SEO on its Latin form, and
# a reverse custom scheme with a 10,000-letter value against one of 100 letters over
# 200 KB of near-matches. Prints MB/s (10^6 bytes) per run; no figure is checked.
# Usage: tools/measure/measure_cli_speed.sh [path/to/bukvaritsa-cli] [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."

cli=$(realpath "${1:-build/bukvaritsa-cli}")
runs=${2:-5}
fortunes=/usr/share/games/fortunes/ru

[ -x "$cli" ] || { echo "no executable $cli: build first (cmake --build build)" >&2; exit 1; }
command -v hyperfine >/dev/null || tools/install_deps.sh measure
command -v hyperfine >/dev/null || { echo "needs hyperfine (Debian package hyperfine)" >&2; exit 1; }
[ -d "$fortunes" ] || { echo "needs Debian's fortunes-ru ($fortunes)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

find "$fortunes" -maxdepth 1 -type f ! -name '*.dat' | sort | xargs cat | grep -v '^%$' > "$work/base.txt"
: > "$work/ru.txt"
while [ "$(stat -c %s "$work/ru.txt")" -lt 10485760 ]; do cat "$work/base.txt" >> "$work/ru.txt"; done
head -c 10485760 "$work/ru.txt" > "$work/ru10.txt"
"$cli" "$work/ru10.txt" > "$work/lat.txt"
python3 - "$work" <<'EOF'
import sys
work = sys.argv[1]
for name, length in (("long", 10000), ("short", 100)):
    open(f"{work}/map_{name}.txt", "w").write("а=" + "x" * length + "\n")
line = "x" * 9999 + "\n"
open(f"{work}/near.txt", "w").write((line * 21)[:200 * 1024])
EOF

measure() {   # name, input file, cli arguments...
  local name=$1 input=$2
  shift 2
  # -N: no shell between hyperfine and the tool; the result goes to /dev/null through -o.
  hyperfine -N --runs "$runs" --warmup 2 --style none --export-json "$work/h.json" \
    "$(printf '%q ' "$cli" "$@" -o /dev/null "$input")" > /dev/null 2>&1
  python3 - "$name" "$input" "$work/h.json" <<'EOF'
import json, os, statistics, sys
name, path, result = sys.argv[1:4]
times = json.load(open(result))["results"][0]["times"]
median = statistics.median(times)
size = os.path.getsize(path)
print(f"{name:34} {size / 1e6:6.2f} MB  median {median * 1000:8.1f} ms  {size / 1e6 / median:7.1f} MB/s")
EOF
}

measure "forward gost"                "$work/ru10.txt" --mode gost
measure "forward seo"                 "$work/ru10.txt"
measure "reverse seo"                 "$work/lat.txt"  --direction reverse
measure "reverse mvd"                 "$work/lat.txt"  --direction reverse --mode mvd
measure "reverse custom, 100 x value"    "$work/near.txt" --direction reverse --mode custom --custom-map "$work/map_short.txt"
measure "reverse custom, 10,000 x value" "$work/near.txt" --direction reverse --mode custom --custom-map "$work/map_long.txt"
