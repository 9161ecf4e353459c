#!/bin/bash
# The date line's text is centred in its label and set at the label's top,
# at the place the Windows build draws it too (tests/win32/e2e/date_line.sh
# checks the same figures there).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/helpers/date_line.sh"
start_xvfb 1280x720
private_home

convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
mkdir -p "$(dirname "$CONFIG_FILE")" "$DATA_DIR"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=1\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n' "$E2E_TMP/red.png" >"$DATA_DIR/List.txt"
# The English (United States) line, as the Windows test shows it.
start_bg env LC_ALL=en_US.UTF-8 "$QUILLMERE_BIN" /s
wait_pixel 640 360 "255,0,0" 10 || fail "picture not shown"
shot "$E2E_TMP/date.png"
check_date_ink "$E2E_TMP/date.png"
[ -z "${QUILLMERE_SHOTS:-}" ] || cp "$E2E_TMP/date.png" "$QUILLMERE_SHOTS/linux-date-line.png"
xdotool key x
wait_exit "$BG_PID" 10 || fail "x did not end the saver"
