#!/bin/bash
# EveryMonitor under Wine on two monitors: the other monitor shows the next
# entry centred on it with rings that move, and a click there ends the saver.
. "$(dirname "$0")/lib.sh"
win_two_monitors
# Pictures that are never the white background: a 400x300 and a 300x200.
convert -seed 3 -size 400x300 plasma: +level 0,85% "$WINEPREFIX/drive_c/pics/a.png"
convert -seed 4 -size 300x200 plasma: +level 0,85% "$WINEPREFIX/drive_c/pics/b.png"
printf '"C:\\pics\\a.png"\r\n"C:\\pics\\b.png"\r\n' >"$DATA_DIR/List.txt"
for kv in SetReg=2 BG=0 Delay=100 EveryMonitor=1; do
    wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v "${kv%%=*}" /d "${kv#*=}" /f >/dev/null 2>&1
done
white() { [ "$(pixel "$1" "$2" "$3")" = "255,255,255" ]; }

wine "$QUILLMERE_BIN" /s >/dev/null 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"
wait_pixel 810 10 255,255,255 30 || fail "the other monitor is not in the background colour"
# The other monitor: entry 1, 300x200, columns 1050..1349, rows 200..399.
for _ in $(seq 1 100); do
    shot "$E2E_TMP/s.png"
    white "$E2E_TMP/s.png" 1200 300 || break
    sleep 0.1
done
f="$E2E_TMP/s.png"
white "$f" 1200 300 && fail "the other monitor shows no picture"
white "$f" 1052 300 && fail "the other monitor's picture does not start at column 1050"
white "$f" 1048 300 || fail "the other monitor's picture is wider than entry 1"
white "$f" 1200 198 || fail "the other monitor's picture is taller than entry 1"
white "$f" 810 10 || fail "the other monitor's background is not white"
white "$f" 202 300 && fail "the primary does not show entry 0"
region_moves 300x200+1050+200 || fail "the other monitor's picture does not ripple"
xdotool mousemove 1200 300 click 1
wait_exit "$pid" 20 || fail "a click on the other monitor did not end the saver"
echo "ok"
