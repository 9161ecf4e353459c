#!/bin/bash
# The saver under sway, a wlroots compositor, with no X server at all: the
# picture on the background colour with its date line on the first output,
# the second output covered, drops that move, the saver's own keys keeping
# it and any other key ending it.
. "$(dirname "$0")/lib.sh"
private_home
start_sway 2 "output HEADLESS-1 resolution 1280x720 position 0 0
output HEADLESS-2 resolution 800x600 position 1280 0"

convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
convert -size 90x30 xc:'#0000ff' "$E2E_TMP/blue.png"
settings() {
    mkdir -p "$(dirname "$CONFIG_FILE")"
    printf '[Config]\nSetReg=2\nBG=%s\nCalendar=%s\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' "$1" "$2" >"$CONFIG_FILE"
}
yellow() {
    convert "$1" -crop "$2" +repage -fuzz 25% -fill black +opaque yellow -fill white -opaque yellow \
        -format '%[fx:round(mean*w*h)]' info:
}

# White background, the date line, two pictures.
settings 0 1
printf '"%s"\r\n"%s"\r\n' "$E2E_TMP/red.png" "$E2E_TMP/blue.png" >"$DATA_DIR/List.txt"
start_bg "$QUILLMERE_BIN" /s
# Until sway has made it full screen the window may show smaller: the
# white corner says it has.
wait_pixel 5 5 "255,255,255" 15 || fail "the first output's background is not white"
wait_pixel 640 360 "255,0,0" 5 || fail "the first picture is not centred on the first output"
f="$E2E_TMP/s.png"
# 64x48 centred on 1280x720: columns 608..671, rows 336..383.
[ "$(pixel "$f" 608 336)" = "255,0,0" ] || fail "the picture's top-left corner is misplaced"
[ "$(pixel "$f" 671 383)" = "255,0,0" ] || fail "the picture's bottom-right corner is misplaced"
[ "$(pixel "$f" 607 336)" = "255,255,255" ] || fail "the picture is wider than itself"
# The strip at the first output's bottom-left, 92.2 % down: rows 664..688.
[ "$(pixel "$f" 1 664)" = "0,0,0" ] || fail "the date strip's top-left is not at (1, 664)"
[ "$(pixel "$f" 100 663)" = "255,255,255" ] || fail "the date strip starts above row 664"
n=$(yellow "$f" 261x17+4+666)
[ "$n" -gt 40 ] || fail "no yellow date text in the strip ($n pixels)"
cp "$f" "$E2E_TMP/white.png"
wait_output_pixel HEADLESS-2 400 300 "255,255,255" 5 || fail "the second output is not covered"
[ "$(pixel "$E2E_TMP/s.png" 0 0)" = "255,255,255" ] || fail "the second output's corner is not covered"
[ "$(pixel "$E2E_TMP/s.png" 799 599)" = "255,255,255" ] || fail "the second output's far corner is not covered"
swaymsg create_output >/dev/null
wait_output_pixel HEADLESS-3 5 5 "255,255,255" 10 || fail "an output added while the saver runs is not covered"
# The saver's own keys keep it; space shows the next picture.
wl_key nqs -k space
wait_pixel 640 360 "0,0,255" 5 || fail "space did not show the next picture"
kill -0 "$BG_PID" 2>/dev/null || fail "n, q, s or space ended the saver"
wl_end_by_key "$BG_PID" x

# Black background and default.jpg: both outputs covered, the drops move.
settings 1 0
rm -f "$DATA_DIR/List.txt"
start_bg "$QUILLMERE_BIN" /s
for _ in $(seq 1 150); do
    shot "$E2E_TMP/d1.png"
    [ "$(pixel "$E2E_TMP/d1.png" 5 5)" != "0,0,0" ] && break
    sleep 0.1
