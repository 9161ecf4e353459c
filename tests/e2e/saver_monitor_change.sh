#!/bin/bash
# The primary monitor changes size while the saver runs: the saver window
# follows it, the picture is centred on it again and the date strip moves to
# its new bottom; the other monitor's cover stays.
. "$(dirname "$0")/lib.sh"
start_xvfb 2048x768
private_home

convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=1\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n' "$E2E_TMP/red.png" >"$DATA_DIR/List.txt"

# layout PW PH: the primary PWxPH at the left, the other monitor 1024x768
# beside it at x 1024. Both are made again, the primary first, so that it
# stays the first monitor listed.
layout() {
    xrandr --listmonitors | awk 'NR > 1 { print $2 }' | tr -d '+*' | while read -r m; do
        xrandr --delmonitor "$m" >/dev/null 2>&1 || true
    done
    xrandr --setmonitor PRIMARY "$1/300x$2/200+0+0" screen >/dev/null
    xrandr --setmonitor OTHER 1024/300x768/200+1024+0 none
}
strip_top() { awk -v h="$1" 'BEGIN { printf "%.0f", h - h * 0.078 }'; }

layout 1024 768
start_bg "$QUILLMERE_BIN" /s
wait_pixel 512 384 255,0,0 10 || fail "the picture is not centred on the primary monitor"
wait_pixel 1500 400 255,255,255 5 || fail "the other monitor is not covered"
top=$(strip_top 768)
[ "$(pixel "$E2E_TMP/s.png" 5 "$((top + 2))")" = "0,0,0" ] || fail "no date strip at the primary's bottom"

layout 800 600
# 64x48 centred on 800x600: columns 368..431, rows 276..323.
wait_pixel 368 276 255,0,0 10 || fail "the picture did not follow the primary's new size"
shot "$E2E_TMP/after.png"
f="$E2E_TMP/after.png"
[ "$(pixel "$f" 431 323)" = "255,0,0" ] || fail "the picture's bottom-right corner is misplaced"
[ "$(pixel "$f" 367 300)" = "255,255,255" ] || fail "the picture is wider than itself"
[ "$(pixel "$f" 500 384)" = "255,255,255" ] || fail "the picture is still shown where it was"
top=$(strip_top 600)
[ "$(pixel "$f" 5 "$((top + 2))")" = "0,0,0" ] || fail "the date strip is not at the primary's new bottom (row $top)"
[ "$(pixel "$f" 5 "$((top - 2))")" = "255,255,255" ] || fail "the date strip starts above row $top"
[ "$(pixel "$f" 1500 400)" = "255,255,255" ] || fail "the other monitor lost its cover"
kill -0 "$BG_PID" 2>/dev/null || fail "the saver ended when its monitor changed"

xdotool mousemove 1500 400 click 1
wait_exit "$BG_PID" 10 || fail "a click on the other monitor did not end the saver"
echo "saver monitor change: ok"
