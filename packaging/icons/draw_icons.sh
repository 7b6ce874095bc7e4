#!/bin/sh
# Draws the application icon's PNG sizes with ImageMagick, after
# wendrake.svg. The results are committed; run this only to change them.
# Needs imagemagick, fonts-dejavu-core and fonts-nanum.
set -eu
cd "$(dirname "$0")"
IM=${IM:-/usr/bin/convert}
large=$(mktemp --suffix=.png)
trap 'rm -f "$large"' EXIT
"$IM" -size 256x256 xc:none \
  -fill '#2f6fbf' -draw "roundrectangle 8,16 160,160 28,28" \
  -fill '#d9822b' -draw "roundrectangle 96,96 248,240 28,28" \
  -fill white -font DejaVu-Sans-Bold -pointsize 96 -draw "text 50,124 'A'" \
  -font /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf -pointsize 88 -draw "text 128,206 '가'" \
  -strip "PNG32:$large"
for size in 16 32 48 64 128 256; do
  "$IM" "$large" -resize ${size}x${size} -strip "PNG32:wendrake-$size.png"
done