done
[ "$(pixel "$E2E_TMP/d1.png" 5 5)" != "0,0,0" ] || fail "default.jpg is not shown"
wait_output_pixel HEADLESS-2 400 300 "0,0,0" 5 || fail "the second output is not covered in black"
# drops_move [OUTPUT]: two shots a quarter of a second apart differ, of
# OUTPUT alone or of the whole layout; the last is $E2E_TMP/d2.png.
drops_move() {
    local take=(grim) diff=""
    [ -z "${1:-}" ] || take=(grim -o "$1")
    for _ in $(seq 1 20); do
        "${take[@]}" "$E2E_TMP/d1.png"
        sleep 0.25
        "${take[@]}" "$E2E_TMP/d2.png"
        diff=$(compare -metric AE "$E2E_TMP/d1.png" "$E2E_TMP/d2.png" null: 2>&1 || true)
        if [ "${diff%% *}" -gt 100 ] 2>/dev/null; then return 0; fi
    done
    echo "$diff"
    return 1
}
diff=$(drops_move) || fail "the frames did not change while drops run ($diff pixels differ)"
wl_end_by_key "$BG_PID" x

# EveryMonitor with default.jpg on both outputs: the pane on the second,
# drawn through buffers of its own as the saver's window is, shows the
# picture and runs drops of its own, and so does the first output.
echo "EveryMonitor=1" >>"$CONFIG_FILE"
start_bg "$QUILLMERE_BIN" /s
for _ in $(seq 1 150); do
    shot_output HEADLESS-2 "$E2E_TMP/p.png"
    [ "$(pixel "$E2E_TMP/p.png" 400 300)" != "0,0,0" ] && break
    sleep 0.1
done
[ "$(pixel "$E2E_TMP/p.png" 400 300)" != "0,0,0" ] || fail "EveryMonitor: the pane does not show default.jpg"
diff=$(drops_move HEADLESS-2) || fail "EveryMonitor: the pane's drops do not move ($diff pixels differ)"
diff=$(drops_move HEADLESS-1) || fail "EveryMonitor: the first output's drops do not move ($diff pixels differ)"
wl_end_by_key "$BG_PID" x

# EveryMonitor: the second output shows the picture after the first's.
convert -size 64x48 xc:'#00ff00' "$E2E_TMP/green.png"
settings 1 0
echo "EveryMonitor=1" >>"$CONFIG_FILE"
printf '"%s"\r\n"%s"\r\n' "$E2E_TMP/red.png" "$E2E_TMP/green.png" >"$DATA_DIR/List.txt"
start_bg "$QUILLMERE_BIN" /s
wait_pixel 640 360 "255,0,0" 15 || fail "EveryMonitor: the first output does not show the first picture"
wait_output_pixel HEADLESS-2 400 300 "0,255,0" 5 || fail "EveryMonitor: the second output does not show the next picture"
[ "$(pixel "$E2E_TMP/s.png" 5 5)" = "0,0,0" ] || fail "EveryMonitor: the second output's background is not black"
cp "$E2E_TMP/s.png" "$E2E_TMP/every-monitor-2.png"
# QUILLMERE_SHOTS names a folder to keep the screenshots in, for a person to look at.
[ -z "${QUILLMERE_SHOTS:-}" ] || cp "$E2E_TMP/white.png" "$E2E_TMP/d2.png" "$E2E_TMP/every-monitor-2.png" "$QUILLMERE_SHOTS/"
wl_end_by_key "$BG_PID" x

# BlurFill, drawn by Qt here: around each output's picture that picture,
# blurred and darkened (a picture of one colour gives that colour darker).
convert -size 300x400 xc:'#ff0000' "$E2E_TMP/tall-red.png"
settings 1 0
printf 'EveryMonitor=1\nBlurFill=1\n' >>"$CONFIG_FILE"
printf '"%s"\r\n"%s"\r\n' "$E2E_TMP/tall-red.png" "$E2E_TMP/green.png" >"$DATA_DIR/List.txt"
start_bg "$QUILLMERE_BIN" /s
wait_pixel 5 360 "191,0,0" 15 || fail "BlurFill: no darkened red beside the first output's picture"
[ "$(pixel "$E2E_TMP/s.png" 640 360)" = "255,0,0" ] || fail "BlurFill: the picture itself is not sharp red"
wait_output_pixel HEADLESS-2 5 5 "0,191,0" 5 || fail "BlurFill: no darkened green around the second output's picture"
wl_end_by_key "$BG_PID" x
echo "sway saver: ok"
