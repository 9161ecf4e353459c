#!/bin/bash
# The saver's pointer rules under sway: a click on another output's cover
# ends it; from the fourth second on, MouseSen moves end it and fewer do not.
# And it comes above another program's full-screen window and above a panel
# that asks for the keyboard itself, takes the keys from each, and gives the
# output back when it ends.
. "$(dirname "$0")/lib.sh"
private_home
start_sway 2 "output HEADLESS-1 resolution 1280x720 position 0 0
output HEADLESS-2 resolution 800x600 position 1280 0"
# Held from before the saver starts, as a real mouse is.
start_pointer 2080 720

convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=0\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n' "$E2E_TMP/red.png" >"$DATA_DIR/List.txt"

# A click on the second output's cover. (Headless sway redraws an output
# that is not the pointer's only once something there changes after its new
# full-screen window came: the pointer goes there first.)
start_bg "$QUILLMERE_BIN" /s
wait_pixel 640 360 "255,0,0" 15 || fail "the picture is not shown"
pointer move 1680 500
wait_output_pixel HEADLESS-2 400 300 "255,255,255" 5 || fail "the second output is not covered"
pointer click
wait_exit "$BG_PID" 5 || fail "a click on the second output did not end the saver"

# Mouse sensitivity: counted only from the fourth second after the window
# showed, which is before the picture is seen; the saver counts on its own
# timer, which a busy machine runs late, so the moves wait two more.
pointer move 100 100
start_bg "$QUILLMERE_BIN" /s
wait_pixel 640 360 "255,0,0" 15 || fail "the picture is not shown"
sleep 6
for i in 1 2 3; do pointer move $((100 + i * 40)) 200; done
kill -0 "$BG_PID" 2>/dev/null || fail "three moves ended the saver with MouseSen 4"
pointer move 500 400
wait_exit "$BG_PID" 5 || fail "the fourth move did not end the saver"

# Above another program's full-screen window.
"$QUILLMERE_BUILD/tests/wayland/fullscreen_window" >"$E2E_TMP/other.log" 2>&1 &
other=$!
E2E_PIDS="$E2E_PIDS $other"
wait_pixel 640 360 "255,0,255" 15 || fail "the other program's window did not show"
start_bg "$QUILLMERE_BIN" /s
wait_pixel 5 5 "255,255,255" 15 || fail "the saver is not above another full-screen window"
wait_pixel 640 360 "255,0,0" 5 || fail "the saver's picture is not above another full-screen window"
wl_end_by_key "$BG_PID" "above another full-screen window"
wait_pixel 640 360 "255,0,255" 5 || fail "the other window did not come back"
kill -0 "$other" || fail "the other program ended"
kill "$other"

# Above a panel on the top layer that holds the keyboard exclusively: the
# saver's overlay surface covers it, and x still reaches the saver.
"$QUILLMERE_BUILD/tests/wayland/layer_panel" 40 >"$E2E_TMP/panel.log" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
wait_pixel 640 20 "0,255,0" 15 || fail "the panel did not show: $(cat "$E2E_TMP/panel.log")"
start_bg "$QUILLMERE_BIN" /s
wait_pixel 640 20 "255,255,255" 15 || fail "the saver is not above the panel"
wait_pixel 640 360 "255,0,0" 5 || fail "the saver's picture is not shown over the panel's output"
wl_end_by_key "$BG_PID" "above a panel that holds the keyboard"
wait_pixel 640 20 "0,255,0" 5 || fail "the panel did not come back"
echo "sway pointer: ok"
