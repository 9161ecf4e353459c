#!/bin/bash
# The saver on a desktop scaled to 200 % (QT_SCALE_FACTOR=2, what 192 dpi
# gives Qt): a 400x300 picture is 400x300 screen pixels, its rings move, and
# the date strip grows with the desktop's text.
. "$(dirname "$0")/lib.sh"
start_xvfb 1024x768
private_home

# Red with a blue grid: the rings bend the grid, so moving rings show.
convert -size 400x300 xc:'#ff0000' -fill none -stroke '#0000ff' \
    -draw "$(for i in $(seq 5 10 395); do printf 'line %d,0 %d,299 ' "$i" "$i"; done)" \
    -draw "$(for i in $(seq 5 10 295); do printf 'line 0,%d 399,%d ' "$i" "$i"; done)" "$E2E_TMP/grid.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=1\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n' "$E2E_TMP/grid.png" >"$DATA_DIR/List.txt"

QT_SCALE_FACTOR=2 QUILLMERE_STATS=1 "$QUILLMERE_BIN" /s 2>"$E2E_TMP/stats" &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"
# 400x300 centred on 1024x768: columns 312..711, rows 234..533.
wait_pixel 313 235 "255,0,0" 10 || fail "the picture's top-left is not at (312, 234) in screen pixels"
shot "$E2E_TMP/a.png"
box=$(convert "$E2E_TMP/a.png" -crop 1024x700+0+0 +repage -fill black +opaque white -trim -format '%wx%h%X%Y' info:)
[ "$box" = "400x300+312+234" ] || fail "the picture covers $box of the screen, not 400x300+312+234"
# The strip: 4065x375 twips at 192 dpi is 542x50 pixels, from column 2.
[ "$(pixel "$E2E_TMP/a.png" 2 720)" = "0,0,0" ] || fail "the strip does not start at column 2"
[ "$(pixel "$E2E_TMP/a.png" 543 720)" = "0,0,0" ] || fail "the strip is narrower than 542 pixels"
[ "$(pixel "$E2E_TMP/a.png" 544 720)" = "255,255,255" ] || fail "the strip is wider than 542 pixels"
[ "$(pixel "$E2E_TMP/a.png" 100 757)" = "0,0,0" ] || fail "the strip is lower than 50 pixels"

# Three shots whose picture differs from the first; up to 30 on a busy machine.
changed=0
for i in $(seq 1 30); do
    sleep 0.2
    shot "$E2E_TMP/b.png"
    d=$(compare -metric AE "$E2E_TMP/a.png[400x300+312+234]" "$E2E_TMP/b.png[400x300+312+234]" null: 2>&1 || true)
    [ "${d%% *}" -gt 50 ] 2>/dev/null && changed=$((changed + 1))
    [ "$changed" -ge 3 ] && break
done
[ "$changed" -ge 3 ] || fail "the rings do not move over the picture ($changed of $i shots changed)"

xdotool key x
wait_exit "$pid" 10 || fail "a key did not end the saver"
grep -Eq "direct_frames=[1-9]" "$E2E_TMP/stats" || fail "the fast frame path switched itself off: $(cat "$E2E_TMP/stats")"
echo "saver scaled: ok"
