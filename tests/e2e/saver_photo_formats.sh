#!/bin/bash
# Pictures as phones and cameras save them, shown by the real saver: a HEIC,
# an AVIF, a WebP and a JPEG XL picture each centred on the screen, a JPEG
# whose profile swaps red and green showing its magenta data as cyan, and one
# whose profile is damaged shown as it is, said once on standard error.
. "$(dirname "$0")/lib.sh"
start_xvfb 800x600
private_home
profiles="$QUILLMERE_SOURCE/tests/data/profiles"

# 80 x 60 in a colour of its own each: centred on 800 x 600 a picture covers
# columns 360..439, rows 270..329.
declare -A colour=([heic]=32,160,64 [avif]=40,80,200 [webp]=230,140,20 [jxl]=150,40,160)
for f in heic avif webp jxl; do
    convert -size 80x60 xc:"rgb(${colour[$f]})" "$E2E_TMP/$f.png"
done
convert "$E2E_TMP/heic.png" -quality 100 "$E2E_TMP/photo.heic"
convert "$E2E_TMP/avif.png" -quality 100 "$E2E_TMP/photo.avif"
convert "$E2E_TMP/webp.png" -quality 100 "$E2E_TMP/photo.webp"
cjxl "$E2E_TMP/jxl.png" "$E2E_TMP/photo.jxl" -d 0 >/dev/null 2>&1
list() {
    : >"$DATA_DIR/List.txt"
    for p in "$@"; do printf '"%s"\r\n' "$p" >>"$DATA_DIR/List.txt"; done
}
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=0\nDelay=300\nMouseSen=20\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"

# about FILE X Y R,G,B: the pixel is within a few levels of the colour (the
# lossy formats and a colour conversion do not give it exactly).
about() {
    local got; got=$(pixel "$1" "$2" "$3")
    awk -v a="$got" -v b="$4" 'BEGIN {split(a, x, ","); split(b, y, ",");
        for (i = 1; i <= 3; i++) if (x[i] - y[i] > 8 || y[i] - x[i] > 8) exit 1}'
}
# wait_about X Y R,G,B SECONDS
wait_about() {
    for _ in $(seq 1 $(($4 * 10))); do
        shot "$E2E_TMP/s.png"
        about "$E2E_TMP/s.png" "$1" "$2" "$3" && return 0
        sleep 0.1
    done
    echo "pixel $1,$2 is $(pixel "$E2E_TMP/s.png" "$1" "$2"), expected about $3" >&2
    return 1
}

list "$E2E_TMP/photo.heic" "$E2E_TMP/photo.avif" "$E2E_TMP/photo.webp" "$E2E_TMP/photo.jxl" \
    "$profiles/magenta-swapped.jpg" "$profiles/magenta-damaged-profile.jpg"
"$QUILLMERE_BIN" /s 2>"$E2E_TMP/saver.log" &
SAVER=$!
E2E_PIDS="$E2E_PIDS $SAVER"
for f in heic avif webp jxl; do
    c=${colour[$f]}
    wait_about 400 300 "$c" 10 || fail "the $f picture is not shown: $(cat "$E2E_TMP/saver.log")"
    shot "$E2E_TMP/$f.png"
    about "$E2E_TMP/$f.png" 360 270 "$c" && about "$E2E_TMP/$f.png" 439 329 "$c" ||
        fail "the $f picture is not 80 x 60 at the centre"
    [ "$(pixel "$E2E_TMP/$f.png" 359 270)" = "255,255,255" ] && [ "$(pixel "$E2E_TMP/$f.png" 440 330)" = "255,255,255" ] ||
        fail "the $f picture is larger than itself or not centred"
    xdotool key space
done
# Magenta data through a profile that swaps red and green: cyan.
wait_about 400 300 0,255,255 10 || fail "the profile of the JPEG was not honoured"
shot "$E2E_TMP/cyan.png"
xdotool key space
# The damaged profile: the data as it is, magenta.
wait_about 400 300 255,0,255 10 || fail "a JPEG with a damaged profile is not shown as it is"
# Round once more to it: shown again, it is not reported again.
for f in heic avif webp jxl; do
    xdotool key space
    wait_about 400 300 "${colour[$f]}" 10 || fail "the saver does not go round again"
done
xdotool key space
wait_about 400 300 0,255,255 10 || fail "the swapped profile's picture is not shown again"
xdotool key space
wait_about 400 300 255,0,255 10 || fail "the damaged profile's picture is not shown again"
end_by_key "$SAVER" "photo formats"
n=$(grep -c "magenta-damaged-profile.jpg\": its colour profile cannot be used (the profile is damaged); it is shown without it" \
    "$E2E_TMP/saver.log" || true)
[ "$n" -eq 1 ] || fail "the damaged profile was reported $n times: $(cat "$E2E_TMP/saver.log")"
! grep -q "Cannot show" "$E2E_TMP/saver.log" || fail "a picture was refused: $(cat "$E2E_TMP/saver.log")"
! grep -q "qt.gui.icc" "$E2E_TMP/saver.log" || fail "the damaged profile was named twice: $(cat "$E2E_TMP/saver.log")"
echo "ok"
