# Shared helpers for the end-to-end tests on Wayland: the Xvfb tests' private
# folders and probes (../e2e/lib.sh), plus a private headless compositor with
# screenshots and keys. Source it; it cleans up on exit.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# The compositors below refuse to run as root (sway) or drop what root may
# do; as root they run as this unprivileged user, made here when missing.
WL_USER=quillmere-wl

# as_compositor_user [--exec] CMD...: runs CMD as the user compositors run
# as: that user when we are root, else ourselves. With --exec the shell
# becomes CMD, so that CMD started with & has the pid $! names.
as_compositor_user() {
    local run=""
    if [ "$1" = --exec ]; then run=exec; shift; fi
    if [ "$(id -u)" -eq 0 ]; then
        id "$WL_USER" >/dev/null 2>&1 \
            || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$WL_USER" 2>/dev/null \
            || id "$WL_USER" >/dev/null 2>&1 || fail "cannot make the user $WL_USER"
        $run setpriv --reuid="$WL_USER" --regid="$WL_USER" --init-groups --reset-env -- "$@"
    else
        $run "$@"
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
    as_compositor_user --exec env HOME="$WL_DIR" XDG_RUNTIME_DIR="$WL_DIR" WLR_BACKENDS=headless \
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

# start_in_session NAME [VAR=VALUE...] -- COMMAND...: runs the compositor
# COMMAND as the compositor user, with those variables, on a session bus of
# its own, and waits for its socket. Its output goes to $E2E_TMP/NAME.log;
# SESSION_BUS is the bus's address. Ending the compositor ends the session
# and its bus; ending the session first would leave the bus behind.
start_in_session() {
    local name="$1" vars=()
    shift
    while [ "$1" != -- ]; do vars+=("$1"); shift; done
    shift
    as_compositor_user --exec env HOME="$WL_DIR" XDG_RUNTIME_DIR="$WL_DIR" PATH="$PATH" "${vars[@]}" \
        dbus-run-session -- sh -c '
        echo "$DBUS_SESSION_BUS_ADDRESS" >"$XDG_RUNTIME_DIR/bus"
        "$@" &
        echo $! >"$XDG_RUNTIME_DIR/compositor.pid"
        wait' sh "$@" >"$E2E_TMP/$name.log" 2>&1 &
    local session=$!
    wait_socket || { kill "$session"; fail "$name did not start: $(tail -5 "$E2E_TMP/$name.log")"; }
    E2E_PIDS="$E2E_PIDS $(cat "$WL_DIR/compositor.pid")"
    SESSION_BUS=$(cat "$WL_DIR/bus")
}

# start_mutter WxH: headless mutter (GNOME's compositor) with one virtual
# monitor, on a session bus of its own, which mutter_keys needs. Exports
# WAYLAND_DISPLAY.
start_mutter() {
    compositor_dir
    cp "$QUILLMERE_BUILD/tests/wayland/mutter_keys" "$WL_DIR/"
    start_in_session mutter -- mutter --headless --wayland --no-x11 --virtual-monitor "$1" --wayland-display=wayland-1
}

# mutter_key KEYSYM...: types the keys (X keysyms in hex) on mutter.
mutter_key() {
    as_compositor_user env DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS" "$WL_DIR/mutter_keys" "$@" \
        || fail "mutter_keys $* failed"
}

# start_kwin WxH: headless KWin (KDE Plasma's compositor) with one virtual
# output, on a session bus of its own. KWin shows its fake-input protocol
# only to programs whose desktop entry asks for it, found through KDE's
# service cache: kwin_input gets one. The installed KWin carries file
# capabilities, which a non-root user may not run: it runs as a copy.
start_kwin() {
    compositor_dir
    cp /usr/bin/kwin_wayland "$QUILLMERE_BUILD/tests/wayland/kwin_input" "$WL_DIR/"
    mkdir -p "$WL_DIR/share/applications"
    printf '[Desktop Entry]\nType=Application\nName=Quillmere test input\nExec=%s\nNoDisplay=true\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n' \
        "$WL_DIR/kwin_input" >"$WL_DIR/share/applications/quillmere-kwin-input.desktop"
    [ "$(id -u)" -eq 0 ] && chown -R "$WL_USER:" "$WL_DIR"
    local kde=(XDG_DATA_DIRS="$WL_DIR/share:/usr/share" XDG_CACHE_HOME="$WL_DIR/cache" XDG_CONFIG_HOME="$WL_DIR/config")
    as_compositor_user env HOME="$WL_DIR" "${kde[@]}" kbuildsycoca5 --noincremental >"$E2E_TMP/sycoca.log" 2>&1
    start_in_session kwin "${kde[@]}" -- "$WL_DIR/kwin_wayland" --virtual --width "${1%x*}" --height "${1#*x}" \
        --no-lockscreen --socket wayland-1
}

# kwin_input key EVDEV_CODE... | kwin_input click X Y: input on KWin. KWin
# knows a client's program from its process, which it can read only for
# its own user's.
kwin_input() {
    as_compositor_user env WAYLAND_DISPLAY="$WAYLAND_DISPLAY" XDG_RUNTIME_DIR="$WL_DIR" "$WL_DIR/kwin_input" "$@" \
        || fail "kwin_input $* failed"
}

# kwin_windows: KWin's own account of its windows, bottom to top, one line
# each: "caption fullscreen=… active=… geometry=X,Y,WxH layer=… pid=…", from
# a script KWin runs. The layer is KWin's stacking layer (normal, dock,
# active for the active full-screen window, overlay for the layer shell's
# overlay surfaces, which have no caption).
KWIN_PROBES=0
kwin_windows() {
    KWIN_PROBES=$((KWIN_PROBES + 1))
    local name="probe$KWIN_PROBES" script="$WL_DIR/probe$KWIN_PROBES.js"
    cat >"$script" <<JS
var layers = ["desktop", "below", "normal", "dock", "above", "notification", "active", "popup",
              "critical-notification", "on-screen-display", "overlay", "unmanaged"];
var cs = workspace.clientList().slice().sort(function (a, b) { return a.stackingOrder - b.stackingOrder; });
for (var i = 0; i < cs.length; i++) {
    var c = cs[i], g = c.frameGeometry;
    print("$name " + c.caption + " fullscreen=" + c.fullScreen + " active=" + c.active
          + " geometry=" + g.x + "," + g.y + "," + g.width + "x" + g.height
          + " layer=" + (layers[c.layer] || c.layer) + " pid=" + c.pid);
}
print("$name end");
JS
    chmod 644 "$script"
    local call=(env DBUS_SESSION_BUS_ADDRESS="$SESSION_BUS" gdbus call --session --dest org.kde.KWin --object-path /Scripting)
    # Until KWin is on the bus these fail, and the caller asks again.
    as_compositor_user "${call[@]}" --method org.kde.kwin.Scripting.loadScript "$script" "$name" >/dev/null 2>&1 || return 0
    as_compositor_user "${call[@]}" --method org.kde.kwin.Scripting.start >/dev/null 2>&1 || return 0
    for _ in $(seq 1 50); do grep -q "js: $name end" "$E2E_TMP/kwin.log" && break; sleep 0.1; done
    as_compositor_user "${call[@]}" --method org.kde.kwin.Scripting.unloadScript "$name" >/dev/null 2>&1 || true
    grep "js: $name " "$E2E_TMP/kwin.log" | grep -v "js: $name end" | sed "s/^js: $name //"
}

# Screenshots from the compositor: all outputs side by side, as laid out.
shot() { grim "$1"; }

# wl_key KEYS...: types each key, as wtype names them (a letter, or -k NAME),
# into whatever has the keyboard. wtype's virtual keyboard exists only while
# it runs, and a key sent before the client has bound that keyboard is lost:
# it waits first.
wl_key() { wtype -s 1500 "$@"; }

# wl_key_ends PID KEYS...: types KEYS until the program PID has ended, a few
# times at most; false when it never does. wtype's keyboard is new each
# time, and a key sent before the client has bound it is lost, which a
# loaded machine makes likely: the key is sent again, and only a key that
# ends the program may be typed so.
wl_key_ends() {
    local pid="$1"; shift
    for _ in 1 2 3 4; do
        wl_key "$@"
        wait_exit "$pid" 2 && return 0
    done
    return 1
}

# wl_end_by_key PID WHAT: "x" ends the saver PID (a child of this shell) in
# time and with status 0.
wl_end_by_key() {
    wl_key_ends "$1" x || fail "the saver did not end after a key ($2)"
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
