#!/bin/bash
# The saver under Wine with FitLarge on: a picture wider than the screen is
# scaled down to the screen's width, its aspect kept, and centred.
. "$(dirname "$0")/lib.sh"
win_start 640x480

# 1280 x 480, red left half, blue right half: fitted to 640 x 240, it spans
# 0..639 x 120..359 and its halves meet at x = 320.
mkdir -p "$DRIVE_C/pics" "$DATA_DIR"
convert -size 640x480 xc:red -size 640x480 xc:blue +append "BMP3:$DRIVE_C/pics/wide.bmp"
printf '"C:\\pics\\wide.bmp"\r\n' >"$DATA_DIR/List.txt"
wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v FitLarge /d 1 /f >/dev/null 2>&1

log="$E2E_TMP/saver.log"
wine "$QUILLMERE_BIN" /s >"$log" 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"

wait_pixel 100 240 255,0,0 30 || fail "the fitted picture's left half is not shown: $(cat "$log")"
for p in "540 240=0,0,255" "100 130=255,0,0" "540 350=0,0,255" "320 60=0,0,0" "320 420=0,0,0"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$E2E_TMP/s.png" ${p%%=*})" = "${p#*=}" ] || fail "at ${p%%=*}: not ${p#*=}, so not fitted"
done
[ "$(reg_value FitLarge)" = 1 ] || fail "the first run changed FitLarge"

xdotool type x
wait_exit "$pid" 20 || fail "x did not end the saver"
