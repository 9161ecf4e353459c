#!/bin/bash
# The date line under Wine: its text centred in its label and set at the
# label's top, at the place the Linux build draws it (the figures of
# tests/e2e/saver_date_line.sh).
. "$(dirname "$0")/lib.sh"
. "$QUILLMERE_SOURCE/tests/e2e/helpers/date_line.sh"
win_start 1280x720

mkdir -p "$DRIVE_C/pics" "$DATA_DIR"
convert -size 64x48 xc:red "BMP3:$DRIVE_C/pics/red.bmp"
printf '"C:\\pics\\red.bmp"\r\n' >"$DATA_DIR/List.txt"
for kv in SetReg=2 BG=0 Calendar=1 Music=0 Delay=100 MouseSen=4 SoundOff=0; do
    wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v "${kv%%=*}" /d "${kv#*=}" /f >/dev/null 2>&1
done

log="$E2E_TMP/saver.log"
wine "$QUILLMERE_BIN" /s >"$log" 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"

wait_pixel 640 360 255,0,0 30 || fail "the picture is not shown: $(cat "$log")"
has_text() {
    shot "$E2E_TMP/date.png"
    [ "$(yellow_pixels "$E2E_TMP/date.png")" -gt 40 ]
}
yellow_pixels() {
    convert "$1" -crop "$DATE_LABEL" +repage -fuzz 25% -fill black +opaque yellow -fill white -opaque yellow \
        -format '%[fx:round(mean*w*h)]' info:
}
wait_until 10 has_text || fail "no date text in the strip"
check_date_ink "$E2E_TMP/date.png"
[ -z "${QUILLMERE_SHOTS:-}" ] || cp "$E2E_TMP/date.png" "$QUILLMERE_SHOTS/win-date-line.png"

xdotool type x
wait_exit "$pid" 20 || fail "x did not end the saver"
