#!/usr/bin/env bash
# What the Wine scripts share (in tools/wine/: wine_tests.sh, wine_cli_tests.sh,
# wine_install_test.sh, wine_e2e.sh, wine_hotkeys.sh, wine_timings.sh; in tools/measure/:
# measure_hotkey_time.sh, measure_open_time.sh): the Wine set-up, the virtual display, the
# program started with a home of its own, waited for and closed again, and the window's
# control ids.
#
# Sourced: `source tools/wine/wine_lib.sh` from the checkout, which sets root and defines the rest.
# Run: `tools/wine/wine_lib.sh --check-ids` checks the ids below against window/state.h and
# fails, naming them, when they have drifted apart.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# --- the window's control ids, as window/state.h has them -----------------------------
idText1=1001 idText2=1002 idMode=1004 idDelimiter=1005 idClear1=1007
idClear2=1008 idCopy=1009 idSave=1010 idNotice=1012
control_ids=(idText1 idText2 idMode idDelimiter idClear1 idClear2 idCopy idSave idNotice)
# Those of a message box, which are Windows' own.
idOk=1          # the OK button
idBoxText=65535 # the text

main=class=BukvaritsaNativeWindow   # wintool's name for the main window

check_control_ids() {
  local header=$root/window/state.h name want got drifted=0
  for name in "${control_ids[@]}"; do
    want=${!name}
    got=$(sed -n "s/^constexpr UINT_PTR $name = \([0-9]*\);.*/\1/p" "$header")
    if [ "$got" != "$want" ]; then
      echo "wine_lib.sh: $name is ${got:-missing} in window/state.h but $want here" >&2
      drifted=1
    fi
  done
  [ "$drifted" = 0 ] && echo "the ${#control_ids[@]} control ids of tools/wine/wine_lib.sh are those of window/state.h"
  return "$drifted"
}

