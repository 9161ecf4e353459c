#!/bin/bash
# Resident memory of the real saver over many picture changes under Xvfb:
# three small pictures of different sizes, changed with the space key in
# batches, VmRSS sampled after each batch. Prints the first sample (after a
# warm-up batch), the last, the highest and the number of changes the saver
# counted. With MAX_GROWTH_KB it fails when last - first exceeds it.
#
# usage: bench/saver_memory.sh [BUILD_DIR] [CHANGES] [MAX_GROWTH_KB]
# (defaults: build, 1000, no limit)
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
changes="${2:-1000}"
limit="${3:-}"
bin="${QUILLMERE_BIN:-$build/quillmere}"
tmp="$(mktemp -d /tmp/quillmere-memory.XXXXXX)"
xpid=""; spid=""
cleanup() {
    [ -n "$spid" ] && kill "$spid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

. "$(dirname "$0")/xvfb.sh"
start_xvfb 1024x768

home="$tmp/home"
mkdir -p "$home/config/Corvalinth" "$home/data/Corvalinth/Quillmere" "$home/run"
chmod 700 "$home/run"
convert -size 320x240 plasma:fractal -seed 1 "$tmp/a.jpg" 2>/dev/null || convert -size 320x240 gradient:red-blue "$tmp/a.jpg"
convert -size 200x300 gradient:green-yellow "$tmp/b.png"
convert -size 160x120 xc:orange BMP3:"$tmp/c.bmp"
printf '"%s"\r\n' "$tmp/a.jpg" "$tmp/b.png" "$tmp/c.bmp" >"$home/data/Corvalinth/Quillmere/List.txt"
printf '[Config]\nSetReg=2\nBG=1\nCalendar=1\nDelay=300\nMouseSen=20\nMusic=0\nSoundOff=0\n' \
    >"$home/config/Corvalinth/Quillmere.conf"

HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
    QUILLMERE_STATS=1 "$bin" /s 2>"$tmp/stats" &
spid=$!
sleep 1.5
rss() { awk '/VmRSS/ {print $2}' "/proc/$spid/status"; }

batch=50
# Warm-up: the first changes fill caches and the heap.
xdotool key --delay 15 --repeat "$batch" space
sleep 0.3
first=$(rss); max=$first; last=$first
done_changes=$batch
while [ "$done_changes" -lt "$changes" ]; do
    xdotool key --delay 15 --repeat "$batch" space
    done_changes=$((done_changes + batch))
    kill -0 "$spid" 2>/dev/null || { echo "the saver ended during the run" >&2; cat "$tmp/stats" >&2; exit 1; }
    last=$(rss)
    [ "$last" -gt "$max" ] && max=$last
done
sleep 0.3
last=$(rss); [ "$last" -gt "$max" ] && max=$last
xdotool key x
for _ in $(seq 1 100); do kill -0 "$spid" 2>/dev/null || break; sleep 0.1; done
wait "$spid" 2>/dev/null || true
spid=""
counted=$(grep -o 'changes=[0-9]*' "$tmp/stats" | cut -d= -f2)
growth=$((last - first))
echo "saver memory: $done_changes space presses, $counted changes counted; VmRSS first ${first} kB, last ${last} kB, max ${max} kB, growth ${growth} kB"
[ "${counted:-0}" -ge "$done_changes" ] || { echo "the saver counted fewer changes than presses" >&2; exit 1; }
if [ -n "$limit" ] && [ "$growth" -gt "$limit" ]; then
    echo "resident memory grew by ${growth} kB (limit ${limit} kB)" >&2
    exit 1
fi
