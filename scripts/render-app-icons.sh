#!/usr/bin/env bash
# Renders the program icon into the desktop icon theme's PNG sizes under share/icons/hicolor/.
# The PNGs are committed; run this again after changing a natalis*.svg drawing.
# Each size comes from the drawing whose pixel grid it matches, so no edge falls between pixels:
# 16 and 22 px have drawings of their own, 24 and 48 px come from the 24 px drawing, 32 and 64 px
# from the 32 px one; 128 and 256 px show the richer drawing of the about window, which has the
# detail that those sizes have room for. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
src="$top/resources/icons"
theme="$top/share/icons/hicolor"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }

declare -A drawing=(
  [16]=natalis-16.svg [22]=natalis-22.svg [24]=natalis.svg [32]=natalis-32.svg
  [48]=natalis.svg [64]=natalis-32.svg [128]=about-art.svg [256]=about-art.svg
)
mkdir -p "$theme/scalable/apps"
cp "$src/natalis.svg" "$theme/scalable/apps/natalis.svg"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$theme/${size}x${size}/apps"
  out="$theme/${size}x${size}/apps/natalis.png"
  rsvg-convert -w "$size" -h "$size" "$src/${drawing[$size]}" -o "$out.tmp"
  mv "$out.tmp" "$out"
done
echo "Rendered the program icon into $theme"
