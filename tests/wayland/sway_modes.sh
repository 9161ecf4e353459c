#!/bin/bash
# The other modes under sway with no X server: the settings dialog shows and
# closes, and what only X11 can do says so and ends with status 1: the
# preview in a host window, the XScreenSaver display mode, and telling a
# second saver that "Display Properties" is open.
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
wl_key -k Escape
wait_exit "$dialog" 10 || fail "Escape did not close the settings dialog"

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
echo "sway modes: ok"
