#!/bin/bash
# Measures the real saver under Xvfb with a screen-sized photo: ticks, frames
# and paints per second, the 95th percentile of the time between frames, CPU
# of the saver and of the X server, peak memory, time to the first picture,
# and how long a picture change holds up the animation.
#
# usage: bench/saver_run.sh [BUILD_DIR] [SECONDS] [GEOMETRY...]
# (defaults: build, 20 s, 1920x1080 3840x2160)
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
seconds="${2:-20}"
shift $(( $# > 2 ? 2 : $# ))
geometries="${*:-1920x1080 3840x2160}"
bin="$build/quillmere"
tmp="$(mktemp -d /tmp/quillmere-bench.XXXXXX)"
xpid=""
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
hz=$(getconf CLK_TCK)
. "$here/bench/xvfb.sh"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

# run GEOMETRY DELAY LABEL
run() {
    geometry="$1"; delay="$2"; label="$3"
    start_xvfb "$geometry"

    home="$tmp/home-$geometry-$delay"
    mkdir -p "$home/config/Corvalinth" "$home/data/Corvalinth/Quillmere" "$home/run"
    chmod 700 "$home/run"
    # Two screen-sized photos with fine detail everywhere, so every change
    # replaces every pixel.
    convert "$here/data/default.jpg" -resize "${geometry}!" -quality 90 "$tmp/a-$geometry.jpg"
    convert "$tmp/a-$geometry.jpg" -flop -quality 90 "$tmp/b-$geometry.jpg"
    printf '"%s"\r\n"%s"\r\n' "$tmp/a-$geometry.jpg" "$tmp/b-$geometry.jpg" >"$home/data/Corvalinth/Quillmere/List.txt"
    printf '[Config]\nSetReg=2\nBG=1\nCalendar=1\nDelay=%s\nMouseSen=20\nMusic=0\nSoundOff=0\n' "$delay" \
        >"$home/config/Corvalinth/Quillmere.conf"

    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        QUILLMERE_STATS=1 QUILLMERE_STATS_T0="$(date +%s%N)" "$bin" /s 2>"$tmp/stats" &
    spid=$!
    sleep 2
    s0=$(cpu_ticks "$spid"); x0=$(cpu_ticks "$xpid"); t0=$(date +%s%N)
    sleep "$seconds"
    s1=$(cpu_ticks "$spid"); x1=$(cpu_ticks "$xpid"); t1=$(date +%s%N)
    rss=$(peak_kb "$spid")
    xdotool key x
    for _ in $(seq 1 50); do kill -0 "$spid" 2>/dev/null || break; sleep 0.1; done
    kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true; xpid=""

    wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print (b - a) / 1e9}')
    saver_cpu=$(awk -v a="$s0" -v b="$s1" -v hz="$hz" -v w="$wall" 'BEGIN {print 100 * (b - a) / hz / w}')
    x_cpu=$(awk -v a="$x0" -v b="$x1" -v hz="$hz" -v w="$wall" 'BEGIN {print 100 * (b - a) / hz / w}')

    stats=$(grep 'quillmere stats' "$tmp/stats" | tr '\n' ' ' || echo "no stats")
    field() { echo "$stats" | tr ' ' '\n' | awk -F= -v k="$1" '$1 == k {print $2}'; }
    printf '%-10s %-18s ticks/s %6s  frames/s %6s  paints/s %6s  p95 %5s ms  saver CPU %5.1f %%  X CPU %5.1f %%  peak RSS %4d MB  first picture %4s ms  changes %3s  longest change %6s ms (each: %s)\n' \
        "$geometry" "$label" "$(field ticks_per_s)" "$(field frames_per_s)" "$(field paints_per_s)" \
        "$(field p95_frame_interval_ms)" "$saver_cpu" "$x_cpu" $((rss / 1024)) "$(field first_picture_ms)" \
        "$(field changes)" "$(field longest_change_ms)" "$(field change_ms)"
}

echo "quillmere saver run: ${seconds} s per line, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for g in $geometries; do
    run "$g" 100 "one picture shown"
    run "$g" 2 "change every 2 s"
done
