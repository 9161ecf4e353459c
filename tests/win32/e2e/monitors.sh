#!/bin/bash
# Two monitors under Wine: the picture sits centred on the primary one, the
# other is covered in the background colour, and a click there ends the
# saver as a click on the background does.
. "$(dirname "$0")/lib.sh"
win_two_monitors
convert -size 200x100 xc:red "$WINEPREFIX/drive_c/pics/a.png"
printf '"C:\\pics\\a.png"\r\n' >"$DATA_DIR/List.txt"
for kv in SetReg=2 BG=0; do
    wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v "${kv%%=*}" /d "${kv#*=}" /f >/dev/null 2>&1
done

wine "$QUILLMERE_BIN" /s >/dev/null 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"
wait_pixel 400 300 255,0,0 30 || fail "the picture is not centred on the primary monitor"
for p in "10 10" "1200 300" "1590 590"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$E2E_TMP/s.png" $p)" = "255,255,255" ] || fail "$p is not in the white background colour"
done
xdotool mousemove 1200 300 click 1
wait_exit "$pid" 20 || fail "a click on the second monitor did not end the saver"
echo "ok"
