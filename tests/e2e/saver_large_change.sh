#!/bin/bash
# A change between two screen-sized pictures on a large screen: more than a
# frame may put at once, so the new picture goes out over consecutive frames.
# Once it has, nothing of the old one is left anywhere on the screen.
. "$(dirname "$0")/lib.sh"
start_xvfb 3000x2000
private_home

# Solid colours: the drops' shifted copies of a solid picture are the same
# colour, so every pixel inside the picture must be the new colour.
convert -size 3000x2000 xc:'#ff0000' "$E2E_TMP/red.png"
convert -size 3000x2000 xc:'#0000ff' "$E2E_TMP/blue.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=1\nCalendar=0\nDelay=100\nMouseSen=20\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n"%s"\r\n' "$E2E_TMP/red.png" "$E2E_TMP/blue.png" >"$DATA_DIR/List.txt"

# red FILE: how many pure red pixels the screen holds.
red() {
    convert "$1" -fill black +opaque '#ff0000' -fill white -opaque '#ff0000' -precision 16 -format '%[fx:round(mean*w*h)]' info:
}

start_bg "$QUILLMERE_BIN" /s
wait_pixel 1500 1000 "255,0,0" 10 || fail "the first picture is not shown"
wait_pixel 1500 1990 "255,0,0" 5 || fail "the first picture's bottom rows are not shown"
xdotool key space
wait_pixel 1500 5 "0,0,255" 5 || fail "space did not show the next picture"
# The change's last rows follow within a frame or two (a busy machine may
# take longer to draw them): then nothing of the old picture is left.
for _ in $(seq 1 50); do
    shot "$E2E_TMP/after.png"
    n=$(red "$E2E_TMP/after.png")
    [ "$n" -eq 0 ] && break
    sleep 0.1
done
[ "$n" -eq 0 ] || fail "$n pixels of the old picture are left on the screen"
[ "$(pixel "$E2E_TMP/after.png" 1500 1995)" = "0,0,255" ] || fail "the new picture's bottom rows are not shown"
kill -0 "$BG_PID" 2>/dev/null || fail "the saver stopped"
