#!/bin/bash
# The real saver with a 48-megapixel photo (8000 x 6000 JPEG) as its only
# picture, on a 1920 x 1080 screen with "fit large pictures": a new and an
# old build in turn, each run on its own Xvfb. Prints each one's median time
# from its start to the photo on the screen and its median peak resident
# memory (VmHWM, read a second after), and new / old.
#
# usage: bench/big_photo_saver.sh NEW_SAVER OLD_SAVER [RUNS]
#   a saver ending in .scr runs under Wine (QUILLMERE_WINE_DIR names the
#   build's Wine folder); otherwise it is the Linux quillmere
# environment: PHOTO=path  the photo (default: one made as bench/big_photo.sh makes it)
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
new="$1"; old="$2"; runs="${3:-5}"
work="$(mktemp -d /tmp/quillmere-bigsaver.XXXXXX)"
photo="${PHOTO:-}"
if [ -z "$photo" ]; then
    photo="$work/photo.jpg"
    convert -size 1000x750 -seed 7 plasma:fractal -resize 8000x6000! -attenuate 0.15 +noise Gaussian \
        -quality 92 "$photo"
fi
export QUILLMERE_SOURCE="$here"

# one SAVER: prints "ms kB"
one() (
    saver="$1"
    export E2E_TMP="$work/run"
    rm -rf "$E2E_TMP"; mkdir -p "$E2E_TMP"
    export QUILLMERE_BIN="$saver"
    if [ "${saver%.scr}" != "$saver" ]; then
        . "$here/tests/win32/e2e/lib.sh"
        win_start 1920x1080
        mkdir -p "$DRIVE_C/pics" "$DATA_DIR"
        cp "$photo" "$DRIVE_C/pics/photo.jpg"
        printf '"C:\\pics\\photo.jpg"\r\n' >"$DATA_DIR/List.txt"
        for kv in SetReg=2 Delay=300 BG=1 Music=0 FitLarge=1; do
            wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v "${kv%=*}" /d "${kv#*=}" /f >/dev/null 2>&1
        done
        start=$(date +%s%N)
        wine "$saver" /s >/dev/null 2>&1 &
    else
        . "$here/tests/e2e/lib.sh"
        start_xvfb 1920x1080
        private_home
        printf '"%s"\r\n' "$photo" >"$DATA_DIR/List.txt"
        mkdir -p "$(dirname "$CONFIG_FILE")"
        printf '[Config]\nSetReg=2\nBG=1\nCalendar=0\nDelay=300\nMouseSen=20\nMusic=0\nSoundOff=0\nFitLarge=1\n' \
            >"$CONFIG_FILE"
        start=$(date +%s%N)
        "$saver" /s >/dev/null 2>&1 &
    fi
    pid=$!
    E2E_PIDS="$E2E_PIDS $pid"
    # The centre pixel alone, as fast as it can be read, until the photo is there.
    for _ in $(seq 1 2000); do
        import -window root -crop 1x1+960+540 -depth 8 txt:- 2>/dev/null | grep -q '#000000' || break
    done
    ms=$((($(date +%s%N) - start) / 1000000))
    sleep 1
    # Under Wine the Windows process is the newest one running the .scr.
    proc=$pid
    [ "${saver%.scr}" = "$saver" ] || proc=$(pgrep -n -f "$(basename "$saver") /s")
    kb=$(awk '/VmHWM/ {print $2}' "/proc/$proc/status")
    xdotool key x
    wait_exit "$pid" 20 || true
    echo "$ms $kb"
)
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for _ in $(seq 1 "$runs"); do
    one "$new" >>"$work/new"
    one "$old" >>"$work/old"
done
nms=$(cut -d' ' -f1 "$work/new" | median); nkb=$(cut -d' ' -f2 "$work/new" | median)
oms=$(cut -d' ' -f1 "$work/old" | median); okb=$(cut -d' ' -f2 "$work/old" | median)
rm -rf "$work"
echo "big photo in the saver, $runs runs each, medians: new ${nms} ms to the photo, peak ${nkb} kB; old ${oms} ms, peak ${okb} kB"
awk -v a="$nms" -v b="$oms" -v c="$nkb" -v d="$okb" \
    'BEGIN {printf "new / old: time to the photo %.2f, peak memory %.2f (old %.1fx larger)\n", a / b, c / d, d / c}'
