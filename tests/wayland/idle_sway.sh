#!/bin/bash
# The idle watcher under sway ("quillmere --idle 2"; sway 1.7 offers
# org_kde_kwin_idle): the saver starts after its time and not before, never
# twice at once, again only after the next idle time once it has ended, and
# not while an idle inhibitor is held; it ends with the compositor.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../e2e/helpers/idle.sh"
private_home
start_sway 1 "output HEADLESS-1 resolution 800x600 position 0 0"
idle_own_descendants

# A red picture on white, so a screenshot tells the saver's window is there.
convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=0\nMusic=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n' "$E2E_TMP/red.png" >"$DATA_DIR/List.txt"

idle_starts_after_its_time
wait_pixel 400 300 "255,0,0" 15 || fail "the saver started by the watcher does not show its picture"
wait_pixel 5 5 "255,255,255" 15 || fail "the saver started by the watcher does not cover the output"
[ -z "${QUILLMERE_SHOTS:-}" ] || cp "$E2E_TMP/s.png" "$QUILLMERE_SHOTS/idle-sway.png"
idle_one_saver_at_a_time
idle_end_saver "first" wl_key x
idle_next_after_its_time
idle_end_saver "second" wl_key x

# An idle inhibitor, as a video player holds: sway's own, on a window.
QT_QPA_PLATFORM=wayland "$QUILLMERE_BUILD/tests/wayland/fullscreen_window" >"$E2E_TMP/window.log" 2>&1 &
WINDOW=$!
E2E_PIDS="$E2E_PIDS $WINDOW"
for _ in $(seq 1 100); do
    swaymsg -t get_tree | grep -q "\"pid\": $WINDOW" && break
    sleep 0.05
done
swaymsg "[pid=$WINDOW] inhibit_idle open" >/dev/null || fail "sway did not take the inhibitor"
wl_key x # input, so the idle time starts again under the inhibitor
idle_none_for $((IDLE * 3)) "while an idle inhibitor was held"
kill "$WINDOW"
wait "$WINDOW" 2>/dev/null || true
idle_wait_saver 20 || fail "no saver once the inhibitor had gone: $(cat "$E2E_TMP/watcher.log")"
idle_end_saver "after the inhibitor" wl_key x

# The session ends: so does the watcher.
swaymsg exit >/dev/null 2>&1 || true
wait_exit "$WATCHER" 10 || fail "the watcher outlived its compositor"
echo "PASS"
