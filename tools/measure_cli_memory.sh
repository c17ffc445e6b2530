#!/usr/bin/env bash
# Peak memory of bukvaritsa-cli on a large input (default 100 MiB of Russian prose from
# Debian's fortunes-ru, and its SEO transliteration for the reverse direction), against
# the target of at most 6 times the input size.
# Usage: tools/measure_cli_memory.sh [path/to/bukvaritsa-cli] [MiB]
set -euo pipefail
cd "$(dirname "$0")/.."

cli=${1:-build/bukvaritsa-cli}
mib=${2:-100}
limit_ratio=6
fortunes=/usr/share/games/fortunes/ru

[ -x "$cli" ] || { echo "no executable $cli: build first (cmake --build build)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package time)" >&2; exit 1; }
[ -d "$fortunes" ] || { echo "needs Debian's fortunes-ru ($fortunes)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The plain files only: the .u8 names link to them and the .dat files are indexes.
find "$fortunes" -maxdepth 1 -type f ! -name '*.dat' | sort | xargs cat | grep -v '^%$' > "$work/base.txt"
bytes=$((mib * 1024 * 1024))
: > "$work/ru.txt"
while [ "$(stat -c %s "$work/ru.txt")" -lt "$bytes" ]; do cat "$work/base.txt" >> "$work/ru.txt"; done
truncate -s "$bytes" "$work/ru.txt"
"$cli" "$work/base.txt" > "$work/base.lat"
: > "$work/lat.txt"
while [ "$(stat -c %s "$work/lat.txt")" -lt "$bytes" ]; do cat "$work/base.lat" >> "$work/lat.txt"; done
truncate -s "$bytes" "$work/lat.txt"

status=0
measure() {   # name, input file, read through a pipe (yes/no), cli arguments...
  local name=$1 input=$2 piped=$3
  shift 3
  local size rss seconds
  size=$(stat -c %s "$input")
  if [ "$piped" = yes ]; then
    cat "$input" | /usr/bin/time -v -o "$work/time.txt" "$cli" "$@" -o "$work/out.txt"
  else
    /usr/bin/time -v -o "$work/time.txt" "$cli" "$@" -o "$work/out.txt" "$input"
  fi
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")   # KiB
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time.txt")
  awk -v n="$name" -v rss="$rss" -v size="$size" -v t="$seconds" -v lim="$limit_ratio" 'BEGIN {
    ratio = rss * 1024 / size
    printf "%-28s input %6.1f MiB  peak %7.1f MiB  %.2fx input  (%s)%s\n",
           n, size / 1048576, rss / 1024, ratio, t, (ratio > lim ? "  OVER TARGET" : "")
    exit ratio > lim }' || status=1
}

measure "forward seo"             "$work/ru.txt"  no
measure "forward gost, defis"     "$work/ru.txt"  no  --mode gost --delimiter defis
measure "forward seo, sentence"   "$work/ru.txt"  no  --register sentence
measure "forward seo, from a pipe" "$work/ru.txt"  yes
measure "reverse seo"             "$work/lat.txt" no  --direction reverse
measure "reverse mvd, upper"      "$work/lat.txt" no  --direction reverse --mode mvd --register upper
exit $status
