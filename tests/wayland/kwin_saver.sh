#!/bin/bash
# The saver under KWin, KDE Plasma's compositor: it covers the output as the
# active overlay surface of the layer shell, above another program's
# full-screen window and a panel that asks for the keyboard, and has the
# keyboard: its own keys keep it and any other key ends it. KWin takes no
# screenshots for a test; what it says of its windows (a script it runs, in
# stacking order) is what the test sees.
. "$(dirname "$0")/lib.sh"
private_home
start_kwin 1280x720
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=1\nCalendar=0\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"

"$QUILLMERE_BUILD/tests/wayland/fullscreen_window" >"$E2E_TMP/other.log" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
for _ in $(seq 1 100); do kwin_windows | grep -q '^Another program fullscreen=true' && break; sleep 0.1; done
kwin_windows | grep -q '^Another program fullscreen=true active=true' || fail "the other program's window: $(kwin_windows)"

"$QUILLMERE_BUILD/tests/wayland/layer_panel" 40 >"$E2E_TMP/panel.log" 2>&1 &
E2E_PIDS="$E2E_PIDS $!"
panel=$!
# KWin stacks the layer shell's top layer as its "above" layer.
for _ in $(seq 1 100); do kwin_windows | grep -q " layer=above pid=$panel\$" && break; sleep 0.1; done
kwin_windows | grep -q " active=true .* layer=above pid=$panel\$" || fail "the panel: $(kwin_windows)"

start_bg "$QUILLMERE_BIN" /s
saver=" active=true geometry=0,0,1280x720 layer=overlay pid=$BG_PID\$"
for _ in $(seq 1 100); do kwin_windows | grep -q "$saver" && break; sleep 0.1; done
windows=$(kwin_windows)
echo "$windows" | grep -q "$saver" || fail "the saver is not the active overlay surface over the output: $windows"
echo "$windows" | tail -n 1 | grep -q "pid=$BG_PID\$" || fail "the saver is not on top: $windows"
echo "$windows" | grep -q '^Another program fullscreen=true active=false' \
    || fail "the other program's window is still active: $windows"
echo "$windows" | grep -q " active=false .* pid=$panel\$" || fail "the panel is active: $windows"
# n and space (KEY_N, KEY_SPACE) keep it; x (KEY_X) ends it.
kwin_input key 49 57
kill -0 "$BG_PID" 2>/dev/null || fail "n or space ended the saver"
kwin_input key 45
wait_exit "$BG_PID" 10 || fail "x did not end the saver on KWin"
set +e; wait "$BG_PID"; rc=$?; set -e
[ "$rc" -eq 0 ] || fail "the saver ended with status $rc"
echo "kwin saver: ok"
