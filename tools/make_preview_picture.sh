#!/bin/sh
# Draws the still picture that the preview mode shows inside the host's small
# monitor: a lake at dusk with hills, a low sun and rings spreading on the
# water, like the saver itself. It is drawn four times larger and scaled down
# so the edges are smooth, then written as a 153 x 115 baseline (not
# progressive) 24-bit colour JPEG that Qt compiles into the executable.
# Usage: tools/make_preview_picture.sh [output.jpg]
set -eu
cd "$(dirname "$0")/.."
OUT="${1:-src/platform/qt/resources/preview.jpg}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

W=612; H=460; HORIZON=250

# Sky: deep blue at the top to a warm orange at the horizon, with a sun.
convert -size ${W}x${HORIZON} gradient:'#1b2a5a'-'#f3a55b' \
    -fill '#ffe9a8' -draw "circle 430,95 430,60" \
    -fill '#fff6d8' -draw "circle 430,95 430,72" \
    "$TMP/sky.png"

# Two rows of hills in front of the sky.
convert "$TMP/sky.png" \
    -fill '#3b4a6b' -draw "polygon 0,250 0,170 70,140 150,175 230,120 320,180 400,150 470,190 540,160 612,185 612,250" \
    -fill '#24334d' -draw "polygon 0,250 0,205 90,185 180,215 260,195 350,225 450,200 530,222 612,205 612,250" \
    "$TMP/land.png"

# Water: the land mirrored, darkened and tinted, with a path of sunlight.
convert "$TMP/land.png" -flip -crop ${W}x$((H - HORIZON))+0+0 +repage \
    -fill '#123a5c' -colorize 45% \
    -fill '#ffd38a' -draw "rectangle 405,0 435,3" -draw "rectangle 395,12 445,15" \
    -draw "rectangle 410,28 430,30" -draw "rectangle 388,46 452,49" -draw "rectangle 400,70 440,72" \
    "$TMP/water.png"

# The rings of three drops, in light and shade so they read as waves.
convert "$TMP/land.png" "$TMP/water.png" -append \
    -fill none -strokewidth 5 \
    -stroke '#d9ecff' -draw "ellipse 170,345 90,30 0,360" -draw "ellipse 170,345 52,17 0,360" \
    -stroke '#0b2238' -draw "ellipse 170,351 90,30 0,360" -draw "ellipse 170,351 52,17 0,360" \
    -stroke '#d9ecff' -draw "ellipse 470,395 70,22 0,360" -draw "ellipse 470,395 34,11 0,360" \
    -stroke '#0b2238' -draw "ellipse 470,400 70,22 0,360" \
    -stroke '#d9ecff' -draw "ellipse 330,300 40,12 0,360" \
    -stroke '#0b2238' -draw "ellipse 330,304 40,12 0,360" \
    "$TMP/big.png"

convert "$TMP/big.png" -filter Lanczos -resize 153x115! \
    -strip -type TrueColor -interlace none -sampling-factor 1x1 -quality 92 "$OUT"
identify "$OUT"
