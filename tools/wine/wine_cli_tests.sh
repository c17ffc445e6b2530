#!/usr/bin/env bash
# bukvaritsa-cli.exe under Wine with what a Russian user types: Cyrillic and emoji file
# names for the input, -o and --custom-map, and Cyrillic or typographic delimiters; also
# -o NUL, a read-only -o file and a file another program holds (through wintool.exe).
# tools/wine/wine_tests.sh runs it.
#
# Usage: tools/wine/wine_cli_tests.sh [build-dir]   (default: build-win in the checkout)
# Needs WINEPREFIX; Wine reads the arguments in the UTF-8 locale that wine_setup sets.
set -euo pipefail
source "$(dirname "$0")/wine_lib.sh"
cd "$root"
build=$(wine_build_dir "${1:-}")
: "${WINEPREFIX:?wine_cli_tests.sh needs WINEPREFIX}"
wine_setup
cli=$build/bukvaritsa-cli.exe
[ -f "$cli" ] || { echo "wine_cli_tests.sh: $cli is not built" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok:   $*"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"   # relative names reach the tool as they are typed

# Runs the tool with stdin from $1; sets status, out (bytes as hex) and err.
run() {   # input args...
  local input=$1
  shift
  local attempt
  for attempt in 1 2; do
    status=0
    printf '%s' "$input" | timeout 60 wine "$cli" "$@" >out.bin 2>err.txt || status=$?
    # The tool never fails without a message; a silent status 1 is Wine failing to start
    # it on a loaded machine (seen once in CI), so that alone is tried again.
    [ "$status" = 1 ] && [ ! -s err.txt ] && [ ! -s out.bin ] || break
  done
  out=$(od -An -tx1 out.bin | tr -d ' \n')
  err=$(cat err.txt)
}
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

expect() {   # what want-status want-stdout
  if [ "$status" = "$2" ] && [ "$out" = "$(hex "$3")" ]; then
    pass "$1"
  else
    fail "$1: status $status (want $2), output $(printf '%s' "$out" | head -c 120) (want $(hex "$3")); $err"
  fi
}

in_name='привет 😀.txt'
printf 'Привет, мир' >"$in_name"
run "" "$in_name"
expect "input file with a Cyrillic and emoji name" 0 "Privet, mir"

out_name='выход 😀.txt'
for attempt in new existing; do
  run "Щука" -o "$out_name"
  if [ "$status" = 0 ] && [ "$(cat "$out_name" 2>/dev/null)" = Shchuka ] && [ "$(ls -A | grep -c '^\.bukvaritsa-')" = 0 ]; then
    pass "-o with a Cyrillic and emoji name ($attempt file)"
  else
    fail "-o \"$out_name\" ($attempt): status $status, files: $(ls -A | tr '\n' ' '); $err"
  fi
done

map_name='карта 😀.txt'
printf 'я=JA\r\nщ=sch' >"$map_name"
run "Яма щи" --mode custom --custom-map "$map_name"
expect "--custom-map with a Cyrillic and emoji name" 0 "JAma schi"
# The same scheme in UTF-16 with its byte-order mark.
printf '\xff\xfe\x4f\x04=\0J\0A\0' >"utf16 $map_name"
run "Яма" --mode custom --custom-map "utf16 $map_name"
expect "--custom-map in UTF-16" 0 "JAma"

for delimiter in ё — · 😀; do
  run "а б" --delimiter custom --custom-delimiter "$delimiter"
  expect "--custom-delimiter $delimiter" 0 "a${delimiter}b"
done

run "" "нет такого 😀.txt"
if [ "$status" = 1 ] && [[ "$err" == *'"нет такого 😀.txt"'* ]]; then
  pass "a missing file is named in UTF-8 in the message"
else
  fail "missing file: status $status, message: $err"
fi

run "Щука" -o NUL
expect "-o NUL is written in place" 0 ""
[ ! -e NUL ] || fail "-o NUL made a file named NUL"

printf 'old' >read-only.txt
chmod 444 read-only.txt
run "Щука" -o read-only.txt
if [ "$status" = 1 ] && [ "$(cat read-only.txt)" = old ]; then
  pass "a read-only -o file is refused with status 1"
else
  fail "read-only -o file: status $status, content $(cat read-only.txt); $err"
fi

# A file that another program holds open without sharing it, as an editor may: named as
# such for the input and for -o, not "Permission denied".
printf 'Привет' >held.txt
coproc holder { wine "$build/wintool.exe" hold held.txt 2>/dev/null; }
if read -r -t 120 line <&"${holder[0]}" && [ "$line" = held ]; then
  run "" held.txt
  held_status=$status held_err=$err
  run "Щука" -o held.txt
  if [ "$held_status" = 1 ] && [[ "$held_err" == *'"held.txt": another program is using the file'* ]] &&
     [ "$status" = 1 ] && [[ "$err" == *'"held.txt": another program is using the file'* ]]; then
    pass "a file another program holds is named as such"
  else
    fail "held file: input status $held_status ($held_err), -o status $status ($err)"
  fi
else
  fail "wintool.exe could not hold held.txt"
fi
eval "exec ${holder[1]}>&-"
wait "$holder_PID" || true

if [ "$failures" -gt 0 ]; then
  echo "== bukvaritsa-cli.exe under Wine: $failures FAILED" >&2
  exit 1
fi
echo "== bukvaritsa-cli.exe under Wine passed"
