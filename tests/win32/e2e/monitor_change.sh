#!/bin/bash
# The primary monitor changes size while the saver runs under Wine: the
# saver window follows it, the picture is centred on it again and the date
# strip stays at its bottom; then it grows back.
#
# Wine 8 on Xvfb can show only this change at run time. Its RandR path
# (UseXRandR=Y) sees Xvfb's one output, whose mode xrandr can switch: the
# saver's process then lists the new monitor, but Wine sends no
# WM_DISPLAYCHANGE to it, so a helper sends the message as the system would.
# Its Xinerama path (which sees several heads) reads them once per Wine
# server: heads changed by xrandr --setmonitor while it runs are never seen.
. "$(dirname "$0")/lib.sh"
win_start 1600x600
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d Y /f >/dev/null 2>&1
wineserver -k
wine_server_up
xrandr --newmode small 60 1024 1100 1200 1300 600 610 620 630 >/dev/null
xrandr --addmode screen small

mkdir -p "$DRIVE_C/pics" "$DATA_DIR"
convert -size 200x100 xc:red "$DRIVE_C/pics/a.png"
printf '"C:\\pics\\a.png"\r\n' >"$DATA_DIR/List.txt"
for kv in SetReg=2 BG=0 Calendar=1 Delay=100; do
    wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v "${kv%%=*}" /d "${kv#*=}" /f >/dev/null 2>&1
done
notify() {
    wine "$QUILLMERE_BUILD/tests/win32/display_change.exe" >"$E2E_TMP/monitors.txt" 2>/dev/null ||
        fail "no saver window to tell"
    grep -q "^0 0 $1 600 primary" "$E2E_TMP/monitors.txt" || fail "Wine lists $(cat "$E2E_TMP/monitors.txt"), not $1x600"
}

wine "$QUILLMERE_BIN" /s >/dev/null 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"
# 200x100 centred on 1600x600: columns 700..899, rows 250..349.
wait_pixel 700 250 255,0,0 30 || fail "the picture is not centred on the screen"
# The strip's top is at 92.2 % of the height: row 553.
[ "$(pixel "$E2E_TMP/s.png" 5 556)" = "0,0,0" ] || fail "no date strip at the bottom"

xrandr --output screen --mode small
notify 1024
# Centred on 1024x600: columns 412..611.
wait_pixel 412 250 255,0,0 10 || fail "the picture did not follow the monitor's new size"
f="$E2E_TMP/s.png"
[ "$(pixel "$f" 611 349)" = "255,0,0" ] || fail "the picture's bottom-right corner is misplaced"
[ "$(pixel "$f" 411 300)" = "255,255,255" ] || fail "the picture is wider than itself"
[ "$(pixel "$f" 850 300)" = "255,255,255" ] || fail "the picture is still shown where it was"
[ "$(pixel "$f" 5 556)" = "0,0,0" ] || fail "the date strip left the bottom"

xrandr --output screen --mode 1600x600
notify 1600
wait_pixel 899 349 255,0,0 10 || fail "the picture did not follow the monitor growing back"
[ "$(pixel "$E2E_TMP/s.png" 1500 300)" = "255,255,255" ] || fail "the grown part is not the background"
kill -0 "$pid" 2>/dev/null || fail "the saver ended when its monitor changed"
xdotool mousemove 1500 300 click 1
wait_exit "$pid" 20 || fail "a click on the background did not end the saver"
echo "ok"
