#!/bin/bash
# The saver under Wine: a first run writes the first-run values to the
# registry; a List.txt picture shows centred on the background colour with
# rings moving; a bad entry is skipped and named; a second "/s" ends at once;
# space shows the next picture and "x" ends the saver.
. "$(dirname "$0")/lib.sh"
win_start 640x480

# Checkerboards of 8-pixel squares: a square's centre keeps its colour under
# any ring (rings shift the picture by 3 pixels), the squares' edges show
# the rings.
mkdir -p "$DRIVE_C/pics" "$DATA_DIR"
board() {
    convert -size 16x16 "xc:$1" -fill "$2" -draw "rectangle 8,0 15,7" -draw "rectangle 0,8 7,15" \
        -write mpr:tile +delete -size 200x100 tile:mpr:tile "$3"
}
board red blue "BMP3:$DRIVE_C/pics/a.bmp"
board lime yellow "$DRIVE_C/pics/b.png"
echo "not a picture" >"$DRIVE_C/pics/broken.png"
printf '"C:\\pics\\a.bmp"\r\n"C:\\pics\\broken.png"\r\n"C:\\pics\\b.png"\r\n' >"$DATA_DIR/List.txt"

log="$E2E_TMP/saver.log"
wine "$QUILLMERE_BIN" /s >"$log" 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"

first_run_done() { [ "$(reg_value SetReg)" = 2 ]; }
wait_until 30 first_run_done || fail "the first run did not write SetReg: $(cat "$log")"
got=""
for k in BG Calendar Delay MouseSen Music SoundOff MIDI1 MIDI5 MIDI10; do got="$got $k=$(reg_value $k)"; done
[ "$got" = " BG=1 Calendar=0 Delay=15 MouseSen=4 Music=1 SoundOff=0 MIDI1=1 MIDI5=1 MIDI10=1" ] ||
    fail "first-run values:$got"

# 200 x 100 centred on 640 x 480: Pic spans 220..419 x 190..289.
wait_pixel 224 194 255,0,0 30 || fail "the first picture is not shown centred"
[ "$(pixel "$E2E_TMP/s.png" 232 194)" = "0,0,255" ] || fail "the picture's second square is not blue"
for p in "215 240" "425 240" "320 185" "320 295" "5 5"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$E2E_TMP/s.png" $p)" = "0,0,0" ] || fail "the background at $p is not black"
done

# Rings: the picture area changes from frame to frame.
region_moves 200x100+220+190 30 || fail "no rings move over the picture"

# Another "/s" while this one runs ends at once and leaves it alone.
timeout 60 wine "$QUILLMERE_BIN" /s >/dev/null 2>&1 || fail "a second /s did not end by itself"
kill -0 "$pid" 2>/dev/null || fail "the running saver ended when a second one started"

xdotool type ' '
wait_pixel 224 194 0,255,0 20 || fail "space did not show the next picture"
grep -q 'broken.png' "$log" || fail "the broken picture was not named: $(cat "$log")"

xdotool type x
wait_exit "$pid" 20 || fail "x did not end the saver"
echo "ok"
