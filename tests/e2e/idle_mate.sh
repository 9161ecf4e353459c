#!/bin/bash
# Where MATE's screen saver runs the screen saving (its daemon on the session
# bus), the idle watcher ("quillmere --idle 2") starts nothing and says so.
set -eu
if [ -z "${QUILLMERE_IDLE_BUS:-}" ]; then
    # A session bus of the test's own keeps the daemon away from any desktop.
    QUILLMERE_IDLE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
start_xvfb 640x480
private_home
. "$(dirname "$0")/helpers/idle.sh"

export GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1 GIO_USE_VFS=local
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver idle-activation-enabled false
mate-screensaver --no-daemon >"$E2E_TMP/daemon.log" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
for _ in $(seq 1 200); do
    mate-screensaver-command --query >/dev/null 2>&1 && break
    sleep 0.05
done
mate-screensaver-command --query >/dev/null 2>&1 || fail "MATE's screen saver did not start: $(tail -5 "$E2E_TMP/daemon.log")"

idle_start_watcher
for _ in $(seq 1 $((IDLE * 50))); do
    grep -q "MATE's screen saver is in charge" "$E2E_TMP/watcher.log" && break
    sleep 0.1
done
grep -q "MATE's screen saver is in charge" "$E2E_TMP/watcher.log" \
    || fail "the watcher did not see MATE's screen saver: $(cat "$E2E_TMP/watcher.log")"
idle_none_for $((IDLE * 2)) "while MATE's screen saver ran"
echo "PASS"
