#!/usr/bin/env bash
# Renders res/icon.svg (and res/icon-16.svg, its pixel-drawn 16 px form) to six RGBA
# PNGs and packs them raw into res/app.ico, largest first, so that every entry stays a
# PNG. The .ico is committed; run this only after changing the drawings.
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail
cd "$(dirname "$0")/../.."

for tool in rsvg-convert icotool; do
  command -v "$tool" >/dev/null || { echo "make_icon.sh: $tool is missing (apt-get install librsvg2-bin icoutils)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

raws=()
for size in 256 128 64 48 32 16; do
  src=res/icon.svg
  [ "$size" = 16 ] && src=res/icon-16.svg
  rsvg-convert --format=png --width="$size" --height="$size" "$src" -o "$work/icon-$size.png"
  raws+=("--raw=$work/icon-$size.png")
done
icotool --create --output=res/app.ico "${raws[@]}"
icotool --list res/app.ico
