#!/bin/bash
# The full-screen saver as a user sees it: a small picture centred on each
# background colour, the date line at its rows, space moving on to the next
# picture, drops changing the frames, and keys ending it within a second.
. "$(dirname "$0")/lib.sh"
start_xvfb 1024x768
private_home

convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
convert -size 90x30 xc:'#0000ff' "$E2E_TMP/blue.png"

# settings "BG" "Calendar" ...: a store the first run has already set up.
settings() {
    mkdir -p "$(dirname "$CONFIG_FILE")"
    printf '[Config]\nSetReg=2\nBG=%s\nCalendar=%s\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' "$1" "$2" >"$CONFIG_FILE"
}
list() {
    : >"$DATA_DIR/List.txt"
    for p in "$@"; do printf '"%s"\r\n' "$p" >>"$DATA_DIR/List.txt"; done
}
# yellow FILE WxH+X+Y: how many yellow pixels the area holds.
yellow() {
    convert "$1" -crop "$2" +repage -fuzz 25% -fill black +opaque yellow -fill white -opaque yellow \
        -format '%[fx:round(mean*w*h)]' info:
}
# ends_on_key PID KEY: the key ends the saver.
ends_on_key() {
    xdotool key "$2"
    wait_exit "$1" 10 || fail "key $2 did not end the saver"
}

# White background, date line on, two pictures.
settings 0 1
list "$E2E_TMP/red.png" "$E2E_TMP/blue.png"
start_bg "$QUILLMERE_BIN" /s
wait_pixel 512 384 "255,0,0" 10 || fail "the first picture is not centred on the screen"
shot "$E2E_TMP/white.png"
[ "$(pixel "$E2E_TMP/white.png" 5 5)" = "255,255,255" ] || fail "background is not white"
# 64x48 centred: columns 480..543, rows 360..407.
[ "$(pixel "$E2E_TMP/white.png" 480 360)" = "255,0,0" ] || fail "picture's top-left corner misplaced"
[ "$(pixel "$E2E_TMP/white.png" 543 407)" = "255,0,0" ] || fail "picture's bottom-right corner misplaced"
[ "$(pixel "$E2E_TMP/white.png" 479 360)" = "255,255,255" ] || fail "picture wider than itself"
[ "$(pixel "$E2E_TMP/white.png" 543 408)" = "255,255,255" ] || fail "picture taller than itself"
# The strip: columns 1..271, rows 708..732 on a 768-row screen; yellow text inside.
[ "$(pixel "$E2E_TMP/white.png" 0 720)" = "255,255,255" ] || fail "strip starts at column 0"
[ "$(pixel "$E2E_TMP/white.png" 1 708)" = "0,0,0" ] || fail "strip's top-left is not at (1, 708)"
[ "$(pixel "$E2E_TMP/white.png" 271 720)" = "0,0,0" ] || fail "strip narrower than 271"
[ "$(pixel "$E2E_TMP/white.png" 272 720)" = "255,255,255" ] || fail "strip wider than 271"
[ "$(pixel "$E2E_TMP/white.png" 100 707)" = "255,255,255" ] || fail "strip starts above row 708"
[ "$(pixel "$E2E_TMP/white.png" 100 732)" = "0,0,0" ] || fail "strip ends above row 732"
[ "$(pixel "$E2E_TMP/white.png" 100 733)" = "255,255,255" ] || fail "strip ends below row 732"
n=$(yellow "$E2E_TMP/white.png" 261x17+4+710)
[ "$n" -gt 40 ] || fail "no yellow date text in the strip ($n pixels)"
xdotool key space
wait_pixel 512 384 "0,0,255" 2 || fail "space did not show the next picture"
ends_on_key "$BG_PID" x

# Black background, no date line.
settings 1 0
list "$E2E_TMP/red.png"
start_bg "$QUILLMERE_BIN" /s
wait_pixel 512 384 "255,0,0" 10 || fail "picture not shown on black"
shot "$E2E_TMP/black.png"
[ "$(pixel "$E2E_TMP/black.png" 5 5)" = "0,0,0" ] || fail "background is not black"
[ "$(yellow "$E2E_TMP/black.png" 271x25+1+708)" -eq 0 ] || fail "date line shown while Calendar is 0"
ends_on_key "$BG_PID" Escape

