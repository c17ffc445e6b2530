#!/usr/bin/env bash
# The packages under Wine: installs Bukvaritsa-<version>-win64-setup.exe silently into a
# fresh prefix, checks the files, the Start-menu shortcut and the Uninstall entry, runs the
# installed bukvaritsa-cli.exe, uninstalls silently and checks that the programs are gone
# and the user's statistics stayed. Also checks what the zip holds. A running copy of the
# program is closed by the installer and by the uninstaller; a window of the program's
# class that refuses to close (wintool.exe stubborn) makes both end with exit code 2
# having changed nothing. Runs in a virtual display of its own, as the program needs one.
#
# Usage: tools/wine/wine_install_test.sh [build-dir]   (default: build-win in the checkout)
# The packages must be built (cmake --build build-win --target package). Uses its own
# prefix, made afresh: INSTALL_WINEPREFIX (default: .wine-install in the checkout).
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
cd "$root"
build=$(wine_build_dir "${1:-}")
export WINEPREFIX=${INSTALL_WINEPREFIX:-$root/.wine-install}
wine_setup
# No menu entries on this machine for the shortcut that the installer makes.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES,winemenubuilder.exe=d"

if [ "${INSTALL_TEST_IN_DISPLAY:-}" != 1 ]; then
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  export INSTALL_TEST_IN_DISPLAY=1
  in_display "$0" "$build"
  exit
