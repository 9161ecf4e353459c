#!/bin/bash
# Measures the real saver under Xvfb with a screen-sized photo: ticks, frames
# and paints per second, the 95th percentile of the time between frames, CPU
# of the saver and of the X server, peak memory, time to the first picture,
# and how long a picture change holds up the animation. Beside it, in the same
# run, the peer: XScreenSaver's `ripples -root` on the same photo and screen,
# and the saver's cost per frame (its CPU plus the X server's, divided by its
# frames) against the peer's, with the ratio of their peak memory.
#
# usage: bench/saver_run.sh [BUILD_DIR] [SECONDS] [GEOMETRY...]
# (defaults: build, 20 s, 1920x1080 3840x2160)
# environment:
#   BASE_BIN=path  an older quillmere binary, run alternately with the new one
#                  (the same script run, the same machine load)
#   ROUNDS=n       how many times each line is repeated, alternating (1)
#   RIPPLES=path   the peer (/usr/libexec/xscreensaver/ripples); empty: skipped
#   FILL=1         instead: two portrait photos (the screen's height, three
#                  quarters of it wide) changing every 2 s, with BlurFill off
#                  and on in turn, to compare what a change costs with the fill
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
seconds="${2:-20}"
shift $(( $# > 2 ? 2 : $# ))
geometries="${*:-1920x1080 3840x2160}"
bin="$build/quillmere"
base="${BASE_BIN:-}"
rounds="${ROUNDS:-1}"
ripples="${RIPPLES-/usr/libexec/xscreensaver/ripples}"
tmp="$(mktemp -d /tmp/quillmere-bench.XXXXXX)"
xpid=""; ppid_=""
cleanup() {
    [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
. "$here/bench/xvfb.sh"

if [ -n "$ripples" ] && [ ! -x "$ripples" ]; then
    echo "no $ripples (package xscreensaver-data-extra): the peer is skipped" >&2
    ripples=""
fi
if [ -n "$ripples" ]; then
    # The peer's frames are counted inside it: each frame is one image put.
    cc -O2 -shared -fPIC -o "$tmp/put_counter.so" "$here/bench/put_counter.c" -ldl
fi

peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }


# Results of the last line, for the ratios.
last_fps=0; last_cpu=0; last_x=0; last_rss=0

# saver BINARY GEOMETRY DELAY LABEL
saver() {
    sbin="$1"; geometry="$2"; delay="$3"; label="$4"
    photos "$geometry"
    start_xvfb "$geometry"
    home="$tmp/home-$geometry-$delay"
    rm -rf "$home"
    mkdir -p "$home/config/Corvalinth" "$home/data/Corvalinth/Quillmere" "$home/run"
    chmod 700 "$home/run"
    if [ -n "${fill_keys:-}" ]; then
        portraits "$geometry"
        printf '"%s"\r\n"%s"\r\n' "$tmp/pa-$geometry.jpg" "$tmp/pb-$geometry.jpg" >"$home/data/Corvalinth/Quillmere/List.txt"
    else
        printf '"%s"\r\n"%s"\r\n' "$tmp/img-$geometry/a.jpg" "$tmp/b-$geometry.jpg" >"$home/data/Corvalinth/Quillmere/List.txt"
    fi
    printf '[Config]\nSetReg=2\nBG=1\nCalendar=1\nDelay=%s\nMouseSen=20\nMusic=0\nSoundOff=0\n%s' "$delay" \
        "${fill_keys:-}" >"$home/config/Corvalinth/Quillmere.conf"

    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        QUILLMERE_STATS=1 QUILLMERE_STATS_T0="$(date +%s%N)" "$sbin" /s 2>"$tmp/stats" &
    spid=$!
    sleep 2
    measure_cpu "$spid" "$seconds"
    saver_cpu=$proc_cpu
    rss=$(peak_kb "$spid")
    xdotool key x
    for _ in $(seq 1 50); do kill -0 "$spid" 2>/dev/null || break; sleep 0.1; done
    kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true; xpid=""


    stats=$(grep 'quillmere stats' "$tmp/stats" | tr '\n' ' ' || echo "no stats")
    field() { echo "$stats" | tr ' ' '\n' | awk -F= -v k="$1" '$1 == k {print $2}'; }
    printf '%-10s %-24s ticks/s %6s  frames/s %6s  paints/s %6s  p95 %5s ms  saver CPU %5.1f %%  X CPU %5.1f %%  peak RSS %4d MB  first picture %4s ms  changes %3s  longest change %6s ms (each: %s)  uploaded px/frame %s\n' \
        "$geometry" "$label" "$(field ticks_per_s)" "$(field frames_per_s)" "$(field paints_per_s)" \
        "$(field p95_frame_interval_ms)" "$saver_cpu" "$x_cpu" $((rss / 1024)) "$(field first_picture_ms)" \
        "$(field changes)" "$(field longest_change_ms)" "$(field change_ms)" "$(field uploaded_pixels_per_frame)"
    last_fps=$(field frames_per_s); last_cpu=$saver_cpu; last_x=$x_cpu; last_rss=$rss
}

# peer GEOMETRY: ripples -root on the same photo, found by its own image
# loader in a private folder.
peer() {
    geometry="$1"
    photos "$geometry"
    start_xvfb "$geometry"
    home="$tmp/peer-$geometry"
    rm -rf "$home"; mkdir -p "$home"
    printf 'grabDesktopImages: False\ngrabVideoFrames: False\nchooseRandomImages: True\nimageDirectory: %s\n' \
        "$tmp/img-$geometry" >"$home/.xscreensaver"
    count="$tmp/peer-frames"
    rm -f "$count"
    HOME="$home" PUT_COUNTER_FILE="$count" LD_PRELOAD="$tmp/put_counter.so" "$ripples" -root >/dev/null 2>&1 &
    ppid_=$!
    # Its picture is loaded by a helper process; the animation starts after.
    sleep 4
    f0=$(od -An -tu8 "$count" | tr -d ' ')
    measure_cpu "$ppid_" "$seconds"
    peer_cpu=$proc_cpu
    f1=$(od -An -tu8 "$count" | tr -d ' ')
    rss=$(peak_kb "$ppid_")
    kill "$ppid_" 2>/dev/null; wait "$ppid_" 2>/dev/null || true; ppid_=""
    kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true; xpid=""
    fps=$(awk -v a="$f0" -v b="$f1" -v w="$wall" 'BEGIN {printf "%.1f", (b - a) / w}')
    printf '%-10s %-24s frames/s %6s  ripples CPU %5.1f %%  X CPU %5.1f %%  peak RSS %4d MB\n' \
        "$geometry" "ripples -root" "$fps" "$peer_cpu" "$x_cpu" $((rss / 1024))
    peer_fps=$fps; peer_cpu_=$peer_cpu; peer_x=$x_cpu; peer_rss=$rss
}

# Per frame (program + X server, in % of a core · s per frame) and memory,
# of the saver line just measured against the peer's.
ratio() {
    label="$1"
    [ -n "$ripples" ] || return 0
    awk -v sf="$last_fps" -v sc="$last_cpu" -v sx="$last_x" -v sr="$last_rss" \
        -v pf="$peer_fps" -v pc="$peer_cpu_" -v px="$peer_x" -v pr="$peer_rss" -v g="$geometry" -v l="$label" \
        'BEGIN {
            if (sf <= 0 || pf <= 0) { printf "%-10s %-24s no ratio (no frames)\n", g, l; exit }
            s = 10 * (sc + sx) / sf; p = 10 * (pc + px) / pf
            printf "%-10s %-24s per frame %.3f ms CPU (saver+X) vs ripples %.3f ms: %.1fx cheaper; peak RSS %.2fx ripples\n",
                g, l, s, p, (s > 0 ? p / s : 0), (pr > 0 ? sr / pr : 0)
        }'
}

echo "quillmere saver run: ${seconds} s per line, ${rounds} round(s), load average $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "${FILL:-}" ]; then
    for g in $geometries; do
        for _ in $(seq 1 "$rounds"); do
            fill_keys=$'BlurFill=0\n' saver "$bin" "$g" 2 "portraits, BlurFill off"
            fill_keys=$'BlurFill=1\n' saver "$bin" "$g" 2 "portraits, BlurFill on"
        done
    done
    exit 0
fi
for g in $geometries; do
    for _ in $(seq 1 "$rounds"); do
        if [ -n "$ripples" ]; then peer "$g"; fi
        saver "$bin" "$g" 100 "new: one picture shown"
        ratio "new: one picture shown"
        if [ -n "$base" ]; then
            saver "$base" "$g" 100 "base: one picture shown"
            ratio "base: one picture shown"
        fi
        saver "$bin" "$g" 2 "new: change every 2 s"
        if [ -n "$base" ]; then saver "$base" "$g" 2 "base: change every 2 s"; fi
    done
done
