#!/bin/bash
# The saver's frame on Wayland against the same frame on X11, in one run, on
# the same screen-sized photo: frames per second, the CPU of the saver and
# of its display server (headless sway and KWin, both drawing with the CPU;
# Xvfb), and the CPU per frame of the two together, with each Wayland
# road's ratio to X11's. On each compositor the saver runs twice: through
# its own buffers (the way it draws there) and through Qt's backing store
# (QUILLMERE_PRESENT=qt, the way it drew before), one after the other.
#
# With PANES=1 it times EveryMonitor on sway instead: two outputs of
# GEOMETRY, the second a pane with its own picture and drops, both ways; the
# difference from one output is what the pane costs.
#
# BASE_BIN=PATH adds a third road on sway: that build of the saver (an older
# one) through its own buffers, for old against new in the same run.
#
# usage: bench/wayland_run.sh [BUILD_DIR] [SECONDS] [GEOMETRY]
# (defaults: build, 10 s, 1920x1080)
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
seconds="${2:-10}"
geometry="${3:-1920x1080}"
export QUILLMERE_BIN="$build/quillmere" QUILLMERE_BUILD="$build"
. "$here/tests/wayland/lib.sh"
private_home

convert "$here/data/default.jpg" -resize "${geometry}!" -quality 90 "$E2E_TMP/a.jpg"
convert "$E2E_TMP/a.jpg" -flop -quality 90 "$E2E_TMP/b.jpg"
printf '"%s"\r\n"%s"\r\n' "$E2E_TMP/a.jpg" "$E2E_TMP/b.jpg" >"$DATA_DIR/List.txt"
mkdir -p "$(dirname "$CONFIG_FILE")"
settings() {
    printf '[Config]\nSetReg=2\nBG=1\nCalendar=1\nDelay=100\nMouseSen=20\nMusic=0\nSoundOff=0\nEveryMonitor=%s\n' \
        "$1" >"$CONFIG_FILE"
}
settings 0

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
pct() { awk -v a="$1" -v b="$2" -v hz="$hz" -v w="$3" 'BEGIN {print 100 * (b - a) / hz / w}'; }

# road LABEL SERVER_PID END_KEY_COMMAND...: the saver over SECONDS after a
# warm-up, against the display server SERVER_PID; sets per_frame (ms).
road() {
    local label="$1" server="$2"
    shift 2
    QUILLMERE_STATS=1 QUILLMERE_PRESENT="${PRESENT:-}" "${BIN:-$QUILLMERE_BIN}" /s 2>"$E2E_TMP/stats" &
    local saver=$!
    sleep 2
    local s0 x0 t0 s1 x1 t1 wall saver_cpu server_cpu fps
    s0=$(ticks "$saver"); x0=$(ticks "$server"); t0=$(date +%s%N)
    sleep "$seconds"
    s1=$(ticks "$saver"); x1=$(ticks "$server"); t1=$(date +%s%N)
    "$@"
    wait_exit "$saver" 10 || kill "$saver"
    wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print (b - a) / 1e9}')
    saver_cpu=$(pct "$s0" "$s1" "$wall")
    server_cpu=$(pct "$x0" "$x1" "$wall")
    fps=$(tr ' ' '\n' <"$E2E_TMP/stats" | awk -F= '$1 == "frames_per_s" {print $2}')
    per_frame=$(awk -v a="$saver_cpu" -v b="$server_cpu" -v f="${fps:-0}" 'BEGIN {print (f > 0 ? 10 * (a + b) / f : 0)}')
    printf '%-10s %-8s frames/s %6s  saver CPU %5.1f %%  server CPU %5.1f %%  per frame %.3f ms CPU (saver+server)\n' \
        "$geometry" "$label" "${fps:-?}" "$saver_cpu" "$server_cpu" "$per_frame"
}

if [ "${PANES:-0}" = 1 ]; then
    echo "quillmere on sway, one output and two with EveryMonitor: ${seconds} s each, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    width=${geometry%x*}
    start_sway 2 "output HEADLESS-1 resolution $geometry position 0 0
output HEADLESS-2 resolution $geometry position $width 0"
    sway=${E2E_PIDS##* }
    for present in qt ""; do
        label=${present:+-qt}
        settings 0
        PRESENT=$present road "1-out$label" "$sway" wl_key x
        one=$per_frame
        settings 1
        PRESENT=$present road "2-out$label" "$sway" wl_key x
        awk -v a="$one" -v b="$per_frame" -v l="$label" \
            'BEGIN { printf "the pane%s costs %.3f ms CPU per frame (saver+server)\n", l, b - a }'
    done
    exit 0
fi

echo "quillmere on Wayland and X11: ${seconds} s each, load average $(cut -d' ' -f1-3 /proc/loadavg)"
start_xvfb "$geometry"
xvfb=${E2E_PIDS##* }
road X11 "$xvfb" xdotool key x
x11=$per_frame
kill "$xvfb"

ratio() {
    awk -v w="$per_frame" -v x="$x11" -v g="$geometry" -v l="$1" \
        'BEGIN { printf "%-10s %s per frame %.2fx the X11 road'"'"'s\n", g, l, (x > 0 ? w / x : 0) }'
}
start_sway 1 "output HEADLESS-1 resolution $geometry position 0 0"
PRESENT=qt road sway-qt "${E2E_PIDS##* }" wl_key x
ratio sway-qt
if [ -n "${BASE_BIN:-}" ]; then
    BIN=$BASE_BIN road sway-base "${E2E_PIDS##* }" wl_key x
    ratio sway-base
fi
road sway "${E2E_PIDS##* }" wl_key x
ratio sway
kill "${E2E_PIDS##* }"

start_kwin "$geometry"
PRESENT=qt road KWin-qt "${E2E_PIDS##* }" kwin_input key 45
ratio KWin-qt
road KWin "${E2E_PIDS##* }" kwin_input key 45
ratio KWin
