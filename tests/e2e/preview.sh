#!/bin/bash
# The preview mode with the real binary: it fills a host window with the
# built-in picture, lets input through, follows the host's size, ends when the
# host window is destroyed, and ends at once when no window is named.
. "$(dirname "$0")/lib.sh"
start_xvfb 640x480
private_home

PICTURE="$QUILLMERE_SOURCE/src/platform/qt/resources/preview.jpg"
HX=100; HY=100


# wait_embedded: the host has a mapped child window named "Preview".
wait_embedded() {
    for _ in $(seq 1 100); do
        xwininfo -id "$HOST_ID" -children 2>/dev/null | grep -q '"Preview"' && return 0
        sleep 0.05
    done
    return 1
}

# near A B: two "r,g,b" values differ by at most 8 in every channel.
near() {
    IFS=, read -r r1 g1 b1 <<<"$1"
    IFS=, read -r r2 g2 b2 <<<"$2"
    for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do
        [ "${d#-}" -le 8 ] || return 1
    done
}

# expect_picture SHOT X Y: the screen at host-relative (X, Y) shows the picture's pixel.
expect_picture() {
    want=$(pixel "$PICTURE" "$2" "$3")
    got=$(pixel "$1" $((HX + $2)) $((HY + $3)))
    near "$got" "$want" || fail "at ($2,$3) the screen shows $got, the picture has $want"
}

# poll_picture X Y: waits until the screen shows the picture's pixel there.
poll_picture() {
    for _ in $(seq 1 40); do
        shot "$E2E_TMP/poll.png"
        want=$(pixel "$PICTURE" "$1" "$2")
        near "$(pixel "$E2E_TMP/poll.png" $((HX + $1)) $((HY + $2)))" "$want" && return 0
        sleep 0.1
    done
    return 1
}

# --- Every spelling of the host's number embeds; none of these leaves a process behind.
start_host 152x112 "$HX,$HY"
for spelling in "/p $HOST_ID" "/P $HOST_ID" "/p:$HOST_ID" "  /p $HOST_ID  "; do
    "$QUILLMERE_BIN" "$spelling" >"$E2E_TMP/spelling.log" 2>&1 &
    pid=$!
    E2E_PIDS="$E2E_PIDS $pid"
    wait_embedded || fail "'$spelling' did not embed into the host"
    kill "$pid"
    wait_exit "$pid" 5 || fail "the preview did not end on SIGTERM"
done

# --- The host's 152 x 112 area shows the picture's top-left 152 x 112 pixels.
start_bg "$QUILLMERE_BIN" /p "$HOST_ID"
PREVIEW=$BG_PID
wait_embedded || fail "the preview did not embed"
poll_picture 151 111 || fail "the preview picture did not appear"
shot "$E2E_TMP/small.png"
for xy in "0 0" "151 111" "76 56" "140 20" "20 100" "100 5"; do
    expect_picture "$E2E_TMP/small.png" $xy
done
# Nothing of the host's own (magenta) background shows around it.
[ "$(pixel "$E2E_TMP/small.png" $((HX + 151)) $((HY)))" != "255,0,255" ] || fail "the host's corner shows"

# --- Input passes through to the host, and the preview carries on.
xdotool mousemove $((HX + 40)) $((HY + 30)) click 1
for _ in $(seq 1 40); do grep -q '^press 40 30$' "$HOST_OUT" && break; sleep 0.05; done
grep -q '^press 40 30$' "$HOST_OUT" || fail "the click over the preview did not reach the host"
xdotool mousemove $((HX + 60)) $((HY + 60)) key x
sleep 0.3
kill -0 "$PREVIEW" || fail "input over the preview ended it"

# --- A larger host shows the whole picture and the window background beside and below it.
kill -USR1 "$HOST_PID"
for _ in $(seq 1 40); do
    shot "$E2E_TMP/large.png"
    [ "$(pixel "$E2E_TMP/large.png" $((HX + 250)) $((HY + 180)))" != "255,0,255" ] && break
    sleep 0.1
done
shot "$E2E_TMP/large.png"
expect_picture "$E2E_TMP/large.png" 152 114
expect_picture "$E2E_TMP/large.png" 0 0
bg=$(pixel "$E2E_TMP/large.png" $((HX + 153)) $((HY + 50)))
for xy in "250 180" "299 199" "50 115" "153 0"; do
    set -- $xy
    got=$(pixel "$E2E_TMP/large.png" $((HX + $1)) $((HY + $2)))
    [ "$got" = "$bg" ] || fail "at ($1,$2) the background is $got, beside the picture it is $bg"
done
[ "$bg" != "255,0,255" ] || fail "the preview did not grow with the host"

# --- Destroying the host's window ends the preview within a second.
kill -USR2 "$HOST_PID"
for _ in $(seq 1 40); do grep -q '^destroyed$' "$HOST_OUT" && break; sleep 0.05; done
wait_exit "$PREVIEW" 10 || fail "the preview outlived its host window"

# --- No number, or a number that names no window: it ends at once.
for cmd in "/p" "/p:" "/p 999999" "/p 0" "/p 4294967296"; do
    "$QUILLMERE_BIN" $cmd >"$E2E_TMP/none.log" 2>&1 &
    pid=$!
    E2E_PIDS="$E2E_PIDS $pid"
    wait_exit "$pid" 10 || fail "'$cmd' did not end at once"
    wait "$pid" || fail "'$cmd' ended with an error"
done
echo "PASS"
