#!/bin/bash
# Under Wine: "/c" opens the settings dialog with its client area at its
# size in pixels and the button row where its twips put it; Restore Settings
# writes the restore values to the registry and leaves FitLarge alone; the
# "Fit large pictures" box on the Display tab writes FitLarge; Close
# with an empty list asks first and then ends the process.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../e2e/lib.sh"
. "$here/../wine-lib.sh"

start_xvfb 1024x768
wine_fresh_prefix "$E2E_TMP/prefix"
wine_server_up
trap 'wine_server_down; e2e_cleanup' EXIT

key='HKCU\Software\Corvalinth\Quillmere\Config'
reg_value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n { print $3 }'; }
# Values the restore changes, stored as a user would have left them.
for pair in Delay=200 MouseSen=9 Calendar=1 SoundOff=45 MIDI3=0 SetReg=2; do
    wine reg add "$key" /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null 2>&1
done

start_bg wine "$QUILLMERE_BIN" /c
dialog_pid=$BG_PID
# A fresh prefix starts slowly when the suite runs other Wine tests beside it.
if ! wait_window "Quillmere Setup" 120; then
    kill -0 "$dialog_pid" 2>/dev/null && state="still running" || state="ended"
    fail "the dialog did not open (the process has $state; it said: $(tr -d '\r' <"$E2E_TMP/bg.$$.log" | tail -5))"
fi
id=$(xdotool search --onlyvisible --name "Quillmere Setup" | head -1)
eval "$(xdotool getwindowgeometry --shell "$id")"

# The client area is 9060 x 6825 twips: 604 x 455 pixels at 96 dpi. Wine
# draws the frame itself; only its thickness is the system's.
frame=$(((WIDTH - 604) / 2))
top=$((HEIGHT - 455 - frame))
[ $((WIDTH - 604)) -eq $((2 * frame)) ] && [ "$frame" -le 8 ] && [ "$top" -ge 0 ] && [ "$top" -le 40 ] ||
    fail "the window is ${WIDTH}x${HEIGHT}: no 604x455 client area in it"

# Close (7815, 6255 twips) and About (1485, 6255) are light cyan at their places.
probe() { # probe X Y: the pixel at client coordinates, once the dialog has painted
    for _ in $(seq 1 120); do
        shot "$E2E_TMP/dialog.png"
        p=$(pixel "$E2E_TMP/dialog.png" $((X + frame + $1)) $((Y + top + $2)))
        [ "$p" = "192,255,255" ] && return 0
        sleep 0.25
    done
    fail "no light cyan at client ($1, $2): $p"
}
probe $((7815 / 15 + 6)) $((6255 / 15 + 6))
probe $((1485 / 15 + 6)) $((6255 / 15 + 6))
probe $((8955 / 15 - 3)) $((6675 / 15 - 3))

wait_reg() { # wait_reg NAME VALUE
    for _ in $(seq 1 100); do
        [ "$(reg_value "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    fail "$1 is \"$(reg_value "$1")\", not \"$2\""
}
# The load wrote back what it read; nothing is restored yet.
wait_reg Delay 200

xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool key --window "$id" alt+r
wait_window "Corvalinth Quillmere" 20 || fail "no message after Restore Settings"
for pair in Delay=15 MouseSen=4 Calendar=0 SoundOff=1 MIDI3=1 BG=1 Music=1; do
    wait_reg "${pair%%=*}" "${pair#*=}"
done
xdotool key Return
for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "^Corvalinth Quillmere$" >/dev/null 2>&1 || break
    sleep 0.1
done
[ -z "$(reg_value FitLarge)" ] || [ "$(reg_value FitLarge)" = 0 ] || fail "Restore Settings changed FitLarge"

# The box's caption on the Display tab, beside the other fit (4500, 1440
# twips, 3960 x 330); the page starts under the tab row, about 25 pixels down.
xdotool mousemove $((X + frame + 148)) $((Y + top + 15)) click 1
sleep 0.3
xdotool mousemove $((X + frame + 4500 / 15 + 60)) $((Y + top + 25 + 1440 / 15 + 11)) click 1
wait_reg FitLarge 1
shot "$E2E_TMP/dialog-fit.png"
[ -z "${QUILLMERE_SHOTS:-}" ] || cp "$E2E_TMP/dialog-fit.png" "$QUILLMERE_SHOTS/win-dialog-fit.png"

# Close with no pictures asks first; Yes (the default) closes.
xdotool mousemove $((X + frame + 7815 / 15 + 20)) $((Y + top + 6255 / 15 + 10)) click 1
wait_window "No File Warning" 20 || fail "Close with an empty list did not ask"
xdotool key Return
wait_exit "$dialog_pid" 20 || fail "the dialog did not close"
echo "dialog: ${WIDTH}x${HEIGHT} window around a 604x455 client area; restore written"
