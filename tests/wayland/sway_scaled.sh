#!/bin/bash
# The saver on a sway output scaled by 2: a 400x300 picture is 400x300 of
# the output's own pixels, its rings move, and the date strip grows with the
# desktop's text (192 dpi); an unscaled second output stays as it is.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../e2e/helpers/scaled_picture.sh"
private_home
start_sway 2 "output HEADLESS-1 resolution 1024x768 position 0 0 scale 2
output HEADLESS-2 resolution 800x600 position 512 0"

grid_picture "$E2E_TMP/grid.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=1\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n' "$E2E_TMP/grid.png" >"$DATA_DIR/List.txt"

start_bg "$QUILLMERE_BIN" /s
# 400x300 centred on the output's 1024x768 pixels: columns 312..711, rows 234..533.
wait_output_pixel HEADLESS-1 5 5 "255,255,255" 15 || fail "the scaled output's background is not white"
wait_output_pixel HEADLESS-1 313 235 "255,0,0" 5 || fail "the picture's top-left is not at (312, 234) in the output's pixels"
cp "$E2E_TMP/s.png" "$E2E_TMP/a.png"
check_scaled_shot "$E2E_TMP/a.png"
wait_output_pixel HEADLESS-2 799 599 "255,255,255" 5 || fail "the unscaled output is not covered to its corner"

shot() { shot_output HEADLESS-1 "$1"; }
check_rings_move "$E2E_TMP/a.png"
[ -z "${QUILLMERE_SHOTS:-}" ] || cp "$E2E_TMP/a.png" "$QUILLMERE_SHOTS/scaled.png"
wl_end_by_key "$BG_PID" x
echo "sway scaled: ok"
