#!/bin/bash
# The XScreenSaver display mode: the full saver runs inside the window it is
# given (--window-id, or $XSCREENSAVER_WINDOW with --root) or on the root
# window; input does not end it, SIGTERM ends it at once.
. "$(dirname "$0")/lib.sh"
start_xvfb 640x480
private_home

# A detailed picture, so the drops' rings show.
convert -size 300x200 -seed 7 plasma:fractal "$E2E_TMP/picture.jpg"
printf '"%s"\r\n' "$E2E_TMP/picture.jpg" >"$DATA_DIR/List.txt"
# A white background, so that drawing outside the given window would show
# on the black root; no music.
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nMusic=0\n' >"$CONFIG_FILE"

XSS_BIN="$QUILLMERE_BUILD/quillmere-xscreensaver"


# region_sum GEOMETRY: a checksum of that part of the screen.
region_sum() {
    shot "$E2E_TMP/r.png"
    convert "$E2E_TMP/r.png" -crop "$1" +repage rgb:- | md5sum | cut -d' ' -f1
}

# expect_animated GEOMETRY: the region shows something other than the host's
# magenta and changes from one look to the next (drops are falling).
expect_animated() {
    # Until the saver has drawn, the host shows its magenta; a sanitizer build
    # on a busy machine can take many seconds to get there.
    for _ in $(seq 1 200); do
        shot "$E2E_TMP/a.png"
        c=$(convert "$E2E_TMP/a.png" -crop "$1" +repage -format '%[fx:int(255*mean.r)],%[fx:int(255*mean.g)],%[fx:int(255*mean.b)]' info:)
        [ "$c" != "255,0,255" ] && break
        sleep 0.1
    done
    first=$(region_sum "$1")
    for _ in $(seq 1 100); do
        sleep 0.1
        [ "$(region_sum "$1")" != "$first" ] && return 0
    done
    return 1
}

# expect_ends_on_term PID
expect_ends_on_term() {
    kill -TERM "$1"
    wait_exit "$1" 1 || fail "SIGTERM did not end the display mode within a second"
}

# --- --window-id: inside the host window, deaf to input.
start_host 320x240 40,60
start_bg "$XSS_BIN" --window-id "$HOST_ID"
XSS=$BG_PID
expect_animated 320x240+40+60 || fail "no animation inside the --window-id window"
# Inside the host, around the picture: the white background. Outside it the
# screen stays as it was (the black root).
[ "$(pixel "$E2E_TMP/r.png" 45 65)" = "255,255,255" ] || fail "no white background inside the window"
[ "$(pixel "$E2E_TMP/r.png" 20 20)" = "0,0,0" ] || fail "drew outside its window"
[ "$(pixel "$E2E_TMP/r.png" 400 400)" = "0,0,0" ] || fail "drew outside its window"
xdotool mousemove 100 100 sleep 0.1 mousemove 200 200 sleep 0.1 mousemove 150 120 click 1 key x
sleep 0.5
kill -0 "$XSS" || fail "input ended the display mode"
expect_ends_on_term "$XSS"
kill "$HOST_PID"

# --- $XSCREENSAVER_WINDOW with --root, as the daemon starts it (hex id).
start_host 320x240 40,60
export XSCREENSAVER_WINDOW
XSCREENSAVER_WINDOW=$(printf '0x%x' "$HOST_ID")
start_bg "$XSS_BIN" --root
XSS=$BG_PID
expect_animated 320x240+40+60 || fail "no animation inside \$XSCREENSAVER_WINDOW"
expect_ends_on_term "$XSS"
kill "$HOST_PID"

# --- --root alone: the whole screen.
unset XSCREENSAVER_WINDOW
start_bg "$XSS_BIN" --root
XSS=$BG_PID
expect_animated 640x480+0+0 || fail "no animation on the root window"
expect_ends_on_term "$XSS"

# --- No window named, or a bad one: a clear error and a failure code.
for args in "" "--window-id nonsense" "--window-id 0"; do
    if "$XSS_BIN" $args >"$E2E_TMP/err.log" 2>&1; then fail "'$args' succeeded"; fi
    grep -q "usage" "$E2E_TMP/err.log" || fail "'$args' gave no usage text"
done
# A well-formed id that names no window.
if timeout 5 "$XSS_BIN" --window-id 999999 >"$E2E_TMP/err.log" 2>&1; then fail "a missing window succeeded"; fi
grep -q "no window" "$E2E_TMP/err.log" || fail "a missing window gave no clear error: $(cat "$E2E_TMP/err.log")"
echo "PASS"