# The button-face grey.
settings 2 0
start_bg "$QUILLMERE_BIN" /s
wait_pixel 512 384 "255,0,0" 10 || fail "picture not shown on grey"
shot "$E2E_TMP/grey.png"
IFS=, read -r r g b <<<"$(pixel "$E2E_TMP/grey.png" 5 5)"
[ "$r" = "$g" ] && [ "$g" = "$b" ] && [ "$r" -gt 100 ] && [ "$r" -lt 250 ] || fail "background is not a grey ($r,$g,$b)"
ends_on_key "$BG_PID" Return

# No list: default.jpg, with drops that change the frames.
rm -f "$DATA_DIR/List.txt"
settings 1 0
start_bg "$QUILLMERE_BIN" /s
for _ in $(seq 1 100); do
    shot "$E2E_TMP/d1.png"
    [ "$(pixel "$E2E_TMP/d1.png" 5 5)" != "0,0,0" ] && break
    sleep 0.1
done
region_moves 1024x768+0+0 || fail "frames did not change while drops run"
ends_on_key "$BG_PID" x
# A damaged first entry gives way to default.jpg; the change after it skips
# a missing file and shows the next good picture. Nothing stops the saver.
printf 'this is not a picture' >"$E2E_TMP/junk.jpg"
settings 1 0
sed -i 's/^Delay=100/Delay=3/' "$CONFIG_FILE"
list "$E2E_TMP/junk.jpg" "$E2E_TMP/missing.png" "$E2E_TMP/red.png"
start_bg "$QUILLMERE_BIN" /s
for _ in $(seq 1 100); do
    shot "$E2E_TMP/f.png"
    [ "$(pixel "$E2E_TMP/f.png" 5 5)" != "0,0,0" ] && break
    sleep 0.1
done
[ "$(pixel "$E2E_TMP/f.png" 5 5)" != "0,0,0" ] || fail "default.jpg not shown for a damaged first entry"
wait_pixel 5 5 "0,0,0" 8 || fail "the change did not move on to the next good picture"
[ "$(pixel "$E2E_TMP/s.png" 512 384)" = "255,0,0" ] || fail "the next good picture is not shown"
kill -0 "$BG_PID" 2>/dev/null || fail "bad pictures stopped the saver"
ends_on_key "$BG_PID" x
# A screen-sized picture under the date strip: the rings pass beneath it and
# never draw over it. The picture is blue noise; the strip holds only black
# and yellow, so any blue inside it is a frame painted over the strip.
# (Screenshots of noise go to PPM: compressing them to PNG is slow.)
convert -size 1024x768 xc: +noise Random -channel RG -evaluate set 0 +channel "$E2E_TMP/noise.png"
settings 1 1
list "$E2E_TMP/noise.png"
start_bg "$QUILLMERE_BIN" /s
for _ in $(seq 1 100); do
    shot "$E2E_TMP/n.ppm"
    [ "$(yellow "$E2E_TMP/n.ppm" 261x17+4+710)" -gt 40 ] && break
    sleep 0.1
done
# Six shots that differ from the one before, every one with the strip clean;
# a busy machine may draw no frame between two shots, so up to 40 are taken.
changed=0
for i in $(seq 1 40); do
    shot "$E2E_TMP/n$i.ppm"
    blue=$(convert "$E2E_TMP/n$i.ppm" -crop 271x25+1+708 +repage -channel B -separate -threshold 25% \
        -format '%[fx:round(mean*w*h)]' info:)
    [ "$blue" -eq 0 ] || fail "a frame drew over the date strip ($blue blue pixels in shot $i)"
    if [ "$i" -gt 1 ]; then
        d=$(compare -metric AE "$E2E_TMP/n$((i - 1)).ppm" "$E2E_TMP/n$i.ppm" null: 2>&1 || true)
        [ "${d%% *}" -gt 0 ] 2>/dev/null && changed=$((changed + 1))
    fi
    [ "$changed" -gt 5 ] && break
    sleep 0.2
done
[ "$changed" -gt 5 ] || fail "drops did not run over the screen-sized picture ($changed changed shots)"
ends_on_key "$BG_PID" x
echo "saver display: ok"
