#!/bin/bash
# What EveryMonitor costs: the real saver under Xvfb on one 1920x1080 monitor,
# then on two (one 3840x1080 screen split with xrandr) with EveryMonitor on,
# each monitor showing a screen-sized photo with its own drops. Prints the
# CPU of the saver and of the X server for each and the ratio of the two
# runs' totals (the aim: at most 2, as two monitors are twice the work).
#
# usage: bench/every_monitor_run.sh [BUILD_DIR] [SECONDS]   (build, 20 s)
# environment: ROUNDS=n alternates the two lines n times (1).
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
seconds="${2:-20}"
rounds="${ROUNDS:-1}"
bin="$build/quillmere"
tmp="$(mktemp -d /tmp/quillmere-bench.XXXXXX)"
xpid=""
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
. "$here/bench/xvfb.sh"

# run MONITORS: sets total (saver + X CPU, in % of a core) and prints a line.
run() {
    monitors="$1"
    photos 1920x1080
    start_xvfb "$((1920 * monitors))x1080"
    if [ "$monitors" -gt 1 ]; then
        xrandr --listmonitors | awk 'NR > 1 { print $2 }' | tr -d '+*' | while read -r m; do
            xrandr --delmonitor "$m" >/dev/null 2>&1 || true
        done
        xrandr --setmonitor M0 1920/500x1080/280+0+0 screen >/dev/null
        for i in $(seq 1 $((monitors - 1))); do
            xrandr --setmonitor "M$i" "1920/500x1080/280+$((1920 * i))+0" none >/dev/null
        done
    fi
    home="$tmp/home-$monitors"
    rm -rf "$home"
    mkdir -p "$home/config/Corvalinth" "$home/data/Corvalinth/Quillmere" "$home/run"
    chmod 700 "$home/run"
    printf '"%s"\r\n"%s"\r\n' "$tmp/img-1920x1080/a.jpg" "$tmp/b-1920x1080.jpg" >"$home/data/Corvalinth/Quillmere/List.txt"
    printf '[Config]\nSetReg=2\nBG=1\nCalendar=1\nDelay=100\nMouseSen=20\nMusic=0\nSoundOff=0\nEveryMonitor=1\n' \
        >"$home/config/Corvalinth/Quillmere.conf"
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
        "$bin" /s 2>/dev/null &
    spid=$!
    sleep 3
    measure_cpu "$spid" "$seconds"
    saver_cpu=$proc_cpu
    xdotool key x
    for _ in $(seq 1 50); do kill -0 "$spid" 2>/dev/null || break; sleep 0.1; done
    kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null || true; xpid=""
    total=$(awk -v a="$saver_cpu" -v b="$x_cpu" 'BEGIN {print a + b}')
    printf '%d x 1920x1080  saver CPU %5.1f %%  X CPU %5.1f %%  together %5.1f %%\n' "$monitors" "$saver_cpu" "$x_cpu" "$total"
}

echo "EveryMonitor run: ${seconds} s per line, ${rounds} round(s), load average $(cut -d' ' -f1-3 /proc/loadavg)"
one=0; two=0
for _ in $(seq 1 "$rounds"); do
    run 1; one=$(awk -v a="$one" -v b="$total" 'BEGIN {print a + b}')
    run 2; two=$(awk -v a="$two" -v b="$total" 'BEGIN {print a + b}')
done
awk -v a="$one" -v b="$two" 'BEGIN {
    if (a <= 0) { print "no ratio (no CPU measured on one monitor)"; exit }
    printf "two monitors cost %.2fx one (saver + X CPU; the aim: at most 2)\n", b / a
}'
