#!/bin/sh
# Draws the 16 x 16 button glyphs, each also at 32 x 32 ("@2x") for scaled
# screens, and the busy animation with ImageMagick.
# The results are committed; run this only to change them.
set -eu
cd "$(dirname "$0")"
IM=${IM:-/usr/bin/convert}
ink='#2b4a7a'; paper='#ffffff'; accent='#d9822b'

# g NAME.png DRAWING...: the drawing on a 16 x 16 grid, drawn at both sizes.
g() {
  out=$1; shift
  "$IM" -size 16x16 xc:none -strokewidth 1 "$@" -strip "PNG32:$out"
  "$IM" -size 32x32 xc:none -affine 2,0,0,2,0,0 -strokewidth 1 "$@" -strip "PNG32:${out%.png}@2x.png"
}

g open.png -fill "$accent" -stroke '#8a5212' -draw "polygon 1,4 6,4 7,5 14,5 14,13 1,13" \
  -fill '#f6c37a' -draw "polygon 3,8 15,8 13,13 1,13"
g clear.png -stroke '#b22222' -strokewidth 2 -draw "line 3,3 12,12" -draw "line 12,3 3,12"
g save.png -fill "$ink" -stroke "$ink" -draw "rectangle 1,1 14,14" \
  -fill "$paper" -stroke none -draw "rectangle 4,2 11,6" -fill '#c8d3e6' -draw "rectangle 4,9 11,14"
g copy.png -fill "$paper" -stroke "$ink" -draw "rectangle 1,1 9,11" -draw "rectangle 5,4 13,14" \
  -stroke '#8aa0c4' -draw "line 7,7 11,7" -draw "line 7,9 11,9" -draw "line 7,11 11,11"
g paste.png -fill '#b98a4b' -stroke '#6b4a1f' -draw "rectangle 2,2 12,14" \
  -fill "$paper" -stroke "$ink" -draw "rectangle 4,5 10,13" -fill '#888888' -stroke none -draw "rectangle 5,1 9,3"
g swap.png -fill "$ink" -stroke none -draw "polygon 4,1 8,5 5,5 5,14 3,14 3,5 0,5" \
  -draw "polygon 11,14 15,10 12,10 12,1 10,1 10,10 7,10"
g print.png -fill "$paper" -stroke "$ink" -draw "rectangle 4,1 11,6" -fill '#7d8aa0' -draw "rectangle 1,6 14,11" \
  -fill "$paper" -draw "rectangle 4,9 11,14"
g help.png -fill '#2f6fbf' -stroke '#1d4c86' -draw "circle 7,7 7,0" -fill "$paper" -stroke none \
  -font DejaVu-Sans-Bold -pointsize 11 -gravity center -annotate +0+0 '?'
# A centred annotation does not follow the drawing's scale: its mark is drawn again at twice the size.
"$IM" help@2x.png -fill "$paper" -stroke none -font DejaVu-Sans-Bold -pointsize 22 -gravity center \
  -annotate +0+0 '?' -strip PNG32:help@2x.png
g translate.png -fill '#2f6fbf' -stroke none -draw "roundrectangle 0,1 9,10 2,2" \
  -fill "$accent" -draw "roundrectangle 6,5 15,14 2,2" -fill "$paper" -font DejaVu-Sans-Bold -pointsize 8 \
  -draw "text 2,9 'A'" -draw "text 8,13 'B'"

# The help menu's icons.
g options.png -fill '#6b7a90' -stroke '#3d4859' -draw "circle 7,7 7,1" -fill '#eef2f7' -draw "circle 7,7 7,5" \
  -stroke '#3d4859' -strokewidth 2 -draw "line 7,0 7,2" -draw "line 7,12 7,14" -draw "line 0,7 2,7" -draw "line 12,7 14,7"
g website.png -fill '#4f9be0' -stroke '#1d4c86' -draw "circle 7,7 7,0" -fill none -stroke '#eef6ff' \
  -draw "ellipse 7,7 3,7 0,360" -draw "line 0,7 14,7" -draw "line 1,4 13,4" -draw "line 1,10 13,10"
g contact.png -fill "$paper" -stroke "$ink" -draw "rectangle 0,3 14,12" -fill none -draw "polyline 0,3 7,9 14,3"
g about.png -fill '#2f6fbf' -stroke '#1d4c86' -draw "circle 7,7 7,0" -fill "$paper" -stroke none \
  -draw "rectangle 6,6 8,11" -draw "rectangle 6,3 8,4"

# Busy animation: a short block sliding along a 16 x 13 track, 10 frames.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=""
for i in 0 1 2 3 4 5 6 7 8 9; do
  x=$((i * 13 / 9))
  "$IM" -size 16x13 xc:'#e8edf5' -fill "$ink" -draw "rectangle $x,4 $((x + 2)),8" -strip "GIF:$work/bar$i.gif"
  frames="$frames $work/bar$i.gif"
done
# shellcheck disable=SC2086
"$IM" -delay 6 -loop 0 $frames ../bar.gif
