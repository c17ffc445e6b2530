#!/usr/bin/env bash
# Gives a Wine prefix a font of Segoe UI's widths: Wine has no Segoe UI, the program's font,
# and draws DejaVu Sans in its place, some 12-15% wider, so texts look cut that fit on
# Windows. Wine's font replacement key makes it draw Nimbus Sans (Debian's
# fonts-urw-base35: Helvetica's widths, which are Arial's and close to Segoe UI's).
# Nimbus Sans has no glyphs for the symbols ✎ ✓ ⚙ ◈ ↺ ⧉ ⋯ ＋, which are left out; Wine 8
# did not take them from Symbola through font linking here.
#
# Usage: WINEPREFIX=... tools/wine_fonts.sh   (the prefix must exist)
set -euo pipefail
: "${WINEPREFIX:?wine_fonts.sh needs WINEPREFIX}"
export WINEDEBUG=-all

# Already done for this prefix: nothing to do (starting Wine takes seconds).
if grep -q '^"Segoe UI"="Nimbus Sans"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  exit 0
fi
timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /t REG_SZ /d 'Nimbus Sans' /f >/dev/null
timeout 60 wineserver -w || true
grep -q '^"Segoe UI"="Nimbus Sans"' "$WINEPREFIX/user.reg" || {
  echo "wine_fonts.sh: the font replacement did not reach $WINEPREFIX" >&2
  exit 1
}
