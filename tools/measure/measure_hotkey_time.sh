#!/usr/bin/env bash
# Measures, under Wine, the time from a hotkey's press to the replaced text in another
# program: Wine's notepad.exe holds a Russian line, all selected; the forward key
# (Ctrl+Shift+F11) goes in through the X server (xdotool), and wintool.exe, polling
# notepad's text every millisecond, notes when it changes. Both times are read from the
# same system clock (date +%s%3N, GetSystemTimePreciseAsFileTime). Prints each run and the
# median of 10; judges nothing.
#
# Usage: tools/measure/measure_hotkey_time.sh [build-dir] [runs]
# Without DISPLAY it runs itself in a virtual display (tools/wine/wine_lib.sh).
set -euo pipefail
source "$(dirname "$0")/../wine/wine_lib.sh"
cd "$root"
build=$(wine_build_dir "${1:-}")
runs=${2:-10}
if [ -z "${DISPLAY:-}" ]; then
  export BUILD_WIN_DIR=$build
  in_display "$0" "$build" "$runs"
  exit
fi
wine_setup
need_commands xdotool
exe=$build/bukvaritsa.exe
wintool_exe=$build/wintool.exe
notepad=class=Notepad edit=class=Edit


program_work_folder
mkdir -p "$app_work/home" "$app_work/appdata" "$app_work/temp"
wine notepad >/dev/null 2>&1 &
notepad_pid=$!
trap 'kill $notepad_pid 2>/dev/null || true; close_program' EXIT
wait_for 60 wintool wait "$notepad" 1 >/dev/null 2>&1 || { echo "notepad did not appear" >&2; exit 1; }
start_program "$exe" "$app_work/home" "$app_work/appdata" "$app_work/temp" "$app_work/app.log"
wait_for_main_window || exit 1

text='Съешь же ещё этих мягких французских булок, да выпей чаю.'
times=()
for run in $(seq "$runs"); do
  wid=$(timeout 10 xdotool search --sync --onlyvisible --class notepad | sed -n 1p)
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
  wait_for 10 eval '[[ "$(wintool foreground)" == *Notepad* ]]'
  wintool select "$notepad" "$edit" 0 -1
  xdotool key Delete
  wait_for 10 eval '[ -z "$(wintool gettext "$notepad" "$edit")" ]'
  wintool type "$notepad" "$edit" "$text"
  wintool select "$notepad" "$edit" 0 -1
  sleep 0.5   # the program's clipboard from the run before is back
  out=$app_work/changed.$run
  wintool changed "$notepad" "$edit" 20 >"$out" &
  watcher=$!
  wait_for 20 grep -q ready "$out"
  pressed=$(date +%s%3N)
  xdotool key --clearmodifiers ctrl+shift+F11
  wait "$watcher" || { echo "run $run: notepad's text did not change" >&2; continue; }
  replaced=$(sed -n 2p "$out" | tr -d '\r')
  times+=($((replaced - pressed)))
  echo "run $run: $((replaced - pressed)) ms"
done
[ ${#times[@]} -gt 0 ] || exit 1
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
echo "key press to replaced text in notepad, median of ${#times[@]}: $median ms"
