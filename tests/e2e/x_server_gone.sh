#!/bin/bash
# The X server going away under a running saver or dialog: the process ends
# at once with a plain exit status (no hang, no signal, no core dump) and
# leaves List.txt and the stored settings whole.
. "$(dirname "$0")/lib.sh"
private_home
convert -size 64x48 xc:'#20a040' "$E2E_TMP/a.png"
convert -size 48x64 xc:'#4020a0' "$E2E_TMP/b.png"
printf '"%s"\r\n' "$E2E_TMP/a.png" "$E2E_TMP/b.png" >"$DATA_DIR/List.txt"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=1\nCalendar=1\nDelay=1\nMouseSen=20\nMusic=1\nSoundOff=0\n' >"$CONFIG_FILE"
sums=$(md5sum "$DATA_DIR/List.txt")
cp "$CONFIG_FILE" "$E2E_TMP/settings.before"

# MODE SIGNAL SETTLE: starts a private X server and the program, waits SETTLE
# seconds (space pressed meanwhile, so some kills land in a picture change),
# then kills the server with SIGNAL.
round() {
    mode="$1"; sig="$2"; settle="$3"
    xvfb_free 640x480 "$E2E_TMP" || fail "Xvfb did not start"
    xpid=$XVFB_PID
    E2E_PIDS="$E2E_PIDS $xpid"
    "$QUILLMERE_BIN" "$mode" 2>"$E2E_TMP/run.log" &
    pid=$!
    E2E_PIDS="$E2E_PIDS $pid"
    if [ "$mode" = /s ]; then
        wait_window "" 10 || true
        end=$(( $(date +%s%N) + settle * 1000000000 ))
        while [ "$(date +%s%N)" -lt "$end" ]; do xdotool key space 2>/dev/null || true; sleep 0.03; done
    else
        wait_window "Quillmere" 10 || true
        sleep "$settle"
    fi
    kill "-$sig" "$xpid"
    wait "$xpid" 2>/dev/null || true
    if ! wait_exit "$pid" 10; then
        # Where it hangs is the whole story; print every thread's stack.
        gdb -batch -p "$pid" -ex "thread apply all bt" 2>&1 | grep -E '^(#|Thread)' | head -120 >&2 || true
        fail "$mode still runs 10 s after the X server got SIG$sig"
    fi
    set +e; wait "$pid"; rc=$?; set -e
    [ "$rc" -lt 128 ] || fail "$mode ended by a signal ($rc) after the X server got SIG$sig: $(cat "$E2E_TMP/run.log")"
    echo "$mode, X server SIG$sig after ${settle}s: exit status $rc"
}

round /s KILL 1
round /s TERM 2
round /s KILL 3
round /c KILL 1
[ "$(md5sum "$DATA_DIR/List.txt")" = "$sums" ] || fail "List.txt changed"
# The dialog writes the keys that were absent as it opens; every value that
# was there is still there, whole.
while read -r line; do
    grep -qxF "$line" "$CONFIG_FILE" || fail "settings lost \"$line\": $(cat "$CONFIG_FILE")"
done <"$E2E_TMP/settings.before"
echo "x server gone: ok"
