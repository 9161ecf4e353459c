#!/bin/bash
# A 48-megapixel photo (8000 x 6000 JPEG) read as the saver's decode-ahead
# reads it for a 1920 x 1080 screen with "fit large pictures": a new and an
# old build's bench/picture_read, run in turn (new, old, new, old, ...), each
# run its own process. Prints each one's median read time (the program's own
# figure) and median peak resident memory (/usr/bin/time), and new / old.
#
# usage: bench/big_photo.sh NEW_PROGRAM OLD_PROGRAM [RUNS]
#   a program ending in .exe runs under Wine (QUILLMERE_WINE_DIR names the
#   build's Wine folder, as the Windows tests set it up)
# environment: PHOTO=path  the photo to read (default: one made here)
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
new="$1"; old="$2"; runs="${3:-7}"
tmp="$(mktemp -d /tmp/quillmere-bigphoto.XXXXXX)"
trap 'rm -rf "$tmp"' EXIT

photo="${PHOTO:-}"
if [ -z "$photo" ]; then
    # Smooth shapes with a little grain, as a photo has: about 10 MB.
    photo="$tmp/photo.jpg"
    convert -size 1000x750 -seed 7 plasma:fractal -resize 8000x6000! -attenuate 0.15 +noise Gaussian \
        -quality 92 "$photo"
fi

case "$new$old" in
*.exe*)
    . "$here/tests/win32/wine-lib.sh"
    export WINEPREFIX="$QUILLMERE_WINE_DIR/unit" WINEDEBUG=-all DISPLAY=
    wine_server_up
    ;;
esac
run() { # program -> "ms kB"
    local prog="$1" out
    if [ "${prog%.exe}" != "$prog" ]; then
        out=$( { /usr/bin/time -f "peak_kb=%M" wine "$prog" "Z:$photo" 1920 1080; } 2>&1 | tr -d '\r')
    else
        out=$( { /usr/bin/time -f "peak_kb=%M" "$prog" "$photo" 1920 1080; } 2>&1)
    fi
    local ms kb
    ms=$(printf '%s\n' "$out" | sed -n 's/.*read_ms=\([0-9.]*\).*/\1/p')
    kb=$(printf '%s\n' "$out" | sed -n 's/.*peak_kb=\([0-9]*\).*/\1/p')
    [ -n "$ms" ] && [ -n "$kb" ] || { echo "$prog failed: $out" >&2; exit 1; }
    echo "$ms $kb"
}
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

run "$new" >/dev/null; run "$old" >/dev/null # warm the page cache and Wine
for _ in $(seq 1 "$runs"); do
    run "$new" >>"$tmp/new"
    run "$old" >>"$tmp/old"
done
nms=$(cut -d' ' -f1 "$tmp/new" | median); nkb=$(cut -d' ' -f2 "$tmp/new" | median)
oms=$(cut -d' ' -f1 "$tmp/old" | median); okb=$(cut -d' ' -f2 "$tmp/old" | median)
echo "big photo, $runs runs each, medians: new read ${nms} ms, peak ${nkb} kB; old read ${oms} ms, peak ${okb} kB"
awk -v a="$nms" -v b="$oms" -v c="$nkb" -v d="$okb" \
    'BEGIN {printf "new / old: read time %.2f (old %.1fx slower), peak memory %.2f (old %.1fx larger)\n", a / b, b / a, c / d, d / c}'
