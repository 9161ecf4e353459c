#!/bin/bash
# The second-instance rule with the real per-user lock: a second "/s" ends at
# once while one runs, unless a window titled "Display Properties" is open;
# an empty command line is never refused.
. "$(dirname "$0")/lib.sh"
start_xvfb 640x480
private_home

HOST_BIN="$QUILLMERE_BUILD/tests/e2e/preview_host"

# wait_shown PID: the process has a mapped window (Qt sets _NET_WM_PID).
wait_shown() {
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1 && return 0
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

start_bg "$QUILLMERE_BIN" /s
FIRST=$BG_PID
wait_shown "$FIRST" || fail "the first /s did not show its window"

# Refused: ends at once, and the first one carries on.
for args in "/s" "/S" "  /s  " "/s5"; do
    start=$(date +%s%N)
    timeout 5 "$QUILLMERE_BIN" "$args" || fail "a second '$args' did not end by itself"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$ms" -lt 2000 ] || fail "a second '$args' took ${ms} ms to end"
done
kill -0 "$FIRST" || fail "the first instance ended"

# An empty command line starts the saver all the same.
start_bg "$QUILLMERE_BIN"
wait_shown "$BG_PID" || fail "an empty command line was refused"
kill "$BG_PID"

# While the system's settings dialog is open, "/s" starts beside the first.
"$HOST_BIN" --title "Display Properties" --size 200x100 --at 10,10 >"$E2E_TMP/dp.out" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
wait_window "Display Properties" 5 || fail "no Display Properties window"
start_bg "$QUILLMERE_BIN" /s
wait_shown "$BG_PID" || fail "/s was refused while Display Properties is open"
kill "$BG_PID" "$FIRST"
echo "PASS"
