#!/bin/bash
# The saver's own Wayland buffers by themselves (helpers/surface_painter):
# frames drawn while the compositor still holds the buffers before them
# land in other buffers, and each buffer catches up on what it missed, so
# the screen, and all of the buffer sent last, show every frame's part:
# eight stripes, a picture the right way up, and the black first frame
# everywhere else.
. "$(dirname "$0")/lib.sh"
start_sway 1 "output HEADLESS-1 resolution 640x480 position 0 0"

"$QUILLMERE_BUILD/tests/wayland/surface_painter" >"$E2E_TMP/painter.log" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
for _ in $(seq 1 $((100 * E2E_PATIENCE))); do grep -q '^buffers=' "$E2E_TMP/painter.log" && break; sleep 0.1; done
buffers=$(sed -n 's/^buffers=//p' "$E2E_TMP/painter.log")
[ -n "$buffers" ] || fail "the painter did not finish: $(cat "$E2E_TMP/painter.log")"
[ "$buffers" -ge 2 ] || fail "the frames all went through one buffer: nothing was caught up on"
grep -q '^sent=ok$' "$E2E_TMP/painter.log" || fail "the buffer sent last missed a part: $(grep '^sent=' "$E2E_TMP/painter.log")"

i=0
for colour in 255,0,0 0,255,0 0,0,255 255,255,0 0,255,255 255,0,255 255,255,255 128,128,128; do
    wait_pixel $((i * 80 + 40)) 60 "$colour" 5 || fail "stripe $i is not $colour"
    i=$((i + 1))
done
wait_pixel 320 228 "255,128,0" 5 || fail "the picture's top half is not orange"
wait_pixel 320 252 "0,128,128" 5 || fail "the picture's bottom half is not teal"
wait_pixel 320 400 "0,0,0" 5 || fail "the first frame's black is gone"
wait_pixel 600 200 "0,0,0" 5 || fail "the first frame's black is gone at the side"
echo "sway painter: ok ($buffers buffers)"
