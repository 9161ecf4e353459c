#!/bin/bash
# EveryMonitor on three monitors made with xrandr on one Xvfb screen: the
# monitor beside the primary shows the next entry, centred on it, with rings
# that move; a monitor added while the saver runs gets its own picture, one
# taken away loses its window, and a click on another monitor still ends
# the saver.
. "$(dirname "$0")/lib.sh"
start_xvfb 3072x768
private_home

# Pictures that are never the white background: a 400x300 and a 300x200.
convert -seed 3 -size 400x300 plasma: +level 0,85% "$E2E_TMP/a.png"
convert -seed 4 -size 300x200 plasma: +level 0,85% "$E2E_TMP/b.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=0\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\nEveryMonitor=1\n' >"$CONFIG_FILE"
printf '"%s"\r\n"%s"\r\n' "$E2E_TMP/a.png" "$E2E_TMP/b.png" >"$DATA_DIR/List.txt"

xrandr --listmonitors | awk 'NR > 1 { print $2 }' | tr -d '+*' | while read -r m; do
    xrandr --delmonitor "$m" >/dev/null 2>&1 || true
done
xrandr --setmonitor PRIMARY 1024/300x768/200+0+0 screen >/dev/null
xrandr --setmonitor OTHER 1024/300x768/200+1024+0 none

white() { [ "$(pixel "$1" "$2" "$3")" = "255,255,255" ]; }
# until_coloured X Y: polls screenshots ($E2E_TMP/s.png) until that pixel
# is no longer the background, for up to 5 seconds.
until_coloured() {
    for _ in $(seq 1 50); do
        shot "$E2E_TMP/s.png"
        white "$E2E_TMP/s.png" "$1" "$2" || return 0
        sleep 0.1
    done
}

start_bg "$QUILLMERE_BIN" /s
# The primary shows entry 0 (400x300, from column 312); the other monitor
# entry 1 (300x200, columns 1386..1685, rows 284..483) on the background.
wait_pixel 1346 384 255,255,255 10 || fail "the other monitor is not in the background colour"
until_coloured 1390 384
f="$E2E_TMP/s.png"
white "$f" 1390 384 && fail "the other monitor shows no picture"
white "$f" 1384 384 || fail "the other monitor's picture is not 300 wide and centred"
white "$f" 1536 282 || fail "the other monitor's picture is not 200 high and centred"
white "$f" 1536 286 && fail "the other monitor's picture is not centred"
white "$f" 314 384 && fail "the primary does not show entry 0"
# Its rings move: the picture's pixels change from one moment to the next.
region_moves 300x200+1386+284 || fail "the other monitor's picture does not ripple"

# A third monitor comes: it shows entry 2, which is entry 0 again (400x300).
xrandr --setmonitor THIRD 1024/300x768/200+2048+0 none
wait_pixel 2048 2 255,255,255 10 || fail "the new monitor is not covered"
until_coloured 2362 384
white "$E2E_TMP/s.png" 2362 384 && fail "the new monitor shows no picture"
white "$E2E_TMP/s.png" 2358 384 || fail "the new monitor's picture is not 400 wide and centred"
region_moves 400x300+2360+234 || fail "the new monitor's picture does not ripple"

# The middle monitor goes: its window goes with it.
xrandr --delmonitor OTHER
until_coloured 1030 10
white "$E2E_TMP/s.png" 1030 10 && fail "a window stayed over the monitor taken away"
kill -0 "$BG_PID" 2>/dev/null || fail "the saver ended when the monitors changed"

xdotool mousemove 2100 20 click 1
wait_exit "$BG_PID" 10 || fail "a click on the third monitor did not end the saver"
echo "saver every monitor: ok"
