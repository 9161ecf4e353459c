#!/bin/bash
# The saver on a desktop scaled to 200 % (QT_SCALE_FACTOR=2, what 192 dpi
# gives Qt): a 400x300 picture is 400x300 screen pixels, its rings move, and
# the date strip grows with the desktop's text.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/helpers/scaled_picture.sh"
start_xvfb 1024x768
private_home

grid_picture "$E2E_TMP/grid.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=1\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n' "$E2E_TMP/grid.png" >"$DATA_DIR/List.txt"

QT_SCALE_FACTOR=2 QUILLMERE_STATS=1 "$QUILLMERE_BIN" /s 2>"$E2E_TMP/stats" &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"
# 400x300 centred on 1024x768: columns 312..711, rows 234..533.
wait_pixel 313 235 "255,0,0" 10 || fail "the picture's top-left is not at (312, 234) in screen pixels"
shot "$E2E_TMP/a.png"
check_scaled_shot "$E2E_TMP/a.png"
check_rings_move "$E2E_TMP/a.png"

xdotool key x
wait_exit "$pid" 10 || fail "a key did not end the saver"
grep -Eq "direct_frames=[1-9]" "$E2E_TMP/stats" || fail "the fast frame path switched itself off: $(cat "$E2E_TMP/stats")"
echo "saver scaled: ok"