fi
background=()
finish() {
  for p in "${background[@]}"; do kill "$p" 2>/dev/null || true; done
  timeout 30 wineserver -k >/dev/null 2>&1 || true
}
trap finish EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }
check() {   # description command...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL: no project version in $build/CMakeCache.txt" >&2; exit 1; }
zip=$build/Bukvaritsa-$version-win64.zip
setup=$build/Bukvaritsa-$version-win64-setup.exe
for f in "$zip" "$setup"; do
  [ -f "$f" ] || { echo "FAIL: $f was not built" >&2; exit 1; }
done
pass "packages of version $version: $(basename "$zip"), $(basename "$setup")"

# the licences of the data built into the programs: every res/LICENSE-*.txt
licences=$(cd "$root/res" && ls LICENSE-*.txt)
listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
want=$(for f in LICENSE $licences README.md bukvaritsa-cli.exe bukvaritsa.exe; do echo "Bukvaritsa-$version-win64/$f"; done | sort | tr '\n' ' ')
[ "$listing" = "$want" ] && pass "the zip holds both programs, the README and the licences" || fail "the zip holds: $listing"

echo "== a fresh prefix $WINEPREFIX"
# The session's wineserver keeps the old prefix: it must be gone before the prefix is, or
# it ends after the new one began, writing a registry into a folder that is no more.
timeout 30 wineserver -k >/dev/null 2>&1 || true
timeout 60 wineserver -w >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
timeout 600 wineboot -i >/dev/null 2>&1 || true
timeout 300 wineserver -w || true
[ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: the prefix could not be made" >&2; exit 1; }

winvar() { timeout 60 wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unixpath() { timeout 60 winepath -u "$1" 2>/dev/null | tr -d '\r'; }
local_appdata=$(unixpath "$(winvar LOCALAPPDATA)")
appdata=$(unixpath "$(winvar APPDATA)")
[ -d "$local_appdata" ] && [ -d "$appdata" ] || { echo "FAIL: no application-data folders in the prefix" >&2; exit 1; }
inst=$local_appdata/Programs/Bukvaritsa
shortcut=$appdata/Microsoft/Windows/Start\ Menu/Programs/Bukvaritsa.lnk
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Bukvaritsa'
# wine reg query, asked again where Wine could not start reg itself ("ShellExecuteEx failed",
# now and then under load), which says nothing of the key.
reg_query() {   # arguments of reg query
  local out i
  for i in 1 2 3; do
    out=$( { timeout 60 wine reg query "$@" 2>&1 || true; } | tr -d '\r')
    case $out in *"ShellExecuteEx failed"*|*"could not be started"*) sleep 2 ;; *) break ;; esac
  done
  printf '%s\n' "$out"
}
reg_value() { reg_query "$key" /v "$1" | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }

# The user's statistics, there before the install; the uninstall must keep them.
mkdir -p "$appdata/Bukvaritsa"
printf '{\n  "transliterations": 3,\n  "symbols": 42\n}' >"$appdata/Bukvaritsa/stats.json"
cp "$appdata/Bukvaritsa/stats.json" "$appdata/Bukvaritsa/saved.txt"

echo "== silent install"
timeout 300 wine "$setup" /S || fail "the installer ended with an error"
timeout 120 wineserver -w || true
for f in bukvaritsa.exe bukvaritsa-cli.exe uninstall.exe $licences; do
  check "installed $f into %LOCALAPPDATA%\\Programs\\Bukvaritsa" test -f "$inst/$f"
done
cmp -s "$inst/bukvaritsa.exe" "$build/bukvaritsa.exe" && pass "the installed program is the one built" || fail "the installed bukvaritsa.exe differs"
check "Start-menu shortcut Bukvaritsa.lnk" test -f "$shortcut"
if [ -f "$shortcut" ] && grep -aq 'bukvaritsa.exe' "$shortcut"; then
  pass "the shortcut points at bukvaritsa.exe"
else
  fail "the shortcut does not name bukvaritsa.exe"
fi
expect_value() {   # name want
  local got
  got=$(reg_value "$1")
  [ "$got" == "$2" ] && pass "Uninstall entry $1: $got" || fail "Uninstall entry $1 is '$got', want '$2'"
}
win_inst=$(timeout 60 winepath -w "$inst" | tr -d '\r')
expect_value DisplayName Bukvaritsa
expect_value DisplayVersion "$version"
expect_value Publisher "the Bukvaritsa team"
expect_value DisplayIcon "$win_inst\\bukvaritsa.exe,0"
expect_value UninstallString "\"$win_inst\\uninstall.exe\""
size=$(reg_value EstimatedSize)
if [[ "$size" =~ ^0x[0-9a-f]+$ ]] && [ $((size)) -gt 1000 ]; then
  pass "Uninstall entry EstimatedSize: $((size)) KB"
else
  fail "Uninstall entry EstimatedSize is '$size'"
fi

echo "== the installed command-line tool"
got=$(printf 'Съешь же ещё' | timeout 60 wine "$inst/bukvaritsa-cli.exe" --delimiter hyphen 2>/dev/null || true)
[ "$got" == "Sesh-zhe-eshchyo" ] && pass "installed bukvaritsa-cli.exe converts" || fail "installed bukvaritsa-cli.exe gave '$got'"
got=$(timeout 60 wine "$inst/bukvaritsa-cli.exe" --version 2>/dev/null | tr -d '\r' || true)
[[ "$got" == *"$version"* ]] && pass "bukvaritsa-cli.exe --version: $got" || fail "bukvaritsa-cli.exe --version gave '$got'"

wintool_exe=$build/wintool.exe
WINTOOL_TIMEOUT=120
# What the uninstaller would remove, and the installer replace.
installed_state() {
  (cd "$inst" && md5sum bukvaritsa.exe bukvaritsa-cli.exe uninstall.exe) 2>&1 || true
  md5sum "$shortcut" 2>&1 || true
  reg_query "$key" | sort
}
start_installed_program() {   # until its window shows
  timeout 600 wine "$inst/bukvaritsa.exe" >/dev/null 2>&1 &
  app=$!
  background+=("$app")
  wintool wait "$main" 60 >/dev/null || fail "the installed program shows no window"
}
ended() {   # pid seconds: true when the process is gone within the time
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

echo "== a copy that does not close stops the installer and the uninstaller"
timeout 600 wine "$build/wintool.exe" stubborn BukvaritsaNativeWindow 300 >/dev/null 2>&1 &
stubborn=$!
background+=("$stubborn")
wintool wait "$main" 60 >/dev/null || fail "the window that refuses to close did not show"
before=$(installed_state)
rc=0
timeout 300 wine "$setup" /S || rc=$?
[ "$rc" = 2 ] && pass "the installer ends with exit code 2" || fail "the installer ended with $rc, want 2"
# _?= runs the uninstaller in place, not from a copy that the first one starts and leaves:
# only then is its exit code the caller's to see.
rc=0
timeout 300 wine "$inst/uninstall.exe" /S "_?=$win_inst" || rc=$?
[ "$rc" = 2 ] && pass "the uninstaller ends with exit code 2" || fail "the uninstaller ended with $rc, want 2"
[ "$(installed_state)" == "$before" ] && pass "both left the programs, the shortcut and the Uninstall entry as they were" ||
  fail "something changed:"$'\n'"$(diff <(echo "$before") <(installed_state))"
kill "$stubborn" 2>/dev/null || true
wintool gone "$main" 30 >/dev/null || fail "the window that refuses to close stayed"

echo "== the installer closes a running copy"
start_installed_program
rc=0
timeout 300 wine "$setup" /S || rc=$?
[ "$rc" = 0 ] && pass "the installer ends with exit code 0" || fail "the installer ended with $rc"
ended "$app" 30 && pass "the running program was closed" || fail "the running program is still running"
cmp -s "$inst/bukvaritsa.exe" "$build/bukvaritsa.exe" && pass "the program was installed again" || fail "the installed bukvaritsa.exe differs"

echo "== silent uninstall, the program running"
start_installed_program
timeout 300 wine "$inst/uninstall.exe" /S || fail "the uninstaller ended with an error"
# The uninstaller runs on from a copy in the temporary folder: wait for it to end.
timeout 120 wineserver -w || true
ended "$app" 5 && pass "the running program was closed" || fail "the running program is still running"
for f in bukvaritsa.exe bukvaritsa-cli.exe uninstall.exe; do
  check "uninstalled $f" test ! -e "$inst/$f"
done
check "the program folder is gone" test ! -e "$inst"
check "the shortcut is gone" test ! -e "$shortcut"
if timeout 60 wine reg query "$key" >/dev/null 2>&1; then fail "the Uninstall entry stayed"; else pass "the Uninstall entry is gone"; fi
[ "$(cat "$appdata/Bukvaritsa/stats.json" 2>/dev/null)" == "$(printf '{\n  "transliterations": 3,\n  "symbols": 42\n}')" ] &&
  pass "stats.json stayed as it was" || fail "stats.json did not stay"
check "the user's other files stayed" test -f "$appdata/Bukvaritsa/saved.txt"

if [ "$failures" -gt 0 ]; then
  echo "== packages: $failures FAILED" >&2
  exit 1
fi
echo "== packages passed"
