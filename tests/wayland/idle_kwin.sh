#!/bin/bash
# The idle watcher under KWin ("quillmere --idle 2"): the saver starts
# through ext-idle-notify-v1 after its time, only one at a time, and not
# again before the user is back.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../e2e/helpers/idle.sh"
private_home

# KWin, headless, on a session bus of its own. The installed binary carries
# file capabilities, which a user without them may not run: a copy has none.
compositor_dir
cp "$(command -v kwin_wayland)" "$WL_DIR/kwin_wayland"
as_compositor_user env HOME="$WL_DIR" XDG_RUNTIME_DIR="$WL_DIR" PATH="$PATH" QT_QPA_PLATFORM=offscreen \
    dbus-run-session -- "$WL_DIR/kwin_wayland" --virtual --width 800 --height 600 --no-lockscreen \
    --socket wayland-1 >"$E2E_TMP/kwin.log" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
wait_socket || fail "KWin did not start: $(tail -5 "$E2E_TMP/kwin.log")"
idle_own_descendants

idle_starts_after_its_time
grep -q "as ext-idle-notify-v1 tells" "$E2E_TMP/watcher.log" || fail "the watcher does not use ext-idle-notify-v1: $(cat "$E2E_TMP/watcher.log")"
idle_one_saver_at_a_time
# KWin has no virtual keyboard for a test to type with: the saver is ended
# without input, and with nobody back no saver follows it.
idle_end_saver "first" kill "$SAVER"
idle_none_for $((IDLE * 2)) "again with nobody back"
echo "PASS"
