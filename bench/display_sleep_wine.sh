#!/bin/bash
# What the Windows saver costs under Wine when nobody can see it, against the
# same saver drawing, in one run: the CPU of the saver's process and of the
# X server over SECONDS with the displays on, then over SECONDS with them
# off (the display-state notification sent by tests/win32/display_state.exe,
# as Windows would send it).
#
# usage: bench/display_sleep_wine.sh [WIN_BUILD_DIR] [SECONDS] [GEOMETRY]
# (defaults: build-win, 10 s, 1920x1080)
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build-win}" && pwd)"
seconds="${2:-10}"
geometry="${3:-1920x1080}"
tmp="$(mktemp -d /tmp/quillmere-sleepbench.XXXXXX)"
xpid=""; spid=""
export QUILLMERE_WINE_DIR="$build/wine"
. "$here/tests/win32/wine-lib.sh"
cleanup() {
    [ -n "$spid" ] && kill "$spid" 2>/dev/null
    [ -n "${WINEPREFIX:-}" ] && wineserver -k </dev/null >/dev/null 2>&1
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
. "$here/bench/xvfb.sh"

start_xvfb "$geometry"
wine_saver_prefix "$geometry" 100
wine "$build/quillmere.scr" /s </dev/null >/dev/null 2>&1 &
spid=$!
# Wine's start, the first picture and the drop reset of the second second.
sleep 5

line() {
    measure_cpu "$spid" "$seconds"
    printf '%-22s saver %6.2f %%   X server %6.2f %%   (%.1f s)\n' "$1" "$proc_cpu" "$x_cpu" "$wall"
}
echo "quillmere .scr under Wine at $geometry, ${seconds} s a line, load average $(cut -d' ' -f1-3 /proc/loadavg)"
line "displays on"
wine "$build/tests/win32/display_state.exe" off </dev/null >/dev/null 2>&1
line "displays off"
wine "$build/tests/win32/display_state.exe" on </dev/null >/dev/null 2>&1
line "displays on again"
xdotool key x 2>/dev/null || true
for _ in $(seq 1 50); do kill -0 "$spid" 2>/dev/null || break; sleep 0.1; done
