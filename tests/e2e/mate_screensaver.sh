#!/bin/bash
# MATE's screen saver daemon, the real one, finds the display mode through the
# desktop entry the install puts in applications/screensavers/, with the theme
# chosen through gsettings; on activation it runs the mode in its own
# full-screen window, where the picture shows centred with moving rings, and on
# deactivation it ends the mode.
#
# The daemon runs a mode only from the few folders it trusts
# (/usr/libexec/xscreensaver among them), never from a test prefix. So the
# test installs for /usr into a staging folder, as the package does, and runs
# in a private mount namespace where the staged mode folder is shown at
# /usr/libexec/xscreensaver; nothing outside the test sees it. Its own D-Bus
# session bus keeps the daemon away from any desktop session.
set -eu
if [ -z "${QUILLMERE_MATE_NS:-}" ]; then
    command -v mate-screensaver >/dev/null || { echo "FAIL: mate-screensaver is not installed" >&2; exit 1; }
    userns=()
    [ "$(id -u)" -eq 0 ] || userns=(--map-root-user)
    QUILLMERE_MATE_NS=1 exec unshare --mount --propagation private "${userns[@]}" \
        dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"

STAGE="$E2E_TMP/stage"
DESTDIR="$STAGE" cmake --install "$QUILLMERE_BUILD" --prefix /usr >"$E2E_TMP/install.log" 2>&1 \
    || fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
ENTRY="$STAGE/usr/share/applications/screensavers/quillmere.desktop"
MODE=/usr/libexec/xscreensaver/quillmere-xscreensaver
mkdir -p "$STAGE/usr/libexec/xscreensaver"
mount --bind "$STAGE/usr/libexec/xscreensaver" /usr/libexec/xscreensaver \
    || fail "could not show the staged mode at /usr/libexec/xscreensaver"
# The staged share folder first, the system's after it for the daemon's own
# menu description and settings schema.
export XDG_DATA_DIRS="$STAGE/usr/share:/usr/share"

start_xvfb 640x480
private_home
# The daemon hands the mode only a few variables (HOME, DISPLAY, PATH, ...),
# so the mode's settings and picture list must sit at HOME's default places,
# which private_home uses.
convert -size 300x200 -seed 7 plasma:fractal "$E2E_TMP/picture.png"
printf '"%s"\r\n' "$E2E_TMP/picture.png" >"$DATA_DIR/List.txt"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=0\nDelay=300\nMusic=0\n' >"$CONFIG_FILE"

# The theme chosen as MATE's Screensaver Preferences chooses it, in a settings
# file of the test's own.
export GSETTINGS_BACKEND=keyfile
# No accessibility bus and no virtual file system daemon: the test needs
# neither, and both would be started on the private bus.
export NO_AT_BRIDGE=1 GIO_USE_VFS=local
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-quillmere']"
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver idle-activation-enabled false

DAEMON_LOG="$E2E_TMP/daemon.log"
mate-screensaver --no-daemon --debug >"$DAEMON_LOG" 2>&1 &
DAEMON=$!
E2E_PIDS="$E2E_PIDS $DAEMON"
# Commands sent before the daemon holds its name would start a second one
# through D-Bus activation, with the bus's environment.
owned=0
for _ in $(seq 1 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.mate.ScreenSaver 2>/dev/null | grep -q 'boolean true'; then
        owned=1; break
    fi
    kill -0 "$DAEMON" 2>/dev/null || fail "mate-screensaver ended: $(tail -n 20 "$DAEMON_LOG")"
    sleep 0.1
done
[ "$owned" = 1 ] || fail "mate-screensaver did not take its D-Bus name"

# mode_pid: the display mode the daemon runs, if any.
mode_pid() { ps --ppid "$DAEMON" -o pid=,args= | awk -v m="$MODE" '$2 == m {print $1; exit}'; }

mate-screensaver-command --activate >/dev/null || fail "mate-screensaver-command --activate failed"
for _ in $(seq 1 100); do
    PID=$(mode_pid)
    [ -n "$PID" ] && break
    sleep 0.1
done
[ -n "$PID" ] || fail "the daemon ran no display mode; it said: $(grep -i -E 'command|theme|job' "$DAEMON_LOG" | tail -n 10)"
grep -qF "Setting command for job: '$MODE --root'" "$DAEMON_LOG" \
    || fail "the daemon did not take the mode's command from the entry: $(grep -i 'command' "$DAEMON_LOG" | tail -n 5)"
[ "$(ps -o args= -p "$PID")" = "$MODE --root" ] || fail "the mode runs as '$(ps -o args= -p "$PID")'"

# The picture, centred on the white background: the smallest box holding all
# that is not white is the picture's 300 x 200 at (170, 140). A ring at the
# edge may push a block of it out by a few pixels.
bbox=""
for _ in $(seq 1 100); do
    shot "$E2E_TMP/on.png"
    bbox=$(convert "$E2E_TMP/on.png" -bordercolor white -border 1 -fuzz 1% -trim -format '%w %h %X %Y' info:)
    read -r w h x y <<<"$bbox"
    # -trim keeps the border's offset: the screen's origin is at 1,1.
    x=$((${x#+} - 1)); y=$((${y#+} - 1))
    ok=1
    for d in $((w - 300)) $((h - 200)) $((x - 170)) $((y - 140)); do [ "${d#-}" -le 6 ] || ok=0; done
    [ "$ok" = 1 ] && break
    sleep 0.1
done
[ "$ok" = 1 ] || fail "the picture is not centred on the white background: its box is ${w}x${h} at $x,$y"
[ "$(pixel "$E2E_TMP/on.png" 5 5)" = "255,255,255" ] || fail "the corner is not the white background"

# The rings move: the picture's area changes from one look to the next.
area_sum() {
    shot "$E2E_TMP/a.png"
    convert "$E2E_TMP/a.png" -crop 300x200+170+140 +repage rgb:- | md5sum | cut -d' ' -f1
}
first=$(area_sum)
moved=0
for _ in $(seq 1 100); do
    sleep 0.1
    [ "$(area_sum)" != "$first" ] && { moved=1; break; }
done
[ "$moved" = 1 ] || fail "the picture does not change: no rings move"

# Deactivation ends the mode, and the daemon's window goes away with it.
mate-screensaver-command --deactivate >/dev/null || fail "mate-screensaver-command --deactivate failed"
wait_exit "$PID" 10 || fail "the display mode still runs after --deactivate"
[ -z "$(mode_pid)" ] || fail "the daemon started the mode again"
wait_pixel 5 5 0,0,0 10 || fail "the saver's window stays on the screen after --deactivate"
kill -0 "$DAEMON" || fail "mate-screensaver ended with the mode"
echo "PASS"
