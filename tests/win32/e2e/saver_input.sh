#!/bin/bash
# The saver's keys and clicks under Wine, by the rules the Linux saver keeps:
# its own keys (space, n, q, s) and keys that make no character (Delete,
# Alt+x, arrows, Shift) end nothing, any other character key (Ctrl+letter
# too) ends it; a click on the picture only counts, one on the background
# ends it; and the window appearing under a resting pointer is no movement.
. "$(dirname "$0")/lib.sh"
win_start 640x480

mkdir -p "$DRIVE_C/pics" "$DATA_DIR"
convert -size 200x100 xc:red "BMP3:$DRIVE_C/pics/red.bmp"
convert -size 100x50 xc:blue "BMP3:$DRIVE_C/pics/blue.bmp"
printf '"C:\\pics\\red.bmp"\r\n"C:\\pics\\blue.bmp"\r\n' >"$DATA_DIR/List.txt"

# start_saver R,G,B: runs the saver and waits for that colour in the middle.
start_saver() {
    wine "$QUILLMERE_BIN" /s >"$E2E_TMP/saver.log" 2>&1 &
    pid=$!
    E2E_PIDS="$E2E_PIDS $pid"
    wait_pixel 320 240 "$1" 30 || fail "the saver did not show its picture: $(cat "$E2E_TMP/saver.log")"
}
alive() {
    sleep 0.4
    kill -0 "$pid" 2>/dev/null || fail "$1 ended the saver"
}

# The pointer rests on the background where the window will appear.
xdotool mousemove 600 40
start_saver 255,0,0
xdotool key space
wait_pixel 320 240 0,0,255 10 || fail "space did not show the next picture"
alive space
for key in n q s Delete alt+x Left shift; do
    xdotool key "$key"
    alive "$key"
done
xdotool key ctrl+c
wait_exit "$pid" 10 || fail "Ctrl+C did not end the saver"

# Within the first seconds: a click on the picture only counts (and does not
# yet), one on the background ends the saver at once.
start_saver 255,0,0
xdotool mousemove 320 240 click 1
alive "a click on the picture"
# The picture keeps the button it was pressed on.
xdotool mousedown 1 mousemove 30 30 mouseup 1
alive "a press on the picture released over the background"
xdotool mousemove 20 20 click 1
wait_exit "$pid" 10 || fail "a click on the background did not end the saver"

# MouseSen 1, armed after four seconds: nothing moved the pointer, so the
# saver runs on until it moves.
wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v MouseSen /d 1 /f >/dev/null 2>&1
xdotool mousemove 600 40
start_saver 255,0,0
# Past the fourth second of the saver's own count, with room for a busy machine.
sleep 6
alive "the window appearing under the resting pointer"
xdotool mousemove 590 60
wait_exit "$pid" 10 || fail "a move with MouseSen 1 did not end the saver"
echo "saver input under Wine: ok"
