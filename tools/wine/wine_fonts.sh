#!/usr/bin/env bash
# Gives a Wine prefix the fonts that make the window look as on Windows. Wine has no Segoe
# UI, the program's font, and draws DejaVu Sans in its place, some 12-15% wider, so texts
# look cut that fit on Windows. Wine's font replacement key makes it draw Nimbus Sans
# (Debian's fonts-urw-base35: Helvetica's widths, which are Arial's and close to Segoe UI's).
# Nimbus Sans has no glyphs for the symbols ✎ ✓ ⚙ ◈ ↺ ⧉ ⋯ ✉ ✈ ＋; as Windows does for
# Segoe UI, font linking takes them from other fonts: Symbola (fonts-symbola) for all but
# ＋, Droid Sans Fallback (fonts-droid-fallback) for the full-width ＋. Wine 8 looks the
# link up by the full name of the face it draws ("NimbusSans-Regular"), not by the
# family asked for ("Segoe UI") or its own ("Nimbus Sans").
#
# Usage: WINEPREFIX=... tools/wine/wine_fonts.sh   (the prefix must exist)
set -euo pipefail
: "${WINEPREFIX:?wine_fonts.sh needs WINEPREFIX}"
export WINEDEBUG=-all

faces=(NimbusSans-Regular NimbusSans-Bold)   # the faces drawn for Segoe UI, normal and bold
link='Symbola_hint.ttf,Symbola\0DroidSansFallbackFull.ttf,Droid Sans Fallback'
# True when the prefix's registry files hold the replacement and every link.
done_already() {
  grep -q '^"Segoe UI"="Nimbus Sans"' "$WINEPREFIX/user.reg" 2>/dev/null || return 1
  local face
  for face in "${faces[@]}"; do
    grep -qF "\"$face\"=str(7):\"$link\\0\"" "$WINEPREFIX/system.reg" 2>/dev/null || return 1
  done
}

# Already done for this prefix: nothing to do (starting Wine takes seconds).
done_already && exit 0
timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /t REG_SZ /d 'Nimbus Sans' /f >/dev/null
for face in "${faces[@]}"; do
  timeout 60 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v "$face" /t REG_MULTI_SZ /d "$link" /f >/dev/null
done
timeout 60 wineserver -w || true
done_already || {
  echo "wine_fonts.sh: the font replacement or link did not reach $WINEPREFIX" >&2
  exit 1
}
