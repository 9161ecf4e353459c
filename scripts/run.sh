#!/bin/sh
# Builds the program alone and starts the full-screen saver. Any argument
# replaces "/s" (for example "/c" for the settings dialog). Without a display,
# a private Xvfb screen on a free display number is started (and stopped
# after) so the saver can still be seen with a screenshot.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run
MODE="${*:-/s}"

if [ -z "${DISPLAY:-}" ]; then
    tmp=$(mktemp -d)
    XVFB=""
    cleanup() {
        if [ -n "$XVFB" ]; then
            kill "$XVFB" 2>/dev/null || true
            wait "$XVFB" 2>/dev/null || true
        fi
        rm -rf "$tmp"
    }
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    # Xvfb picks a display number no other server holds and writes it to
    # descriptor 3 once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    XVFB=$!
    tries=0
    until [ -s "$tmp/display" ]; do
        if ! kill -0 "$XVFB" 2>/dev/null || [ "$tries" -ge 100 ]; then
            echo "Xvfb did not start:" >&2
            cat "$tmp/xvfb.log" >&2
            exit 1
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
    DISPLAY=":$(cat "$tmp/display")"
    export DISPLAY
    echo "No DISPLAY: running on a private Xvfb screen $DISPLAY" >&2
fi
# shellcheck disable=SC2086
./build/quillmere $MODE
