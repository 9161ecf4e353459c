#!/bin/sh
# Builds Quillmere and starts the full-screen saver. Any argument replaces "/s"
# (for example "/c" for the settings dialog). Without a display, a private
# Xvfb screen is started so the saver can still be seen with a screenshot.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh build
MODE="${*:-/s}"
if [ -z "${DISPLAY:-}" ]; then
    echo "No DISPLAY: running on a private Xvfb screen :77" >&2
    Xvfb :77 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB=$!
    trap 'kill $XVFB 2>/dev/null' EXIT INT TERM
    export DISPLAY=:77
    sleep 1
fi
# shellcheck disable=SC2086
./build/quillmere $MODE
