#!/bin/bash
# A first run writes every first-run value; mouse movement does nothing in the
# first seconds, and from the fourth second on MouseSen moves end the saver.
. "$(dirname "$0")/lib.sh"
start_xvfb 800x600
private_home

start_bg "$QUILLMERE_BIN" /s
pid=$BG_PID
for _ in $(seq 1 100); do grep -q "^SetReg=2" "$CONFIG_FILE" 2>/dev/null && break; sleep 0.05; done
expected="BG=1 Calendar=0 Delay=15 MIDI10=1 MIDI1=1 MIDI2=1 MIDI3=1 MIDI4=1 MIDI5=1 MIDI6=1 MIDI7=1 MIDI8=1 MIDI9=1 MouseSen=4 Music=1 SetReg=2 SoundOff=0"
got=$(grep '=' "$CONFIG_FILE" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
[ "$got" = "$expected" ] || fail "first-run values: got '$got'"

wait_window Quillmere 10 || fail "the saver window did not appear"
shown=$(date +%s%N)
# Well inside the first four seconds: any amount of movement is ignored.
x=100
for _ in $(seq 1 12); do
    xdotool mousemove "$x" 300
    x=$((x + 37))
    sleep 0.05
done
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "mouse movement before the fourth second ended the saver"

# The saver counts its seconds on its own timer, which a busy machine may
# delay: six seconds after the window appeared it has counted its fourth.
sleep "$(awk -v s="$shown" -v n="$(date +%s%N)" 'BEGIN { d = 6 - (n - s) / 1e9; print (d > 0 ? d : 0) }')"
kill -0 "$pid" 2>/dev/null || fail "the saver ended by itself"
for i in 1 2 3; do
    xdotool mousemove $((200 + i * 40)) 200
    sleep 0.15
done
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "three moves ended the saver with MouseSen 4"
xdotool mousemove 500 400
wait_exit "$pid" 10 || fail "the fourth move did not end the saver"
# Picture changes resize Pic under a resting pointer: that is no mouse
# movement, even with MouseSen 1.
convert -size 64x48 xc:red "$E2E_TMP/small.png"
convert -size 400x300 xc:blue "$E2E_TMP/big.png"
printf '"%s"\r\n"%s"\r\n' "$E2E_TMP/small.png" "$E2E_TMP/big.png" >"$DATA_DIR/List.txt"
sed -i 's/^MouseSen=.*/MouseSen=1/; s/^Delay=.*/Delay=1/' "$CONFIG_FILE"
xdotool mousemove 500 300
start_bg "$QUILLMERE_BIN" /s
pid=$BG_PID
wait_window Quillmere 10 || fail "the saver window did not appear"
sleep 6.5
kill -0 "$pid" 2>/dev/null || fail "a picture change under the resting pointer ended the saver"
xdotool mousemove 520 320
wait_exit "$pid" 10 || fail "a move with MouseSen 1 did not end the saver"
echo "saver input: ok"
