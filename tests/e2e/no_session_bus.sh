#!/bin/bash
# In a session with no D-Bus session bus, the windowed modes never start a bus
# launcher: a launcher forked while the load's threads run could hang, and
# the window would never appear. A stand-in "dbus-launch" early on PATH
# records any attempt. (Where a real one is installed where D-Bus looks
# first, the stand-in is never reached and the test proves nothing.)
. "$(dirname "$0")/lib.sh"
start_xvfb 640x480
private_home
unset DBUS_SESSION_BUS_ADDRESS
[ ! -e "$XDG_RUNTIME_DIR/bus" ] || fail "the private runtime folder has a bus"

mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/dbus-launch" <<EOS
#!/bin/sh
echo "\$@" >>"$E2E_TMP/launched"
exit 1
EOS
chmod +x "$E2E_TMP/bin/dbus-launch"
export PATH="$E2E_TMP/bin:$PATH"

for mode in /s /c; do
    start_bg "$QUILLMERE_BIN" "$mode"
    wait_window "Quillmere" 20 || fail "$mode showed no window"
    sleep 0.5
    kill "$BG_PID"
    wait_exit "$BG_PID" 10 || fail "$mode did not end"
    [ ! -e "$E2E_TMP/launched" ] || fail "$mode started a bus launcher: $(cat "$E2E_TMP/launched")"
done
echo "no session bus: ok"
