#!/bin/bash
# The Windows saver under Wine on Xvfb, as bench/saver_run.sh measures the
# Linux one: two screen-sized photos, Delay 2, and for each screen size the
# longest time between two frames (a picture change is where the rings
# would stall), the 95th percentile, frames per second and the CPU per frame
# (the saver's process plus the X server's). Frames are counted where they
# reach X: bench/put_counter.c, preloaded into Wine, stamps every image put.
# Beside it, in the same run, an older .scr and the Linux build when given.
#
# usage: bench/saver_run_wine.sh [WIN_BUILD_DIR] [SECONDS] [GEOMETRY...]
# (defaults: build-win, 20 s, 1920x1080 3840x2160)
# environment:
#   BASE_SCR=path   an older quillmere.scr, run alternately with the new one
#   LINUX_BIN=path  the Linux quillmere, measured after it by bench/saver_run.sh
#                   (its own statistics, without the peer)
#   ROUNDS=n        how many times each line is repeated, alternating (1)
#   FILL=1          instead: two portrait photos (the screen's height, three
#                   quarters of it wide), with BlurFill off and on in turn
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build-win}" && pwd)"
seconds="${2:-20}"
shift $(( $# > 2 ? 2 : $# ))
geometries="${*:-1920x1080 3840x2160}"
scr="$build/quillmere.scr"
base="${BASE_SCR:-}"
linux="${LINUX_BIN:-}"
rounds="${ROUNDS:-1}"
tmp="$(mktemp -d /tmp/quillmere-wbench.XXXXXX)"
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
cc -O2 -shared -fPIC -o "$tmp/put_counter.so" "$here/bench/put_counter.c" -ldl



# Frame intervals from the put times of the process that put the most
# images, between T0 and T1 (ns): puts less than 2 ms apart are one frame
# (a frame may upload several regions).
intervals() {
    times="$(wc -l "$1"/* 2>/dev/null | grep -v ' total$' | sort -n | tail -1 | awk '{print $2}')"
    [ -n "$times" ] || { echo "frames 0"; return; }
    awk -v t0="$2" -v t1="$3" -v changes="${4:-0}" '
        $1 < t0 || $1 > t1 { next }
        { if (last && ($1 - last) >= 2e6) { d[n++] = ($1 - last) / 1e6; frames++ } else if (!last) frames++;
          last = $1 }
        END {
            if (n == 0) { print "frames 0"; exit }
            # Sorted ascending (insertion sort is fine for a few thousand).
            for (i = 1; i < n; i++) { v = d[i]; j = i - 1; while (j >= 0 && d[j] > v) { d[j + 1] = d[j]; j-- } d[j + 1] = v }
            slow = 0; for (i = 0; i < n; i++) if (d[i] > 50) slow++
            # One change every Delay seconds: its stall is among the as many
            # longest intervals, whose median a single hiccup of a busy
            # machine does not move.
            k = changes < 1 ? 1 : (changes > n ? n : changes)
            printf "frames %d longest %.1f p95 %.1f over50 %d median_change %.1f\n", frames, d[n - 1], d[int(0.95 * (n - 1))], slow, d[n - 1 - int(k / 2)]
        }' "$times"
}

# scr SCR GEOMETRY LABEL
scr_line() {
    sbin="$1"; geometry="$2"; label="$3"
    start_xvfb "$geometry"
    wine_saver_prefix "$geometry" 2 "${fill:-}"
    rm -rf "$tmp/times"; mkdir -p "$tmp/times"
    PUT_TIMES_DIR="$tmp/times" LD_PRELOAD="$tmp/put_counter.so" wine "$sbin" /s </dev/null >/dev/null 2>&1 &
    spid=$!
    # Wine's start and the first picture.
    sleep 5
    s0=$(cpu_ticks "$spid"); x0=$(cpu_ticks "$xpid"); t0=$(date +%s%N)
    sleep "$seconds"
    s1=$(cpu_ticks "$spid"); x1=$(cpu_ticks "$xpid"); t1=$(date +%s%N)
    xdotool key x 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$spid" 2>/dev/null || break; sleep 0.1; done
    kill "$spid" 2>/dev/null || true; wait "$spid" 2>/dev/null || true; spid=""
    wine_server_down
    kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true; xpid=""

    read -r _ frames _ longest _ p95 _ slow _ median _ <<<"$(intervals "$tmp/times" "$t0" "$t1" $((seconds / 2))) x x x x x x x x"
    awk -v g="$geometry" -v l="$label" -v f="$frames" -v lo="$longest" -v p="$p95" -v sl="$slow" -v me="$median" \
        -v s0="$s0" -v s1="$s1" -v x0="$x0" -v x1="$x1" -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {
        w = (t1 - t0) / 1e9
        if (f <= 0) { printf "%-10s %-26s no frames counted\n", g, l; exit }
        printf "%-10s %-26s frames/s %6.1f  longest interval %6.1f ms  median change %6.1f ms  p95 %5.1f ms  intervals >50 ms %3s  CPU per frame %.2f ms (saver %.2f + X %.2f)\n",
            g, l, f / w, lo, me, p, sl, 1000 * ((s1 - s0) + (x1 - x0)) / hz / f, 1000 * (s1 - s0) / hz / f, 1000 * (x1 - x0) / hz / f
    }'
}

echo "quillmere .scr under Wine: ${seconds} s per line, Delay 2, ${rounds} round(s), load average $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "${FILL:-}" ]; then
    for g in $geometries; do
        for _ in $(seq 1 "$rounds"); do
            fill=0 scr_line "$scr" "$g" "portraits, BlurFill off"
            fill=1 scr_line "$scr" "$g" "portraits, BlurFill on"
        done
    done
    exit 0
fi
for g in $geometries; do
    for _ in $(seq 1 "$rounds"); do
        scr_line "$scr" "$g" "new .scr"
        if [ -n "$base" ]; then scr_line "$base" "$g" "base .scr"; fi
    done
done
# The Linux build beside it, measured by its own bench on the same sizes.
if [ -n "$linux" ]; then
    echo
    RIPPLES="" ROUNDS="$rounds" "$here/bench/saver_run.sh" "$(dirname "$linux")" "$seconds" $geometries
fi
