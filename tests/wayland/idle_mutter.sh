#!/bin/bash
# The idle watcher under mutter, GNOME's compositor, which has no idle
# protocol ("quillmere --idle 2"): the saver starts through mutter's
# org.gnome.Mutter.IdleMonitor after its time, only one at a time, and again
# only after the next idle time once a key has ended it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../e2e/helpers/idle.sh"
private_home
start_mutter 800x600
idle_own_descendants

# mutter's bus lets only its own user in: the watcher, and so the saver it
# starts, run as that user, with folders of their own.
export HOME="$WL_DIR/home" XDG_CONFIG_HOME="$WL_DIR/home/.config" XDG_DATA_HOME="$WL_DIR/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
[ "$(id -u)" -ne 0 ] || chown -R "$WL_USER:" "$HOME"
idle_start_watcher() {
    as_compositor_user env HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" XDG_DATA_HOME="$XDG_DATA_HOME" \
        XDG_RUNTIME_DIR="$WL_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS" \
        PATH="$PATH" "$QUILLMERE_BIN" --idle "$IDLE" >"$E2E_TMP/watcher.log" 2>&1 &
    local shell=$!
    E2E_PIDS="$E2E_PIDS $shell"
    # The user is changed in a shell of its own: the watcher is its child.
    for _ in $(seq 1 100); do
        WATCHER=$(pgrep -P "$shell" -f -- "--idle $IDLE\$" || true)
        [ -n "$WATCHER" ] && break
        sleep 0.05
    done
    [ -n "$WATCHER" ] || fail "the watcher did not start: $(cat "$E2E_TMP/watcher.log")"
    E2E_PIDS="$E2E_PIDS $WATCHER"
}

# mutter's idle time counts from its last input, its own start at first: a
# Shift press (0xffe1) starts it again.
IDLE_INPUT="mutter_key 0xffe1"
idle_starts_after_its_time
grep -q "as org.gnome.Mutter.IdleMonitor tells" "$E2E_TMP/watcher.log" \
    || fail "the watcher does not use mutter's idle monitor: $(cat "$E2E_TMP/watcher.log")"
idle_one_saver_at_a_time
# x: 0x78. The saver's window must have the keyboard first.
idle_end_saver "first" mutter_key 0x78
idle_next_after_its_time
idle_end_saver "second" mutter_key 0x78
echo "PASS"
