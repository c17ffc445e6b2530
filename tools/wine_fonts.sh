#!/usr/bin/env bash
# Gives a Wine prefix the fonts that make the window look as on Windows: "Segoe UI", which
# Wine lacks, is drawn with Nimbus Sans (Debian's fonts-urw-base35: Helvetica's widths,
# which are Arial's and close to Segoe UI's), and the symbols ⧉ and ＋, which it lacks, come from
# Symbola (fonts-symbola) through font linking. Without this Wine draws DejaVu Sans, some
# 12-15% wider, and boxes for the two symbols.
#
# Usage: WINEPREFIX=... tools/wine_fonts.sh   (the prefix must exist; run it with no
# wineserver of another display running in that prefix)
set -euo pipefail
: "${WINEPREFIX:?wine_fonts.sh needs WINEPREFIX}"
export WINEDEBUG=-all

# Already done for this prefix: nothing to do (starting Wine takes seconds).
if grep -q '^"Segoe UI"="Nimbus Sans"' "$WINEPREFIX/system.reg" 2>/dev/null &&
   grep -q '^"Segoe UI"=str(7):"Symbola_hint.ttf,Symbola' "$WINEPREFIX/system.reg" 2>/dev/null; then
  exit 0
fi

reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
# Font linking lists "file,face" pairs, a REG_MULTI_SZ, which REGEDIT4 takes as hex bytes.
link=$(printf 'Symbola_hint.ttf,Symbola\0\0' | od -An -tx1 -v | tr -s ' \n' ',,' | sed 's/^,//; s/,$//')
{
  printf 'REGEDIT4\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
  printf '"Segoe UI"="Nimbus Sans"\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
  for face in "Segoe UI" "Nimbus Sans"; do
    printf '"%s"=hex(7):%s\r\n' "$face" "$link"
  done
} >"$reg"
timeout 120 wine regedit /S "$(timeout 60 winepath -w "$reg" | tr -d '\r')"
timeout 60 wineserver -w || true
grep -q '^"Segoe UI"="Nimbus Sans"' "$WINEPREFIX/system.reg" || {
  echo "wine_fonts.sh: the font replacement did not reach $WINEPREFIX" >&2
  exit 1
}
