#!/bin/bash
# "/c:1234" opens the Setup dialog centred on the screen with the picture list
# in navy; a click on "White" is stored at once, and Close ends the program.
. "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
private_home
printf '"/home/u/Pictures/a.jpg"\r\n' >"$DATA_DIR/List.txt"

start_bg "$QUILLMERE_BIN" /c:1234
APP=$BG_PID
wait_window "Quillmere Setup" 15 || fail "the Setup window did not appear"

# The dialog is 604 x 455 and centred: its client area starts here.
X=$(( (1024 - 604) / 2 ))
Y=$(( (768 - 455) / 2 ))
geometry=$(xdotool search --onlyvisible --name "Quillmere Setup" getwindowgeometry)
echo "$geometry" | grep -q "Geometry: 604x455" || fail "unexpected geometry: $geometry"
echo "$geometry" | grep -q "Position: $X,$Y" || fail "not centred: $geometry"

# Poll until the list has been painted: its empty lower part is navy.
ok=""
for _ in $(seq 1 50); do
    shot "$E2E_TMP/dialog.png"
    if [ "$(pixel "$E2E_TMP/dialog.png" $((X + 400)) $((Y + 330)))" = "0,0,128" ]; then ok=1; break; fi
    sleep 0.1
done
[ -n "$ok" ] || fail "no navy list at the expected place: $(pixel "$E2E_TMP/dialog.png" $((X + 400)) $((Y + 330)))"

# "White", the first option of the back colour frame.
xdotool mousemove $((X + 60)) $((Y + 69)) click 1
for _ in $(seq 1 50); do
    grep -q '^BG=0' "$CONFIG_FILE" 2>/dev/null && break
    sleep 0.1
done
grep -q '^BG=0' "$CONFIG_FILE" || fail "BG was not stored: $(cat "$CONFIG_FILE" 2>/dev/null)"

# Close, at the right end of the button row; the list is not empty, so no question.
xdotool mousemove $((X + 558)) $((Y + 431)) click 1
wait_exit "$APP" 10 || fail "Close did not end the program"
echo "PASS"
