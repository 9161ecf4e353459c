#!/bin/bash
# The idle watcher on X11 ("quillmere --idle 2", the X server's own idle
# timer): it starts the saver after its time and not before, never a second
# one while it runs, waits for the next idle time after it has ended, starts
# nothing while the server's saver is suspended or XScreenSaver's daemon runs,
# runs once per session and ends with the session.
. "$(dirname "$0")/lib.sh"
start_xvfb 640x480
private_home
. "$(dirname "$0")/helpers/idle.sh"
# x_key: a key for the saver, once its window shows.
x_key() {
    xdotool search --sync --onlyvisible --pid "$SAVER" >/dev/null
    xdotool key x
}

# Off in the settings (IdleMinutes absent): "--idle" alone ends at once.
timeout 10 "$QUILLMERE_BIN" --idle 2>"$E2E_TMP/off.log" || fail "the watcher did not end while off"
grep -q "IdleMinutes" "$E2E_TMP/off.log" || fail "the watcher did not say it is off: $(cat "$E2E_TMP/off.log")"

idle_starts_after_its_time
shot "$E2E_TMP/started.png"

# One watcher per session: a second one ends at once, the first goes on.
timeout 10 "$QUILLMERE_BIN" --idle "$IDLE" || fail "a second watcher did not end by itself"
kill -0 "$WATCHER" || fail "the first watcher ended"

idle_one_saver_at_a_time
idle_end_saver "first" x_key
idle_next_after_its_time
idle_end_saver "second" x_key

# Held off by a client that suspends the server's saver, as a video player does.
mkfifo "$E2E_TMP/hold.in"
"$QUILLMERE_BUILD/tests/e2e/hold_saver" <"$E2E_TMP/hold.in" >"$E2E_TMP/hold.out" 2>&1 &
HOLDER=$!
E2E_PIDS="$E2E_PIDS $HOLDER"
exec 7>"$E2E_TMP/hold.in"
for _ in $(seq 1 100); do grep -q '^held' "$E2E_TMP/hold.out" && break; sleep 0.05; done
grep -q '^held' "$E2E_TMP/hold.out" || fail "the holder did not suspend the server's saver: $(cat "$E2E_TMP/hold.out")"
idle_none_for $((IDLE * 3)) "while the server's saver was suspended"
exec 7>&-
wait_exit "$HOLDER" 10 || fail "the holder did not end"
idle_wait_saver 20 || fail "no saver once the suspension had ended"
idle_end_saver "after the suspension" x_key

# Where XScreenSaver's daemon runs the screen saving, the watcher starts nothing.
HOME="$E2E_TMP/home" xscreensaver -no-splash >"$E2E_TMP/xscreensaver.log" 2>&1 &
DAEMON=$!
E2E_PIDS="$E2E_PIDS $DAEMON"
for _ in $(seq 1 100); do xscreensaver-command -version >/dev/null 2>&1 && break; sleep 0.1; done
xscreensaver-command -version >/dev/null 2>&1 || fail "XScreenSaver's daemon did not start: $(tail -5 "$E2E_TMP/xscreensaver.log")"
for _ in $(seq 1 $((IDLE * 50))); do
    grep -q "XScreenSaver is in charge" "$E2E_TMP/watcher.log" && break
    sleep 0.1
done
grep -q "XScreenSaver is in charge" "$E2E_TMP/watcher.log" || fail "the watcher did not see XScreenSaver's daemon"
idle_none_for $((IDLE * 2)) "while XScreenSaver's daemon ran"
xscreensaver-command -exit >/dev/null
wait_exit "$DAEMON" 10 || fail "XScreenSaver's daemon did not end"
xdotool mousemove 5 5
idle_wait_saver 20 || fail "no saver once XScreenSaver's daemon had gone: $(cat "$E2E_TMP/watcher.log")"
idle_end_saver "after XScreenSaver's daemon" x_key

# The session ends: so does the watcher.
kill "$XVFB_PID"
wait_exit "$WATCHER" 10 || fail "the watcher outlived its X server"
echo "PASS"
