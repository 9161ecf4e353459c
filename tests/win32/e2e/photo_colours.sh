#!/bin/bash
# Colours through the picture's own profile under Wine, as on Linux: a JPEG
# whose profile swaps red and green shows its magenta data as cyan, a JPEG
# whose profile is damaged shows as it is and is named once.
. "$(dirname "$0")/lib.sh"
win_start 640x480

mkdir -p "$DRIVE_C/pics" "$DATA_DIR"
cp "$QUILLMERE_SOURCE/tests/data/profiles/magenta-swapped.jpg" "$QUILLMERE_SOURCE/tests/data/profiles/magenta-damaged-profile.jpg" \
    "$DRIVE_C/pics/"
printf '"C:\\pics\\magenta-swapped.jpg"\r\n"C:\\pics\\magenta-damaged-profile.jpg"\r\n' >"$DATA_DIR/List.txt"
# Pictures change on the space key only.
for kv in SetReg=2 Delay=300 BG=1 Music=0; do
    wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v "${kv%=*}" /d "${kv#*=}" /f >/dev/null 2>&1
done

# shows R,G,B: the centre of the screen is within a few levels of it.
shows() {
    shot "$E2E_TMP/s.png"
    near "$(pixel "$E2E_TMP/s.png" 320 240)" "$1" 8
}

log="$E2E_TMP/saver.log"
wine "$QUILLMERE_BIN" /s >"$log" 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"

# 16 x 8 at the centre of 640 x 480: columns 312..327, rows 236..243.
wait_until 30 shows 0,255,255 || fail "the swapped profile was not honoured: $(cat "$log")"
for _ in 1 2 3; do
    xdotool key space
    wait_until 10 shows 255,0,255 || fail "the damaged profile's picture is not shown as it is: $(cat "$log")"
    xdotool key space
    wait_until 10 shows 0,255,255 || fail "the swapped profile's picture is not shown again"
done
xdotool type x
wait_exit "$pid" 20 || fail "x did not end the saver"
n=$(tr -d '\r' <"$log" | grep -c 'magenta-damaged-profile.jpg": its colour profile cannot be used (the profile is damaged); it is shown without it' || true)
[ "$n" -eq 1 ] || fail "the damaged profile was named $n times: $(cat "$log")"
echo "ok"
