# The idle watcher's scenarios, the same on every desktop (tests/e2e/idle_*.sh,
# tests/wayland/idle_*.sh): source it once the desktop runs. IDLE is the
# watcher's time in seconds.
IDLE=2

# idle_savers: the savers the watcher has started that still run.
idle_savers() { pgrep -P "$WATCHER" -f -- '/s$' || true; }
# idle_wait_saver SECONDS: until one runs; sets SAVER, which the test's
# cleanup ends too (a saver outlives its watcher).
idle_wait_saver() {
    for _ in $(seq 1 $(($1 * 20))); do
        SAVER=$(idle_savers)
        [ -n "$SAVER" ] && E2E_PIDS="$SAVER $E2E_PIDS" && return 0
        sleep 0.05
    done
    return 1
}
idle_now_ms() { echo $(($(date +%s%N) / 1000000)); }
# idle_none_for SECONDS WHAT: nothing is started over that long a time.
idle_none_for() {
    for _ in $(seq 1 $(($1 * 10))); do
        [ -z "$(idle_savers)" ] || fail "a saver was started $2"
        sleep 0.1
    done
}
idle_start_watcher() {
    "$QUILLMERE_BIN" --idle "$IDLE" >"$E2E_TMP/watcher.log" 2>&1 &
    WATCHER=$!
    E2E_PIDS="$E2E_PIDS $WATCHER"
}
# The saver comes once the time has passed, not before. A desktop whose idle
# time runs from its own start (GNOME's) is given input first: IDLE_INPUT.
idle_starts_after_its_time() {
    local start took
    start=$(idle_now_ms)
    ${IDLE_INPUT:-true}
    idle_start_watcher
    idle_wait_saver 20 || fail "no saver after $IDLE s without input: $(cat "$E2E_TMP/watcher.log")"
    took=$(($(idle_now_ms) - start))
    [ "$took" -ge $((IDLE * 1000 - 100)) ] || fail "the saver came after $took ms, before its time"
}
# While the saver runs the idle time passes again: still the one saver.
idle_one_saver_at_a_time() {
    local first=$SAVER
    for _ in $(seq 1 $((IDLE * 20))); do
        [ "$(idle_savers)" = "$first" ] || fail "a second saver beside the first: $(idle_savers)"
        sleep 0.05
    done
}
# idle_end_saver WHAT CMD...: CMD (a key) ends the running saver; the watcher
# lives on. Sets ENDED (ms): no later than the key, from which the idle time
# counts again (taken before CMD, which may take its time to return, and
# however long the saver then takes to end).
idle_end_saver() {
    local what="$1"
    shift
    ENDED=$(idle_now_ms)
    "$@"
    wait_exit "$SAVER" 20 || fail "the saver did not end after a key ($what)"
    kill -0 "$WATCHER" || fail "the watcher ended with the saver ($what)"
}
# After the saver has ended, the next one comes only after a new idle time.
idle_next_after_its_time() {
    local took
    idle_wait_saver 20 || fail "no saver after the next idle time"
    took=$(($(idle_now_ms) - ENDED))
    [ "$took" -ge $((IDLE * 1000 - 300)) ] || fail "the next saver came $took ms after the last one, before its time"
}

# idle_own_descendants: the processes below those the test started in the
# background, two levels down, are ended with them: a compositor started
# under another user lives in a shell's child (and KWin in that one's).
idle_own_descendants() {
    local p c g
    for p in $E2E_PIDS; do
        for c in $(pgrep -P "$p" || true); do
            E2E_PIDS="$c $E2E_PIDS"
            for g in $(pgrep -P "$c" || true); do E2E_PIDS="$g $E2E_PIDS"; done
        done
    done
}
