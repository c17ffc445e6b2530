#!/usr/bin/env bash
# End to end: starts the real bukvaritsa.exe under Wine and uses it as a person would.
# It types Russian (through wintool.exe, which posts WM_CHAR: xdotool garbles Cyrillic
# under Wine), picks a mode and a delimiter by clicking the drop-down lists, switches the
# language through the menu, clicks Copy and reads the clipboard from the X side, clicks
# Save and checks the file, closes the boxes of a copy and a save of nothing, waits for the all-time counter and checks stats.json, and
# takes a screenshot of the window in each language, one with the file menu open and one
# maximised.
#
# Usage: tools/wine/wine_e2e.sh [build-dir]   (default: build-win in the checkout)
# Needs DISPLAY with a window manager, and WINEPREFIX; tools/wine/wine_tests.sh provides both.
# E2E_SCREENSHOT_DIR: where the screenshots go (default: <build-dir>/screenshots);
# E2E_SCREENSHOT_DIR=docs refreshes the README's pictures.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
cd "$root"
build=$(wine_build_dir "${1:-}")
shots=${E2E_SCREENSHOT_DIR:-$build/screenshots}
case $shots in /*) ;; *) shots=$root/$shots ;; esac
: "${DISPLAY:?wine_e2e.sh needs an X display (tools/wine/wine_tests.sh makes one)}"
: "${WINEPREFIX:?wine_e2e.sh needs WINEPREFIX}"
wine_setup
need_commands xdotool xclip import

exe=$build/bukvaritsa.exe
wintool_exe=$build/wintool.exe
cli=$build/bukvaritsa-cli.exe
for f in "$exe" "$wintool_exe" "$cli"; do
  [ -f "$f" ] || { echo "wine_e2e.sh: $f is not built" >&2; exit 1; }
done

title='Bukvaritsa — транслитерация'
title_en='Bukvaritsa — transliteration'
box=Bukvaritsa                       # the title of the program's message boxes

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }
die() { echo "FAIL: $*" >&2; exit 1; }

text_of() { wintool gettext "$main" "$1"; }

expect_eq() {   # what got want
  if [ "$2" == "$3" ]; then
    pass "$1"
  else
    fail "$1"$'\n'"  want: $(printf '%s' "$3" | od -c | head -4)"$'\n'"  got:  $(printf '%s' "$2" | od -c | head -4)"
  fi
}

notice_starts() { [[ "$(text_of $idNotice)" == "$1"* ]]; }


click_at() { xdotool mousemove --sync "$1" "$2" click 1; }
click_control() {   # id
  local x y w h
  read -r x y w h < <(wintool rect "$main" "$1") || die "no control $1"
  click_at $((x + w / 2)) $((y + h / 2))
}

# Opens a drop-down list with a click and clicks its entry index.
pick_entry() {   # id index
  local x y w h
  read -r x y w h < <(wintool rect "$main" "$1") || die "no list $1"
  click_at $((x + w / 2)) $((y + 12))
  wait_for 10 wintool wait 'class=ComboLBox' 1 >/dev/null 2>&1 || die "the list $1 did not open"
  local ix iy
  read -r ix iy < <(wintool item "$main" "$1" "$2") || die "no entry $2 in the list $1"
  click_at "$ix" "$iy"
  wait_for 10 wintool gone 'class=ComboLBox' 1 >/dev/null 2>&1 || die "the list $1 did not close"
}

# Opens the language menu and clicks entry index (0 Russian, 1 English). It is
# the second menu of the bar: a click opens the first (File), the Right key moves
# on to it, as it would for a user. (A menu's item rectangles are not readable from
# another process under Wine.)
pick_language() {   # index
  local mx my x y w h
  read -r mx my < <(wintool menubar "$main") || die "no menu bar"
  click_at $((mx + 30)) "$my"
  wait_for 10 wintool wait 'class=#32768' 1 >/dev/null 2>&1 || die "the file menu did not open"
  xdotool key Right
  sleep 0.5
  wait_for 10 wintool wait 'class=#32768' 1 >/dev/null 2>&1 || die "the language menu did not open"
  read -r x y w h < <(wintool rect 'class=#32768' 0)
  click_at $((x + w / 2)) $((y + h * (2 * $1 + 1) / 4))
  wait_for 10 wintool gone 'class=#32768' 1 >/dev/null 2>&1 || die "the language menu did not close"
}

# The engine's answer for the same settings, from bukvaritsa-cli.exe: the window must show it.
cli_convert() {   # text options...
  local text=$1
  shift
  printf '%s' "$text" | timeout 60 wine "$cli" "$@"
}

screenshot() {   # file
  window_screenshot "$1" && pass "screenshot $1" || fail "no screenshot $1"
}

stats_json() { cat "$appdata/Bukvaritsa/stats.json" 2>/dev/null || true; }
stats_are() {   # transliterations symbols
  [ "$(stats_json)" == "$(printf '{\n  "transliterations": %s,\n  "symbols": %s\n}' "$1" "$2")" ]
}

# --- a temporary home, application-data and temporary folder ---------------------------
program_work_folder
home=$app_work/home appdata=$app_work/appdata temp=$app_work/temp
mkdir -p "$home" "$appdata" "$temp"

echo "== start"
start_program "$exe" "$home" "$appdata" "$temp" "$app_work/app.log"
wait_for_main_window || exit 1
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | sed -n 1p)
[ -n "$wid" ] || die "no X window titled $title"
pass "the window is up"

if cmp -s "$temp/bukvaritsa_app_icon.ico" res/app.ico; then
  pass "the icon file in the temporary folder is res/app.ico"
else
  fail "the temporary folder holds no bukvaritsa_app_icon.ico equal to res/app.ico: $(ls -l "$temp")"
fi
expect_eq "window title" "$(wintool gettext "$main" 0)" "$title"
expect_eq "default notice" "$(text_of $idNotice)" "Выберите режим и начните вводить текст."
expect_eq "mode list on its first entry" "$(wintool sel "$main" $idMode | tr -d '\r')" 0
expect_eq "empty result" "$(text_of $idText2)" ""

echo "== typing Russian"
source_text=$'Привет, мир!\nЩука и ёж'
wintool type "$main" $idText1 "$source_text" || die "typing failed"
expect_eq "the source box holds the typed text" "$(text_of $idText1)" $'Привет, мир!\r\nЩука и ёж'
expect_eq "converted while typing (SEO)" "$(text_of $idText2)" $'Privet, mir!\r\nShchuka i yozh'

echo "== all-time counter"
if wait_for 10 stats_are 1 16; then
  pass "stats.json counts the pause: 1 transliteration, 16 characters"
else
  fail "stats.json after the first pause: $(stats_json)"
fi
screenshot "$shots/screenshot-ru.png"

echo "== the file menu"
read -r mx my < <(wintool menubar "$main") || die "no menu bar"
click_at $((mx + 30)) "$my"
wait_for 10 wintool wait 'class=#32768' 1 >/dev/null 2>&1 || die "the file menu did not open"
screenshot "$shots/screenshot-menu.png"
# The first Escape closes the menu, the second leaves the menu bar.
xdotool key Escape
sleep 0.3
xdotool key Escape
wait_for 10 wintool gone 'class=#32768' 1 >/dev/null 2>&1 && pass "the file menu closes with Escape" || fail "the file menu stayed open"

echo "== language through the menu"
pick_language 1
expect_eq "English copy button" "$(text_of $idCopy)" "⧉ Copy"
expect_eq "English notice" "$(text_of $idNotice)" "Select a mode and start typing."
expect_eq "the title speaks English" "$(wintool gettext "$main" 0)" "$title_en"
expect_eq "the result stays" "$(text_of $idText2)" $'Privet, mir!\r\nShchuka i yozh'
sleep 1.5
if stats_are 1 16; then
  pass "the language switch is not counted again"
else
  fail "the language switch changed stats.json: $(stats_json)"
fi
screenshot "$shots/screenshot-en.png"

echo "== mode and delimiter by clicking the lists"
pick_entry $idMode 6   # ✉ International telegram
expect_eq "mode list on telegram" "$(wintool sel "$main" $idMode | tr -d '\r')" 6
expect_eq "telegram notice" "$(text_of $idNotice)" "Telegram mode outputs uppercase text. Ї, Ђ etc.: plain Latin."
want=$(cli_convert "$(text_of $idText1)" --mode telegram)
expect_eq "telegram result as the engine gives it" "$(text_of $idText2)" "$want"
expect_eq "telegram result" "$(text_of $idText2)" $'PRIVET, MIR!\r\nSCUKA I EJ'
wait_for 10 stats_are 2 32 && pass "stats.json: the new mode counted once" || fail "stats.json after the mode: $(stats_json)"

pick_entry $idDelimiter 1   # -
expect_eq "delimiter list on -" "$(wintool sel "$main" $idDelimiter | tr -d '\r')" 1
want=$(cli_convert "$(text_of $idText1)" --mode telegram --delimiter defis)
expect_eq "result with the - delimiter as the engine gives it" "$(text_of $idText2)" "$want"
[[ "$want" == *-* ]] || fail "the - delimiter put no hyphen into: $want"
wait_for 10 stats_are 3 48 && pass "stats.json: the new delimiter counted once" || fail "stats.json after the delimiter: $(stats_json)"
result=$(text_of $idText2)

echo "== copy"
click_control $idCopy
# A copy that worked says so in the notice line, and opens no box.
wait_for 10 notice_starts "The result has been copied" || true
expect_eq "copy notice (English)" "$(text_of $idNotice)" "The result has been copied to the clipboard."
# Wine hands the text to X with LF line ends; the Windows side keeps CR LF.
expect_eq "clipboard from the X side (xclip)" "$(timeout 20 xclip -o -selection clipboard)" "${result//$'\r'/}"
expect_eq "clipboard from the Windows side" "$(wintool getclip)" "$result"
wintool gone "$box" 1 >/dev/null 2>&1 && pass "no message box after a copy" || fail "a message box opened after a copy"

echo "== save"
click_control $idSave
prefix='TXT file saved: '
wait_for 10 notice_starts "$prefix" || true
message=$(text_of $idNotice)
win_file=${message#"$prefix"}
if [ "$win_file" == "$message" ]; then
  fail "save notice: $message"
else
  pass "save notice names the file: $win_file"
fi
wintool gone "$box" 1 >/dev/null 2>&1 && pass "no message box after a save" || fail "a message box opened after a save"
unix_file=$(timeout 60 winepath -u "$win_file" | tr -d '\r')
case $unix_file in
  "$home"/Downloads/bukvaritsa_*.txt) pass "saved into Downloads of the temporary home" ;;
  *) fail "saved to $unix_file, not into $home/Downloads" ;;
esac
if [ -f "$unix_file" ]; then
  expect_eq "saved file: byte-order mark and the result" "$(od -An -tx1 "$unix_file" | tr -d ' \n')" \
    "$( (printf '\xef\xbb\xbf'; printf '%s' "$result") | od -An -tx1 | tr -d ' \n')"
else
  fail "no file at $unix_file"
fi

echo "== copy and save of nothing: a message box each"
click_control $idClear2
click_control $idCopy
wait_for 10 wintool wait "$box" 1 >/dev/null 2>&1 || die "no message box after a copy of nothing"
expect_eq "copy of nothing (English)" "$(wintool gettext "$box" $idBoxText)" "Enter text for transliteration first."
boxwin=$(timeout 30 xdotool search --sync --onlyvisible --name "^$box\$" | sed -n 1p)
xdotool windowfocus --sync "$boxwin" key Return
wait_for 10 wintool gone "$box" 1 >/dev/null 2>&1 && pass "the message box closes with Enter" || fail "the copy message box stayed open"
click_control $idSave
wait_for 10 wintool wait "$box" 1 >/dev/null 2>&1 || die "no message box after a save of nothing"
expect_eq "save of nothing (English)" "$(wintool gettext "$box" $idBoxText)" "Enter text for transliteration first."
read -r x y w h < <(wintool rect "$box" $idOk)
click_at $((x + w / 2)) $((y + h / 2))
wait_for 10 wintool gone "$box" 1 >/dev/null 2>&1 && pass "the message box closes with a click on OK" || fail "the save message box stayed open"

echo "== back to Russian, then close"
pick_language 0
expect_eq "Russian copy button" "$(text_of $idCopy)" "⧉ Скопировать"
expect_eq "mode kept across the switches" "$(wintool sel "$main" $idMode | tr -d '\r')" 6

echo "== maximised"
read -r _ _ w_before h_before < <(wintool rect "$main" $idText1)
wintool maximize "$main"
sleep 1
read -r _ _ w_after h_after < <(wintool rect "$main" $idText1)
if [ "$w_after" -gt "$w_before" ] && [ "$h_after" -gt "$h_before" ]; then
  pass "maximised, the source box grows from ${w_before}x$h_before to ${w_after}x$h_after"
else
  fail "maximised, the source box stays ${w_after}x$h_after (was ${w_before}x$h_before)"
fi
screenshot "$shots/screenshot-maximised.png"
wintool close "$main"
if wait_for 30 eval '! kill -0 "$app_pid" 2>/dev/null'; then
  # cmd waits for a program started from a batch file and passes on its exit status.
  status=0
  wait "$app_pid" || status=$?
  app_pid=
  expect_eq "the program ends on WM_CLOSE with status 0" "$status" 0
else
  fail "the program did not end within 30 s of WM_CLOSE"
fi

if [ "$failures" -gt 0 ]; then
  echo "== end to end: $failures FAILED" >&2
  exit 1
fi
echo "== end to end passed"
