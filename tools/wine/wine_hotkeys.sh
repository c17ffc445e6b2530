#!/usr/bin/env bash
# The hotkeys in another program: Wine's own notepad.exe beside the real bukvaritsa.exe.
# Text goes into notepad through wintool.exe (WM_CHAR: xdotool garbles Cyrillic under Wine),
# the hotkeys through the X server (xdotool). Checked: notepad's text after each key and the
# clipboard put back; nothing selected changes nothing; the tray menu's clipboard actions
# (sent to the window as the menu's commands: the notification area cannot be clicked in
# Xvfb); the hotkey dialog, a changed key working after a restart; a key held by another
# program named in the notice line; a second start bringing the first window forward.
#
# Usage: tools/wine/wine_hotkeys.sh [build-dir]   (default: build-win in the checkout)
# Needs DISPLAY with a window manager, and WINEPREFIX; tools/wine/wine_tests.sh provides both.
set -euo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/wine_lib.sh"
cd "$root"
build=$(wine_build_dir "${1:-}")
: "${DISPLAY:?wine_hotkeys.sh needs an X display (tools/wine/wine_tests.sh makes one)}"
: "${WINEPREFIX:?wine_hotkeys.sh needs WINEPREFIX}"
wine_setup
need_commands xdotool

exe=$build/bukvaritsa.exe
wintool_exe=$build/wintool.exe
for f in "$exe" "$wintool_exe"; do
  [ -f "$f" ] || { echo "wine_hotkeys.sh: $f is not built" >&2; exit 1; }
done
title='Bukvaritsa — транслитерация'
notepad=class=Notepad
edit=class=Edit
dialog=class=BukvaritsaHotkeyDialog
# The tray menu's commands and the dialog's controls, as window/tray.h and window/hotkeydialog.h have them.
idTrayAuto=2202 idTrayForward=2203 idTrayHotkeys=2205

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }
die() { echo "FAIL: $*" >&2; exit 1; }
expect_eq() {   # what got want
  if [ "$2" == "$3" ]; then pass "$1"; else fail "$1: want [$3], got [$2]"; fi
}

notepad_text() { wintool gettext "$notepad" "$edit"; }
clipboard() { wintool getclip; }
notice() { wintool gettext "$main" $idNotice; }
is_clipboard() { [ "$(clipboard)" == "$1" ]; }
is_notepad() { [ "$(notepad_text)" == "$1" ]; }

# notepad in front, as Windows sees it: the keys that xdotool sends go to that window.
notepad_in_front() { [[ "$(wintool foreground)" == *Notepad* ]]; }
activate_notepad() {
  local wid
  wid=$(timeout 10 xdotool search --sync --onlyvisible --class notepad | sed -n 1p) || true
  [ -n "$wid" ] || die "no X window of notepad"
  for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
    wait_for 2 notepad_in_front && return 0
  done
  die "notepad does not come to the front"
}

# notepad in front with text, all of it selected (or the caret alone, with select_none).
# Notepad is only the stage: where giving it the text fails under load (a message to it timed
# out), it is given it again, and the step says so if it never takes.
notepad_holds() {   # text
  local _
  for _ in 1 2 3; do
    activate_notepad
    wintool select "$notepad" "$edit" 0 -1 || continue
    xdotool key Delete || continue
    wait_for 10 is_notepad '' || continue
    wintool type "$notepad" "$edit" "$1" || continue
    wintool select "$notepad" "$edit" 0 -1 || continue
    is_notepad "$1" && return 0
  done
  die "notepad could not be given [$1]: it holds [$(notepad_text)]"
}

# A hotkey on notepad's selection: the text becomes want and the clipboard comes back.
check_key() {   # keys text want what
  local keys=$1 text=$2 want=$3 what=$4
  notepad_holds "$text"
  wintool setclip "clipboard before $what"
  xdotool key --clearmodifiers "$keys"
  if wait_for 10 is_notepad "$want"; then pass "$what: notepad holds $want"; else fail "$what: notepad holds [$(notepad_text)], not [$want]"; fi
  if wait_for 5 is_clipboard "clipboard before $what"; then pass "$what: the clipboard is put back"; else fail "$what: the clipboard holds [$(clipboard)]"; fi
}

start_app() {   # log
  start_program "$exe" "$home" "$appdata" "$temp" "$app_work/$1"
  wait_for_main_window || exit 1
}

stop_app() {
  wintool close "$main"
  wait_for 30 eval '! kill -0 "$app_pid" 2>/dev/null' || die "the program did not end within 30 s"
  wait "$app_pid" || true
  app_pid=
}

program_work_folder
home=$app_work/home appdata=$app_work/appdata temp=$app_work/temp
mkdir -p "$home" "$appdata" "$temp"
wine notepad >/dev/null 2>&1 &
notepad_pid=$!
trap 'kill $notepad_pid 2>/dev/null || true; close_program' EXIT
wait_for 60 wintool wait "$notepad" 1 >/dev/null 2>&1 || die "notepad did not appear"
start_app app.log
pass "bukvaritsa and notepad are up"

