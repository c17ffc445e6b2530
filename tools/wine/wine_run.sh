#!/bin/sh
# Runs a Windows program under Wine for ctest (the cross build's emulator). Now and then Wine
# fails to start a program at all: it exits at once, the program having printed nothing. Such
# a start is made once more, and said so; a program that ran and failed is not.
out=$(mktemp) || exit 1
err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
wine "$@" >"$out" 2>"$err"
status=$?
if [ "$status" -ne 0 ] && [ ! -s "$out" ]; then
  cat "$err" >&2
  echo "wine_run: Wine started nothing of $1 (status $status, no output); starting it once more" >&2
  wine "$@" >"$out" 2>"$err"
  status=$?
fi
cat "$out"
cat "$err" >&2
exit "$status"
