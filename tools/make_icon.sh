#!/bin/sh
# Draws the application icon: a dark rounded frame holding a lake at dusk on
# which one drop spreads its rings. Drawn at 512 pixels and scaled down to the
# sizes the desktop's icon theme uses (packaging/icons/quillmere-<N>.png).
# Usage: tools/make_icon.sh
set -eu
cd "$(dirname "$0")/.."
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

# The picture inside the frame: sky, sun, hills, water, rings.
convert -size 416x224 gradient:'#1b2a5a'-'#f3a55b' \
    -fill '#ffe9a8' -draw "circle 300,90 300,54" \
    -fill '#3b4a6b' -draw "polygon 0,224 0,160 72,128 136,168 200,112 272,168 336,136 416,176 416,224" \
    "$TMP/sky.png"
convert -size 416x160 gradient:'#1d4a72'-'#0c2740' \
    -fill '#ffd38a' -draw "rectangle 276,16 324,22" -draw "rectangle 262,40 338,46" \
    -fill none -strokewidth 12 \
    -stroke '#0b2238' -draw "ellipse 160,92 120,40 0,360" \
    -stroke '#d9ecff' -draw "ellipse 160,80 120,40 0,360" -draw "ellipse 160,80 62,20 0,360" \
    -fill white -stroke none -draw "circle 160,80 160,70" \
    "$TMP/water.png"
convert "$TMP/sky.png" "$TMP/water.png" -append "$TMP/inside.png"

# Round the picture's corners, then set it into the frame.
convert -size 416x384 xc:none -fill white -draw "roundrectangle 0,0 415,383 24,24" "$TMP/mask.png"
convert "$TMP/inside.png" "$TMP/mask.png" -alpha off -compose CopyOpacity -composite "$TMP/inside_round.png"
convert -size 512x512 xc:none -fill '#2c2f36' -draw "roundrectangle 16,32 495,479 56,56" \
    "$TMP/inside_round.png" -geometry +48+64 -compose over -composite "$TMP/big.png"

for n in 256 128 64 48 32; do
    convert "$TMP/big.png" -filter Lanczos -resize ${n}x${n} -strip "packaging/icons/quillmere-$n.png"
done
ls -l packaging/icons