# --- Wine -----------------------------------------------------------------------------
# The build folder: the argument, else BUILD_WIN_DIR, else build-win in the checkout.
wine_build_dir() {   # [dir]
  local build=${1:-${BUILD_WIN_DIR:-$root/build-win}}
  case $build in /*) ;; *) build=$root/$build ;; esac
  printf '%s\n' "$build"
}

wine_setup() {
  export WINEPREFIX=${WINEPREFIX:-$root/.wine-test}
  export WINEARCH=win64
  export WINEDEBUG=-all                       # no fixme noise, no "wine32 is missing" hint
  export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko install dialogs
  export LANG=C.UTF-8 LC_ALL=C.UTF-8          # Wine reads command-line arguments in this locale
}

# Fails, naming them, when commands are missing.
need_commands() {   # command...
  local c missing=()
  for c in "$@"; do command -v "$c" >/dev/null || missing+=("$c"); done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: ${missing[*]} (tools/install_deps.sh all installs them)" >&2
    return 1
  fi
}

# --- the display ----------------------------------------------------------------------
# Runs the command (a program or script, not a function) in a virtual X display (of
# WINE_SCREEN, default 1280x1024x24) with a window manager and one wineserver kept for the whole run. Wine's own processes are
# started before the command: otherwise the first wine process of a ctest run keeps
# ctest's output pipe open.
in_display() {   # command...
  need_commands xvfb-run openbox wine wineserver || return 1
  timeout 3600 xvfb-run -a -s "-screen 0 ${WINE_SCREEN:-1280x1024x24} -nolisten tcp" "$root/tools/wine/wine_lib.sh" --session "$@"
}

display_session() {   # command...
  local wm status=0
  wine_setup
  openbox >/dev/null 2>&1 &
  wm=$!
  timeout 60 wineserver -p
  if ! timeout 120 wine cmd /c exit >/dev/null 2>&1; then
    echo "FAIL: Wine does not start (wine cmd /c exit)" >&2
    status=1
  elif ! set_log_pixels 96; then
    # Every session starts at 100%: a scale that an earlier session set and that the prefix
    # kept would change every layout.
    echo "FAIL: the screen's scale could not be set to 100% (wine reg add)" >&2
    status=1
  else
    "$@" || status=$?
  fi
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  timeout 30 wineserver -w >/dev/null 2>&1 || true
  kill "$wm" 2>/dev/null || true
  return "$status"
}

# --- the program, started and closed -------------------------------------------------
# start_program starts bukvaritsa.exe with its own home, application-data and temporary
# folders (Wine takes them from the prefix, whatever the Unix environment says; cmd's own
# "set" before the start is what reaches the program) and sets app_pid; close_program, on
# the script's exit, closes it if it still runs and removes the work folder.
app_pid=
app_work=
app_log=

wintool() { timeout "${WINTOOL_TIMEOUT:-60}" wine "$wintool_exe" "$@"; }

# The screen's scale as Windows' LogPixels (96 is 100%, 144 is 150%); new Wine processes
# take it at their start.
set_log_pixels() {   # dpi
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

# Waits up to $1 seconds until the command succeeds.
wait_for() {   # seconds command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# A Unix path as Windows names it; fails, saying so, when winepath gives nothing.
windows_path() {   # path
  local path
  path=$(timeout 60 winepath -w "$1" | tr -d '\r') || true
  [ -n "$path" ] || { echo "wine_lib.sh: winepath gave no Windows path for $1" >&2; return 1; }
  printf '%s\n' "$path"
}

start_program() {   # exe home appdata temp log
  local exe=$1 home=$2 appdata=$3 temp=$4 log=$5 bat w_home w_appdata w_temp w_exe w_bat
  bat=$app_work/start.bat
  app_log=$log
  w_home=$(windows_path "$home") && w_appdata=$(windows_path "$appdata") && w_temp=$(windows_path "$temp") &&
    w_exe=$(windows_path "$exe") && w_bat=$(windows_path "$bat") || return 1
  # A batch file, since quotes on wine's command line reach cmd escaped.
  printf '@echo off\r\nset USERPROFILE=%s\r\nset APPDATA=%s\r\nset TEMP=%s\r\nset TMP=%s\r\n"%s"\r\n' \
    "$w_home" "$w_appdata" "$w_temp" "$w_temp" "$w_exe" >"$bat"
  wine cmd /c "$w_bat" >"$log" 2>&1 &
  app_pid=$!
}

# The main window, up within 60 s; if it is not, what can be known of why: whether the
# program still runs, the windows that are up, and what the program and Wine printed.
# The first line says it all in brief, as a log cut down to its FAIL lines keeps only that.
# Each look is given 15 s, so that one wintool that Wine keeps from starting does not take
# the whole minute; how many looks were made tells whether wintool ran at all.
main_window_looks=0
look_for_main_window() {
  main_window_looks=$((main_window_looks + 1))
  WINTOOL_TIMEOUT=15 wintool wait "$main" 1
}
wait_for_main_window() {
  local started=$SECONDS state windows
  main_window_looks=0
  wait_for 60 look_for_main_window >/dev/null 2>&1 && return 0
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then state="the program still runs"; else state="the program has ended"; fi
  windows=$(wintool list 2>&1)
  {
    echo "FAIL: the main window did not appear within $((SECONDS - started)) s ($state; $main_window_looks looks; windows up: $(printf '%s' "$windows" | tr '\r\n' '  ' | cut -c1-300); it printed: $(tail -c 300 "$app_log" 2>/dev/null | tr '\r\n' '  '))"
    echo "  the visible windows:"
    printf '%s\n' "$windows" | sed 's/^/    /'
    echo "  what the program and Wine printed ($app_log):"
    tail -n 40 "$app_log" 2>/dev/null | sed 's/^/    /'
  } >&2
  return 1
}

close_program() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    wintool close "$main" >/dev/null 2>&1 || true
    sleep 1
    kill "$app_pid" 2>/dev/null || true
  fi
  [ -n "$app_work" ] && rm -rf "$app_work"
  return 0
}

# A picture of the main window as it is on the screen, the parts off the screen cut away.
window_screenshot() {   # file
  local x y w h
  read -r x y w h < <(wintool rect "$main" 0) || return 1
  mkdir -p "$(dirname "$1")"
  sleep 0.5   # let the last repaint land
  import -window root -crop "$(printf '%dx%d%+d%+d' "$w" "$h" "$x" "$y")" +repage "$1"
}

# Makes the work folder that close_program removes.
program_work_folder() {
  app_work=$(mktemp -d)
  trap close_program EXIT
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  case "${1:-}" in
    --check-ids) check_control_ids ;;
    --session) shift; display_session "$@" ;;
    *) sed -n '2,10p' "$0" >&2; exit 2 ;;
  esac
fi
