# Shared helpers for the end-to-end tests on Wayland: the Xvfb tests' private
# folders and probes (../e2e/lib.sh), plus a private headless compositor with
# screenshots and keys. Source it; it cleans up on exit.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# The compositors below refuse to run as root (sway) or drop what root may
# do; as root they run as this unprivileged user, made here when missing.
WL_USER=quillmere-wl

# as_compositor_user CMD...: runs CMD (exec'd, so its pid is its own) as the
# user compositors run as: that user when we are root, else ourselves.
as_compositor_user() {
    if [ "$(id -u)" -eq 0 ]; then
        id "$WL_USER" >/dev/null 2>&1 \
            || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$WL_USER" 2>/dev/null \
            || id "$WL_USER" >/dev/null 2>&1 || fail "cannot make the user $WL_USER"
        setpriv --reuid="$WL_USER" --regid="$WL_USER" --init-groups --reset-env -- "$@"
    else
        "$@"
    fi
}

# compositor_dir: a runtime folder (mode 700) the compositor's user owns,
# inside $E2E_TMP; sets WL_DIR.
compositor_dir() {
    chmod 711 "$E2E_TMP"
    WL_DIR="$E2E_TMP/compositor"
    mkdir -p "$WL_DIR"
    chmod 700 "$WL_DIR"
    if [ "$(id -u)" -eq 0 ]; then
        as_compositor_user true
        chown "$WL_USER:" "$WL_DIR"
    fi
}

# wait_socket: waits until the compositor in $WL_DIR listens, then exports
# WAYLAND_DISPLAY as that socket's full path (clients need no shared
# XDG_RUNTIME_DIR then) and unsets DISPLAY: nothing of ours may reach an X
# server.
wait_socket() {
    for _ in $(seq 1 200); do
        for s in "$WL_DIR"/wayland-[0-9]*; do
            case "$s" in *.lock) continue ;; esac
            if [ -S "$s" ]; then
                export WAYLAND_DISPLAY="$s"
                unset DISPLAY
                return 0
            fi
        done
        sleep 0.05
    done
    return 1
}

# start_sway OUTPUTS CONFIG_LINES: headless sway with OUTPUTS outputs, drawn
# by the CPU; CONFIG_LINES (one per line) configure them. Exports
# WAYLAND_DISPLAY and SWAYSOCK.
start_sway() {
    compositor_dir
    printf '%s\n' "$2" >"$WL_DIR/sway.conf"
    chmod 644 "$WL_DIR/sway.conf"
    as_compositor_user env HOME="$WL_DIR" XDG_RUNTIME_DIR="$WL_DIR" WLR_BACKENDS=headless \
        WLR_HEADLESS_OUTPUTS="$1" WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman PATH="$PATH" \
        sway -c "$WL_DIR/sway.conf" >"$E2E_TMP/sway.log" 2>&1 &
    E2E_PIDS="$E2E_PIDS $!"
    wait_socket || fail "sway did not start: $(tail -5 "$E2E_TMP/sway.log")"
    for _ in $(seq 1 100); do
        for s in "$WL_DIR"/sway-ipc.*.sock; do
            if [ -S "$s" ]; then
                export SWAYSOCK="$s"
                swaymsg -t get_outputs >/dev/null 2>&1 && return 0
            fi
        done
        sleep 0.05
    done
    fail "sway's IPC socket did not appear"
}

# start_mutter WxH: headless mutter (GNOME's compositor) with one virtual
# monitor, on a session bus of its own, which mutter_keys needs. Exports
# WAYLAND_DISPLAY; MUTTER_BUS is the bus's address.
start_mutter() {
    compositor_dir
    cp "$QUILLMERE_BUILD/tests/wayland/mutter_keys" "$WL_DIR/"
    as_compositor_user env HOME="$WL_DIR" XDG_RUNTIME_DIR="$WL_DIR" PATH="$PATH" dbus-run-session -- sh -c '
        echo "$DBUS_SESSION_BUS_ADDRESS" >"$XDG_RUNTIME_DIR/bus"
        mutter --headless --wayland --no-x11 --virtual-monitor "$1" --wayland-display=wayland-1 &
        echo $! >"$XDG_RUNTIME_DIR/mutter.pid"
        wait' sh "$1" >"$E2E_TMP/mutter.log" 2>&1 &
    E2E_PIDS="$E2E_PIDS $!"
    wait_socket || fail "mutter did not start: $(tail -5 "$E2E_TMP/mutter.log")"
    E2E_PIDS="$(cat "$WL_DIR/mutter.pid") $E2E_PIDS"
    MUTTER_BUS=$(cat "$WL_DIR/bus")
}

# mutter_key KEYSYM...: types the keys (X keysyms in hex) on mutter.
mutter_key() {
    as_compositor_user env DBUS_SESSION_BUS_ADDRESS="$MUTTER_BUS" "$WL_DIR/mutter_keys" "$@" \
        || fail "mutter_keys $* failed"
}

# Screenshots from the compositor: all outputs side by side, as laid out.
shot() { grim "$1"; }

# wl_key KEYS...: types each key, as wtype names them (a letter, or -k NAME),
# into whatever has the keyboard. wtype's virtual keyboard exists only while
# it runs, and a key sent before the client has bound that keyboard is lost:
# it waits first.
wl_key() { wtype -s 1500 "$@"; }

# wl_end_by_key PID WHAT: "x" ends the saver PID (a child of this shell) in
# time and with status 0.
wl_end_by_key() {
    wl_key x
    wait_exit "$1" 10 || fail "the saver did not end after a key ($2)"
    set +e; wait "$1"; rc=$?; set -e
    [ "$rc" -eq 0 ] || fail "the saver ended with status $rc ($2)"
}

# shot_output NAME FILE: a screenshot of one output alone. (A shot of the
# whole layout can show an output whose picture has not changed since before
# the saver came as it was then.)
shot_output() { grim -o "$1" "$2"; }

# wait_output_pixel NAME X Y R,G,B SECONDS: wait_pixel on one output (X and
# Y inside it); the last shot is $E2E_TMP/s.png.
wait_output_pixel() {
    local output="$1" rc=0
    shift
    shot() { shot_output "$output" "$1"; }
    wait_pixel "$@" || rc=$?
    shot() { grim "$1"; }
    return "$rc"
}

# start_pointer W H: a virtual pointer over a layout of W x H pixels, held
# from now on (tests/wayland/helpers/virtual_pointer.c); `pointer CMD` then
# moves or clicks it and returns once the compositor has the command.
start_pointer() {
    mkfifo "$E2E_TMP/pointer.in"
    "$QUILLMERE_BUILD/tests/wayland/virtual_pointer" "$1" "$2" <"$E2E_TMP/pointer.in" >"$E2E_TMP/pointer.out" 2>&1 &
    E2E_PIDS="$E2E_PIDS $!"
    exec 8>"$E2E_TMP/pointer.in"
    POINTER_OKS=0
    for _ in $(seq 1 100); do
        grep -q '^ready' "$E2E_TMP/pointer.out" && return 0
        sleep 0.05
    done
    fail "the virtual pointer did not start: $(cat "$E2E_TMP/pointer.out")"
}
pointer() {
    echo "$*" >&8
    POINTER_OKS=$((POINTER_OKS + 1))
    for _ in $(seq 1 100); do
        [ "$(grep -c '^ok' "$E2E_TMP/pointer.out")" -ge "$POINTER_OKS" ] && return 0
        sleep 0.05
    done
    fail "the virtual pointer did not do '$*': $(cat "$E2E_TMP/pointer.out")"
}
