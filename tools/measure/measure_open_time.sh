#!/usr/bin/env bash
# Measures under Wine how long the window takes to open a text file, by its size: the
# file read, decoded, put into the source box, converted and painted (open), and the
# same text converted again in another mode (convert). The figures choose the largest
# file the window opens (maxOpenBytes in window/filecommands.h) and tell from which size a
# conversion runs long enough to show the wait cursor (slowStepDelay in window/waitcursor.h).
# They depend on the machine and are printed, never judged.
#
# Usage: tools/measure/measure_open_time.sh [build-dir] [KiB ...]
#        (default sizes: 256 512 1024 2048 4096 8192 16384 KiB)
# Needs the cross build (open_timing.exe). Runs in its own virtual display with a window
# manager; the Wine prefix is WINEPREFIX (default: .wine-test in the checkout).
set -euo pipefail
source "$(dirname "$0")/../wine/wine_lib.sh"
cd "$root"
build=$(wine_build_dir "${1:-}")
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(256 512 1024 2048 4096 8192 16384)
wine_setup

if [ "${MEASURE_IN_DISPLAY:-}" != 1 ]; then
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  timeout 30 wineserver -w >/dev/null 2>&1 || true
  export MEASURE_IN_DISPLAY=1
  in_display "$0" "$build" "${sizes[@]}"
  exit
fi
[ -f "$build/open_timing.exe" ] || { echo "no $build/open_timing.exe: build the target open_timing" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Russian prose in lines of 155 bytes, as a user's text file would hold.
line='Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация.'
files=()
for kib in "${sizes[@]}"; do
  f=$tmp/text-${kib}KiB.txt
  # The last line is cut at the size; awk may meet the closed pipe on its way out.
  { LC_ALL=C awk -v bytes=$((kib << 10)) -v line="$line" 'BEGIN { n = 0; i = 0
      while (n < bytes) { s = sprintf("%05d %s\n", ++i, line); printf "%s", s; n += length(s) } }' || true; } |
    head -c $((kib << 10)) >"$f"
  files+=("$(winepath -w "$f" | tr -d '\r')")
done

echo "bytes      open_ms  convert_ms"
rc=0
timeout 3000 wine "$build/open_timing.exe" "${files[@]}" >"$tmp/times" || rc=$?
tr -d '\r' <"$tmp/times" | awk '{ printf "%-10s %7s  %10s\n", $1, $2, $3 }'
[ "$rc" = 0 ] || { echo "open_timing.exe ended with $rc" >&2; exit 1; }
