#!/bin/bash
# Under Wine's own visual style (its "Light" theme, which a fresh prefix
# leaves off): the manifest's Common Controls 6 gives the push buttons the
# theme's flat frame, while the owner-drawn light cyan buttons and the navy
# list keep the colours they are drawn with.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"

win_start 1024x768
theme='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
wine reg add "$theme" /v ThemeActive /d 1 /f >/dev/null 2>&1
wine reg add "$theme" /v DllName /d 'C:\windows\resources\themes\light\light.msstyles' /f >/dev/null 2>&1
# Without a colour and size the theme's own defaults are taken; names it
# does not know would switch theming off.
wine reg delete "$theme" /v ColorName /f >/dev/null 2>&1 || true
wine reg delete "$theme" /v SizeName /f >/dev/null 2>&1 || true
wine_server_down
wineserver -w </dev/null >/dev/null 2>&1 || true
wine_server_up

start_bg wine "$QUILLMERE_BIN" /c
wait_window "Quillmere Setup" 120 || fail "the dialog did not open: $(tr -d '\r' <"$E2E_TMP/bg.$$.log" | tail -5)"
id=$(xdotool search --onlyvisible --name "Quillmere Setup" | head -1)
eval "$(xdotool getwindowgeometry --shell "$id")"
frame=$(((WIDTH - 604) / 2))
top=$((HEIGHT - 455 - frame))

# client X Y: the pixel at client coordinates in the last screenshot.
client() { pixel "$E2E_TMP/dialog.png" $((X + frame + $1)) $((Y + top + $2)); }
# Wait until the dialog has painted its cyan Close button.
for _ in $(seq 1 120); do
    shot "$E2E_TMP/dialog.png"
    [ "$(client $((7815 / 15 + 6)) $((6255 / 15 + 6)))" = "192,255,255" ] && break
    sleep 0.25
done
[ "$(client $((7815 / 15 + 6)) $((6255 / 15 + 6)))" = "192,255,255" ] || fail "Close is not light cyan: $(client 527 423)"
[ "$(client $((1485 / 15 + 6)) $((6255 / 15 + 6)))" = "192,255,255" ] || fail "About is not light cyan"
# The list is navy.
# (The list lies on the tab page, a little below and right of its twips.)
[ "$(client 100 240)" = "0,0,128" ] || fail "the list is not navy: $(client 100 240)"

# Restore Settings (6300, 120, 2400 x 450 twips, on the tab page a few
# pixels right and below the tab row): a classic button ends in a dark shadow line at its bottom;
# the theme's frame is a light grey line.
centre=$(((6300 + 1200) / 15 + 10))
for y in $(seq $((120 / 15)) $(((120 + 450) / 15 + 30))); do
    p=$(client "$centre" "$y")
    near "$p" 105,105,105 12 && fail "Restore Settings has the classic dark shadow ($p at y $y): the theme is not applied"
done
true
