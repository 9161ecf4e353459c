#!/bin/bash
# The saver under mutter, GNOME's compositor, which has no layer shell: its
# full-screen window has the keyboard, the saver's own keys keep it and any
# other key ends it.
. "$(dirname "$0")/lib.sh"
private_home
start_mutter 1280x720
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=1\nCalendar=0\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"

start_bg "$QUILLMERE_BIN" /s
# n and space (the next song, the next picture) keep it.
mutter_key 6e 20
kill -0 "$BG_PID" 2>/dev/null || fail "n or space ended the saver"
# Nothing here shows when the window is up and has the keyboard (mutter
# takes no screenshots for us): x until it ends.
for _ in 1 2 3 4 5; do
    mutter_key 78
    wait_exit "$BG_PID" 2 && break
done
kill -0 "$BG_PID" 2>/dev/null && fail "x did not end the saver on mutter"
set +e; wait "$BG_PID"; rc=$?; set -e
[ "$rc" -eq 0 ] || fail "the saver ended with status $rc"
echo "mutter saver: ok"
