#!/usr/bin/env bash
# Measures, under Wine, how fast the real bukvaritsa.exe answers a user: keystrokes at the
# end of a 10 KB and of a 1 MB multi-line source, a 1 MB multi-line paste, a paste of one
# very long line, and keystrokes at the end of a 10 KB Latin source read by words. The times are printed for the record and never judged: they depend
# on the machine.
#
# Each keystroke figure has its baseline: the same keystrokes typed into the result box
# while it holds the same source text, which starts no conversion, so that only the edit
# box itself works. The source keystroke minus that baseline is the program's own share
# (conversion, statistics, and writing the result box and labels).
#
# Each figure is the time of one cross-process SendMessageW (WM_CHAR or WM_PASTE) from
# wintool.exe: the edit box sends its EN_CHANGE inside that call, so it covers the
# conversion, the statistics and the writing of the result box and labels, but not the
# repaint that follows.
#
# Usage: tools/wine/wine_timings.sh [build-dir]   (needs DISPLAY and WINEPREFIX, as wine_e2e.sh)
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
cd "$root"
build=$(wine_build_dir "${1:-}")
: "${DISPLAY:?wine_timings.sh needs an X display}"
: "${WINEPREFIX:?wine_timings.sh needs WINEPREFIX}"
wine_setup
need_commands xdotool
wintool_exe=$build/wintool.exe
WINTOOL_TIMEOUT=600

program_work_folder
tmp=$app_work

# Russian prose in numbered lines of 155 bytes (88 characters).
lines() {
  awk -v n="$1" 'BEGIN { for (i = 1; i <= n; i++)
    printf "%05d Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация.\n", i }'
}
lines 66 >"$tmp/10k.txt"     # 10,230 bytes
lines 6765 >"$tmp/1m.txt"    # 1,048,575 bytes
# One line of 30,000 characters.
awk 'BEGIN { for (i = 0; i < 3000; i++) printf "щука и ёж " }' >"$tmp/line.txt"
printf 'Быстрая коричневая лиса прыгает через ленивую собаку' >"$tmp/keys.txt"
printf 'abcdefghijklmnopqrstuvwxyz' >"$tmp/latin.txt"
printf 'abcde' >"$tmp/five.txt"
# The same prose in SEO's Latin, for the reading by words (10,300 bytes).
awk 'BEGIN { for (i = 1; i <= 100; i++)
  printf "%05d Sesh zhe eshchyo etikh myagkikh frantsuzskikh bulok, da vypey chayu. Shirokaya elektrifikatsiya.\n", i }' >"$tmp/10k-latin.txt"
printf 'Bystraya korichnevaya lisa prygaet cherez lenivuyu sobaku' >"$tmp/keys-latin.txt"
printf 'Широкая эл' >"$tmp/ten.txt"   # fewer at 1 MB, where a keystroke may take seconds

home=$tmp/home
mkdir -p "$home"
start_program "$build/bukvaritsa.exe" "$home" "$home" "$home" /dev/null
wait_for_main_window

clear_source() {
  read -r x y w h < <(wintool rect "$main" $idClear1)
  xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.5
}
units() { wintool gettext "$main" "$1" | wc -m; }

median() { sed -n 's/.* median \([0-9.]*\) ms.*/\1/p'; }
# Keystrokes at the end of a source, then the same into the result box holding the source.
keystrokes() {   # label source-file keys-file
  local typed base
  clear_source
  echo "$1 ($(wc -c <"$2") bytes, $(wc -l <"$2") lines): $(wintool pastetimed "$main" $idText1 "$2")"
  typed=$(wintool typetimed "$main" $idText1 "$3")
  echo "  keystrokes at its end: $typed"
  wintool settimed "$main" $idText2 "$2" >/dev/null
  base=$(wintool typetimed "$main" $idText2 "$3")
  echo "  baseline, the same into an edit box holding the source: $base"
  awk -v t="$(median <<<"$typed")" -v b="$(median <<<"$base")" \
    'BEGIN { printf "  the program'"'"'s own share: %.2f ms median (%.2f - %.2f)\n", t - b, t, b }'
}

echo "== timings under Wine (mode SEO; not judged)"
echo "keystroke into the result box (no conversion; the edit box and the call alone):"
echo "  $(wintool typetimed "$main" $idText2 "$tmp/latin.txt")"
keystrokes "10 KB multi-line source" "$tmp/10k.txt" "$tmp/keys.txt"
# The edit box's own share of writing a whole result: the same result written once more.
clear_source
wintool pastetimed "$main" $idText1 "$tmp/10k.txt" >/dev/null
wintool gettext "$main" $idText2 >"$tmp/result.txt"
echo "  a whole 10 KB result written into the result box: $(wintool settimed "$main" $idText2 "$tmp/result.txt")"
keystrokes "1 MB multi-line source" "$tmp/1m.txt" "$tmp/ten.txt"
clear_source
echo "1 MB multi-line paste ($(wc -c <"$tmp/1m.txt") bytes): $(wintool pastetimed "$main" $idText1 "$tmp/1m.txt")"
echo "  result box holds $(units $idText2) characters for $(units $idText1) in the source"
clear_source
echo "one line of 30,000 characters: $(wintool pastetimed "$main" $idText1 "$tmp/line.txt")"
echo "  keystrokes at its end: $(wintool typetimed "$main" $idText1 "$tmp/five.txt")"

# The third direction, Latin to Russian by words, picked in the direction list with the mouse.
idDirection=1003
read -r x y w h < <(wintool rect "$main" $idDirection)
xdotool mousemove --sync $((x + w / 2)) $((y + 12)) click 1
sleep 1
read -r ix iy < <(wintool item "$main" $idDirection 2)
xdotool mousemove --sync "$ix" "$iy" click 1
sleep 1
if [ "$(wintool sel "$main" $idDirection | tr -d '\r')" = 2 ]; then
  keystrokes "by words: 10 KB multi-line SEO Latin source" "$tmp/10k-latin.txt" "$tmp/keys-latin.txt"
else
  echo "by words: the direction list could not be set to its third entry"
fi
