#!/bin/bash
# With music on and no sound device the saver runs on: the music keys "n",
# "q" and "s" never end it, and a capital "N" ends it after stopping the music.
. "$(dirname "$0")/lib.sh"
start_xvfb 800x600
private_home
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=1\nCalendar=0\nDelay=100\nMouseSen=0\nMusic=1\nSoundOff=1\n' >"$CONFIG_FILE"
for n in $(seq 1 10); do echo "MIDI$n=1" >>"$CONFIG_FILE"; done

start_bg "$QUILLMERE_BIN" /s
pid=$BG_PID
wait_window Quillmere 10 || fail "the saver window did not appear"
sleep 1.5 # the playlist's first tick has asked for song 1 by now
for key in n q s n s q s; do
    xdotool key "$key"
    sleep 0.2
    kill -0 "$pid" 2>/dev/null || fail "the music key '$key' ended the saver"
done
xdotool key shift+n
wait_exit "$pid" 10 || fail "a capital N did not end the saver"
echo "saver music keys: ok"
