#!/bin/bash
# The displays go off while the saver runs under Wine: it draws no frames
# until they come back, then its rings move again at once. A dimmed display
# is still seen, so the rings go on there. Keys still count while it sleeps.
#
# Wine sends no display-state notification of its own, so a helper sends it
# to the saver's window as Windows would.
. "$(dirname "$0")/lib.sh"
win_start 640x480

mkdir -p "$DRIVE_C/pics" "$DATA_DIR"
convert -size 16x16 xc:red -fill blue -draw "rectangle 8,0 15,7" -draw "rectangle 0,8 7,15" \
    -write mpr:tile +delete -size 200x100 tile:mpr:tile "$DRIVE_C/pics/a.png"
printf '"C:\\pics\\a.png"\r\n' >"$DATA_DIR/List.txt"
for kv in SetReg=2 BG=1 Calendar=0 Delay=100; do
    wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v "${kv%%=*}" /d "${kv#*=}" /f >/dev/null 2>&1
done

wine "$QUILLMERE_BIN" /s >/dev/null 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"
# 200 x 100 centred on 640 x 480: Pic spans 220..419 x 190..289.
PIC=200x100+220+190
wait_pixel 224 194 255,0,0 30 || fail "the picture is not shown"
region_moves $PIC 30 || fail "no rings move over the picture"

displays() {
    wine "$QUILLMERE_BUILD/tests/win32/display_state.exe" "$1" >/dev/null 2>&1 ||
        fail "no saver window to tell that the displays are $1"
}
# region_still WxH+X+Y: once a frame that was under way has reached the
# screen, the region stays as it is for three seconds (rings at 100 frames a
# second would change it many times over). The saver's drop reset in its
# second second shows the plain picture once, asleep or not: a second try
# allows for that one change.
region_still() {
    settled() {
        shot "$E2E_TMP/still1.png"
        sleep 0.3
        shot "$E2E_TMP/still2.png"
        [ "$(crc "$E2E_TMP/still1.png" "$1")" = "$(crc "$E2E_TMP/still2.png" "$1")" ]
    }
    held() {
        ref="$(crc "$E2E_TMP/still1.png" "$1")"
        for _ in 1 2 3 4 5 6; do
            sleep 0.5
            shot "$E2E_TMP/still3.png"
            [ "$(crc "$E2E_TMP/still3.png" "$1")" = "$ref" ] || return 1
        done
    }
    for _ in 1 2; do
        wait_until 10 settled "$1" || return 1
        held "$1" && return 0
    done
    return 1
}

displays off
region_still $PIC || fail "frames are still drawn while the displays are off"
[ "$(pixel "$E2E_TMP/still3.png" 224 194)" = "255,0,0" ] || fail "the picture is gone while the displays are off"
displays dimmed
region_moves $PIC 10 || fail "the rings do not move on a dimmed display"
displays off
region_still $PIC || fail "frames are drawn again while the displays are off"
displays on
region_moves $PIC 10 || fail "the rings do not move once the displays are back"

displays off
region_still $PIC || fail "frames are drawn while the displays are off a second time"
kill -0 "$pid" 2>/dev/null || fail "the saver ended while the displays were off"
xdotool type x
wait_exit "$pid" 20 || fail "x did not end the saver while the displays were off"
echo "ok"
