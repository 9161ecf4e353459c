#!/bin/bash
# The other modes under sway with no X server: the settings dialog shows and
# closes, and what only X11 can do says so and ends with status 1: the
# preview in a host window, the XScreenSaver display mode, and telling a
# second saver that "Display Properties" is open. With an X server as well,
# the saver goes to Wayland, and QT_QPA_PLATFORM=xcb keeps it on X11.
. "$(dirname "$0")/lib.sh"
private_home
start_sway 1 "output HEADLESS-1 resolution 1280x720 position 0 0"

# window_titled TITLE: sway shows a window with that title.
window_titled() {
    swaymsg -t get_tree | grep -q "\"name\": \"$1\""
}

# With a picture in the list, closing asks no question.
convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
printf '"%s"\r\n' "$E2E_TMP/red.png" >"$DATA_DIR/List.txt"
start_bg "$QUILLMERE_BIN" /c
dialog=$BG_PID
for _ in $(seq 1 150); do window_titled "Quillmere Setup" && break; sleep 0.1; done
window_titled "Quillmere Setup" || fail "the settings dialog did not show"
[ -z "${QUILLMERE_SHOTS:-}" ] || shot "$QUILLMERE_SHOTS/dialog.png"
# Open, it is one more instance: a second saver is refused, and says what
# it cannot see.
set +e; timeout 10 "$QUILLMERE_BIN" /s >"$E2E_TMP/second.log" 2>&1; rc=$?; set -e
[ "$rc" = 0 ] || fail "a refused second saver ended with status $rc"
grep -q 'another Quillmere is running; the exception for an open "Display Properties" needs X11' "$E2E_TMP/second.log" \
    || fail "a refused second saver did not say why: $(cat "$E2E_TMP/second.log")"
wl_key_ends "$dialog" -k Escape || fail "Escape did not close the settings dialog"

check_x11_only() {
    local what="$1" text="$2"
    shift 2
    set +e; timeout 10 "$@" >"$E2E_TMP/x11.log" 2>&1; rc=$?; set -e
    [ "$rc" = 1 ] || fail "$what ended with status $rc: $(cat "$E2E_TMP/x11.log")"
    grep -q "$text: cannot open the X display" "$E2E_TMP/x11.log" \
        || fail "$what did not say why: $(cat "$E2E_TMP/x11.log")"
}
check_x11_only "/p" "the preview (/p) needs an X11 host window" "$QUILLMERE_BIN" /p 1234
check_x11_only "the XScreenSaver mode" "the XScreenSaver display mode is X11 only" \
    "$QUILLMERE_BUILD/quillmere-xscreensaver" --root
# A Wayland display named but not there, and no X server: the saver says
# which displays it tried and ends with status 1, asked for Wayland or not.
for platform in "" wayland; do
    set +e
    QT_QPA_PLATFORM=$platform WAYLAND_DISPLAY="$E2E_TMP/no-such-socket" timeout 10 "$QUILLMERE_BIN" /s \
        >"$E2E_TMP/none.log" 2>&1
    rc=$?
    set -e
    [ "$rc" = 1 ] || fail "without a compositor ('$platform') the saver ended with status $rc: $(cat "$E2E_TMP/none.log")"
    grep -q "cannot open the Wayland display \"$E2E_TMP/no-such-socket\"" "$E2E_TMP/none.log" \
        || fail "without a compositor ('$platform') the saver did not say why: $(cat "$E2E_TMP/none.log")"
done

# Both servers: the saver's picture is on sway's output, not on the X screen.
wayland="$WAYLAND_DISPLAY"
start_xvfb 640x480
convert -size 64x48 xc:'#0000ff' "$E2E_TMP/blue.png"
printf '"%s"\r\n' "$E2E_TMP/blue.png" >"$DATA_DIR/List.txt"
start_bg "$QUILLMERE_BIN" /s
wait_output_pixel HEADLESS-1 640 360 "0,0,255" 15 || fail "with both servers the saver is not on Wayland"
wl_end_by_key "$BG_PID" "both servers"
# QT_QPA_PLATFORM=xcb: on the X screen, where X11's keys end it.
QT_QPA_PLATFORM=xcb start_bg "$QUILLMERE_BIN" /s
wait_window "^Quillmere$" 15 || fail "with QT_QPA_PLATFORM=xcb the saver did not come on the X screen"
end_by_key "$BG_PID" "QT_QPA_PLATFORM=xcb"
[ "$WAYLAND_DISPLAY" = "$wayland" ] || fail "the Wayland display changed"
echo "sway modes: ok"
