# Shared helpers for the end-to-end tests: a private Xvfb screen, private XDG
# folders, screenshots and pixel probes. Source it; it cleans up on exit.
set -eu

: "${QUILLMERE_BIN:?QUILLMERE_BIN must name the built executable}"
E2E_TMP="$(mktemp -d /tmp/quillmere-e2e.XXXXXX)"
E2E_PIDS=""
# Every wait below polls for its state and returns as soon as it holds; its
# SECONDS is what the program needs on an ordinary machine, and a loaded
# one (two cores running the sanitizer build beside Wine) may need several
# times that. Only a failing test waits the longer limit out.
E2E_PATIENCE="${E2E_PATIENCE:-4}"

e2e_cleanup() {
    for p in $E2E_PIDS; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# fail MESSAGE: the test fails; what the program last said (the output of
# the latest start_bg) follows, so a program that died shows why.
fail() {
    echo "FAIL: $*" >&2
    for log in "$E2E_TMP"/bg.*.log; do
        [ -s "$log" ] || continue
        echo "--- the program's last output:" >&2
        tail -n 20 "$log" >&2
    done
    exit 1
}

. "$(dirname "${BASH_SOURCE[0]}")/helpers/xvfb.sh"

# start_xvfb [WxH]: a private X server on a free display number; exports DISPLAY.
start_xvfb() {
    xvfb_free "${1:-1024x768}" "$E2E_TMP" || fail "Xvfb did not start"
    E2E_PIDS="$E2E_PIDS $XVFB_PID"
}

# Private settings, data and runtime folders, so tests never touch the user's.
private_home() {
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_DATA_HOME="$HOME/.local/share"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/Corvalinth/Quillmere" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    DATA_DIR="$XDG_DATA_HOME/Corvalinth/Quillmere"
    CONFIG_FILE="$XDG_CONFIG_HOME/Corvalinth/Quillmere.conf"
    export DATA_DIR CONFIG_FILE
}

# start_bg CMD...: runs a command in the background; its pid is in $BG_PID.
start_bg() {
    "$@" >"$E2E_TMP/bg.$$.log" 2>&1 &
    BG_PID=$!
    E2E_PIDS="$E2E_PIDS $BG_PID"
}

# wait_exit PID SECONDS: succeeds when the process has ended within the time.
wait_exit() {
    pid="$1"; limit="$2"; t=0
    while kill -0 "$pid" 2>/dev/null; do
        t=$((t + 1))
        [ "$t" -gt $((limit * 20 * E2E_PATIENCE)) ] && return 1
        sleep 0.05
    done
    return 0
}

# end_by_key PID WHAT: a key that is not the saver's own ends the saver PID
# (a child of this shell) in time and with exit status 0; WHAT names the case.
end_by_key() {
    xdotool key x
    wait_exit "$1" 20 || fail "the saver did not end after a key ($2)"
    set +e; wait "$1"; rc=$?; set -e
    [ "$rc" -eq 0 ] || fail "the saver ended with status $rc ($2)"
}

# wait_until SECONDS COMMAND...: polls the command until it succeeds.
wait_until() {
    limit="$1"; shift
    for _ in $(seq 1 $((limit * 10 * E2E_PATIENCE))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# wait_window NAME SECONDS: waits for a mapped window whose name matches.
wait_window() {
    name="$1"; limit="${2:-10}"
    for _ in $(seq 1 $((limit * 10 * E2E_PATIENCE))); do
        xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# shot FILE: a screenshot of the whole screen.
shot() { import -window root "$1"; }

# crc FILE WxH+X+Y: a checksum of that part of a screenshot.
crc() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum | cut -c1-32; }

# region_moves WxH+X+Y [TRIES]: two screenshots a moment apart differ in that
# part of the screen, at least once in TRIES pairs (default 20): the rings
# move there. One pair alone may fall where nothing changed (the drop reset
# shows the plain picture, a busy machine drew no frame between the two).
region_moves() {
    for _ in $(seq 1 "${2:-20}"); do
        shot "$E2E_TMP/moves1.png"
        sleep 0.2
        shot "$E2E_TMP/moves2.png"
        [ "$(crc "$E2E_TMP/moves1.png" "$1")" != "$(crc "$E2E_TMP/moves2.png" "$1")" ] && return 0
    done
    return 1
}

# pixel FILE X Y: prints the pixel as "r,g,b" (0..255).
pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

# wait_pixel X Y R,G,B SECONDS: polls screenshots (kept in $E2E_TMP/s.png)
# until the pixel has that colour; on a timeout says what it saw instead.
wait_pixel() {
    for _ in $(seq 1 $(($4 * 10 * E2E_PATIENCE))); do
        shot "$E2E_TMP/s.png"
        [ "$(pixel "$E2E_TMP/s.png" "$1" "$2")" = "$3" ] && return 0
        sleep 0.1
    done
    echo "pixel $1,$2 is $(pixel "$E2E_TMP/s.png" "$1" "$2"), expected $3" >&2
    return 1
}

# start_host WxH X,Y: a plain X11 window from the tests' host helper, standing
# in for a settings dialog's preview area or a daemon's window. Sets HOST_PID,
# HOST_ID (its window id) and HOST_OUT.
start_host() {
    HOST_OUT="$E2E_TMP/host.$RANDOM.out"
    "$QUILLMERE_BUILD/tests/e2e/preview_host" --size "$1" --at "$2" >"$HOST_OUT" 2>&1 &
    HOST_PID=$!
    E2E_PIDS="$E2E_PIDS $HOST_PID"
    for _ in $(seq 1 100); do
        HOST_ID=$(head -n 1 "$HOST_OUT" 2>/dev/null || true)
        [ -n "$HOST_ID" ] && return 0
        sleep 0.05
    done
    fail "the host window did not start"
}

# hostile_walk LIST LOG LABEL: the saver over the hostile corpus's list LIST
# (made by tests/reliability/make_corpus.sh in $E2E_TMP/corpus), its errors
# in LOG. Twice round the list with the space key, so that every bad entry is
# met and passed over, then round again until the first good (green) picture
# is back: the saver still answers. It must then end by key. The md5 sums of
# the list and the settings before the run are in $HOSTILE_SUMS.
hostile_walk() {
    cp "$E2E_TMP/corpus/lists/$1" "$DATA_DIR/List.txt"
    mkdir -p "$(dirname "$CONFIG_FILE")"
    printf '[Config]\nSetReg=2\nBG=0\nCalendar=0\nDelay=300\nMouseSen=20\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
    HOSTILE_SUMS=$(md5sum "$DATA_DIR/List.txt" "$CONFIG_FILE")
    local entries saver
    entries=$(grep -c . "$DATA_DIR/List.txt")
    "$QUILLMERE_BIN" /s 2>"$2" &
    saver=$!
    E2E_PIDS="$E2E_PIDS $saver"
    wait_pixel 400 300 32,160,64 15 || fail "the first good picture is not shown"
    for _ in $(seq 1 $((entries * 2))); do
        xdotool key space
        sleep 0.1
    done
    # Presses still queued from above may carry it past a green one, so
    # allow a few rounds.
    for _ in $(seq 1 $((entries * 3))); do
        xdotool key space
        sleep 0.4
        shot "$E2E_TMP/s.png"
        [ "$(pixel "$E2E_TMP/s.png" 400 300)" = "32,160,64" ] && break
    done
    [ "$(pixel "$E2E_TMP/s.png" 400 300)" = "32,160,64" ] || fail "the saver no longer cycles back to the first picture"
    kill -0 "$saver" || fail "the saver died on a hostile picture: $(cat "$2")"
    end_by_key "$saver" "$3"
}