echo "== hotkeys on notepad's selection"
check_key ctrl+shift+F11 'Привет, мир' 'Privet, mir' "forward (Ctrl+Shift+F11)"
check_key ctrl+shift+F10 'Privet, Yaroslavl' 'Привет, Ярославль' "reverse by words (Ctrl+Shift+F10)"
check_key ctrl+shift+F12 'Moskva' 'Москва' "automatic on Latin (Ctrl+Shift+F12)"
check_key ctrl+shift+F12 'Ёлка' 'Yolka' "automatic on Cyrillic (Ctrl+Shift+F12)"

echo "== nothing selected"
notepad_holds 'Привет'
wintool select "$notepad" "$edit" 2 2
wintool setclip "clipboard untouched"
xdotool key --clearmodifiers ctrl+shift+F11
wait_for 5 eval '[[ "$(notice)" == "Ничего не выделено"* ]]' && pass "the notice says nothing was selected" ||
  fail "notice after a key on no selection: $(notice)"
expect_eq "nothing selected: notepad unchanged" "$(notepad_text)" 'Привет'
expect_eq "nothing selected: the clipboard unchanged" "$(clipboard)" "clipboard untouched"

echo "== the tray menu's clipboard actions"
wintool setclip 'Щука'
wintool command "$main" $idTrayForward
wait_for 5 is_clipboard 'Shchuka' && pass "tray, forward: the clipboard's text converted" || fail "tray, forward: clipboard [$(clipboard)]"
wintool command "$main" $idTrayAuto
wait_for 5 is_clipboard 'Щука' && pass "tray, automatic: Latin back to Russian" || fail "tray, automatic: clipboard [$(clipboard)]"

echo "== the hotkey dialog"
wintool command "$main" $idTrayHotkeys
wait_for 10 wintool wait "$dialog" 1 >/dev/null 2>&1 || die "the hotkey dialog did not open"
timeout 10 xdotool search --sync --onlyvisible --name '^Горячие клавиши$' windowactivate --sync >/dev/null 2>&1 || true
# The first control has the focus: Tab moves to the forward key's, which takes Ctrl+Alt+K (Alt alone would open notepad's menu when the key is let go).
xdotool key Tab
sleep 0.3
xdotool key ctrl+alt+k
sleep 0.3
xdotool key Return
wait_for 10 wintool gone "$dialog" 1 >/dev/null 2>&1 && pass "the dialog closes with Enter" || fail "the hotkey dialog stayed open"
grep -q '"hotkeyForward": "Ctrl+Alt+K"' "$appdata/Bukvaritsa/settings.json" 2>/dev/null && pass "settings.json keeps Ctrl+Alt+K" ||
  fail "settings.json: $(cat "$appdata/Bukvaritsa/settings.json" 2>/dev/null)"

echo "== a restart, with Ctrl+Shift+F12 held by another program"
stop_app
hold_fifo=$app_work/hold
mkfifo "$hold_fifo"
wintool holdkey Ctrl+Shift+F12 <"$hold_fifo" >"$app_work/hold.out" &
holder=$!
exec 7>"$hold_fifo"
wait_for 20 grep -q held "$app_work/hold.out" || die "wintool could not hold Ctrl+Shift+F12"
start_app app2.log
wait_for 5 eval '[[ "$(notice)" == *"Ctrl+Shift+F12"* ]]' && pass "the notice names the key held elsewhere: $(notice)" ||
  fail "notice with Ctrl+Shift+F12 held: $(notice)"
exec 7>&-
wait "$holder" || true
check_key ctrl+alt+k 'Щи' 'Shchi' "the changed key after a restart (Ctrl+Alt+K)"
notepad_holds 'Щи'
xdotool key --clearmodifiers ctrl+shift+F11
sleep 1.5
expect_eq "the old key does nothing now" "$(notepad_text)" 'Щи'

echo "== a second start"
activate_notepad
first_pid=$app_pid
start_program "$exe" "$home" "$appdata" "$temp" "$app_work/second.log"
second_pid=$app_pid
app_pid=$first_pid
if wait_for 30 eval '! kill -0 "$second_pid" 2>/dev/null'; then
  pass "the second copy ends by itself"
else
  fail "the second copy still runs"
  kill "$second_pid" 2>/dev/null || true
fi
wait_for 10 eval '[ "$(wintool foreground | tr -d "\r")" == "$title" ]' &&
  pass "the first window is in front" || fail "in front: $(wintool foreground)"
kill -0 "$first_pid" 2>/dev/null && pass "the first copy runs on" || fail "the first copy ended"
stop_app

if [ "$failures" -gt 0 ]; then
  echo "== hotkeys: $failures FAILED" >&2
  exit 1
fi
echo "== hotkeys passed"
