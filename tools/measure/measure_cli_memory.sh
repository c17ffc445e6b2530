#!/usr/bin/env bash
# Peak memory of bukvaritsa-cli on a large input (default 500 MiB of Russian prose from
# Debian's fortunes-ru, and its SEO transliteration for the reverse direction), from a
# file and through a pipe, against the target of at most 64 MiB whatever the input's size.
# Usage: tools/measure/measure_cli_memory.sh [path/to/bukvaritsa-cli] [MiB]
set -euo pipefail
cd "$(dirname "$0")/../.."

cli=${1:-build/bukvaritsa-cli}
mib=${2:-500}
limit_mib=64
fortunes=/usr/share/games/fortunes/ru

[ -x "$cli" ] || { echo "no executable $cli: build first (cmake --build build)" >&2; exit 1; }
[ -x /usr/bin/time ] || tools/install_deps.sh measure
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package time)" >&2; exit 1; }
[ -d "$fortunes" ] || { echo "needs Debian's fortunes-ru ($fortunes)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The plain files only: the .u8 names link to them and the .dat files are indexes.
find "$fortunes" -maxdepth 1 -type f ! -name '*.dat' | sort | xargs cat | grep -v '^%$' > "$work/base.txt"
"$cli" "$work/base.txt" > "$work/base.lat"
# Its words alone, every run of white space written as a delimiter of two bytes: a text
# without a byte after which the reverse direction can end a block, so it is cut between
# two characters.
LC_ALL=C.UTF-8 sed 's/[^[:alpha:][:space:]]//g' "$work/base.txt" |
  "$cli" --delimiter custom --custom-delimiter "·" > "$work/base.dot"
bytes=$((mib * 1024 * 1024))
repeated() {   # the file over and over into another, cut to the size
  : > "$2"
  while [ "$(stat -c %s "$2")" -lt "$bytes" ]; do cat "$1" >> "$2"; done
  truncate -s "$bytes" "$2"
}
repeated "$work/base.txt" "$work/ru.txt"
repeated "$work/base.lat" "$work/lat.txt"
repeated "$work/base.dot" "$work/dot.txt"

status=0
measure() {   # name, input file, read through a pipe (yes/no), cli arguments...
  local name=$1 input=$2 piped=$3
  shift 3
  local size rss seconds
  size=$(stat -c %s "$input")
  if [ "$piped" = yes ]; then
    cat "$input" | /usr/bin/time -v -o "$work/time.txt" "$cli" "$@" > /dev/null 2> /dev/null
  else
    /usr/bin/time -v -o "$work/time.txt" "$cli" "$@" -o "$work/out.txt" "$input"
    rm -f "$work/out.txt"
  fi
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")   # KiB
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time.txt")
  awk -v n="$name" -v rss="$rss" -v size="$size" -v t="$seconds" -v lim="$limit_mib" 'BEGIN {
    printf "%-34s input %6.1f MiB  peak %6.1f MiB  (%s)%s\n",
           n, size / 1048576, rss / 1024, t, (rss / 1024 > lim ? "  OVER TARGET" : "")
    exit rss / 1024 > lim }' || status=1
}

measure "forward seo, pipe"                "$work/ru.txt"  yes
measure "forward gost, defis, pipe"        "$work/ru.txt"  yes --mode gost --delimiter defis
measure "forward seo, sentence, --stats"   "$work/ru.txt"  yes --register sentence --stats
measure "reverse seo, pipe"                "$work/lat.txt" yes --direction reverse
measure "reverse mvd, upper, --stats"      "$work/lat.txt" yes --direction reverse --mode mvd --register verh --stats
measure "reverse seo, 2-byte delimiter, pipe" "$work/dot.txt" yes --direction reverse --delimiter custom --custom-delimiter "·"
measure "forward seo, file"                "$work/ru.txt"  no
measure "reverse seo, file"                "$work/lat.txt" no  --direction reverse
exit $status
