# Shared helpers for the Wine end-to-end tests: the Linux suite's Xvfb,
# screenshot and pixel helpers, plus a fresh Wine prefix per test with its
# own server. Source it; it cleans up on exit.
. "$QUILLMERE_SOURCE/tests/e2e/lib.sh"
. "$QUILLMERE_SOURCE/tests/win32/wine-lib.sh"

# A fresh prefix for this test, next to the template (hard links need the
# same file system), removed with its server at the end.
WIN_PREFIX="$QUILLMERE_WINE_DIR/e2e.$(basename "$0" .sh).$$"
win_cleanup() {
    WINEPREFIX="$WIN_PREFIX" wineserver -k </dev/null >/dev/null 2>&1 || true
    e2e_cleanup
    rm -rf "$WIN_PREFIX"
}
trap win_cleanup EXIT

# win_start [WxH]: Xvfb (unless WxH is "none"), the fresh prefix and its
# warm server. Sets DRIVE_C and DATA_DIR (the data folder as Linux sees it).
win_start() {
    if [ "${1:-}" = none ]; then
        export DISPLAY=
    else
        start_xvfb "${1:-640x480}"
    fi
    wine_fresh_prefix "$WIN_PREFIX"
    wine_server_up
    DRIVE_C="$WINEPREFIX/drive_c"
    DATA_DIR="$DRIVE_C/Corvalinth/Quillmere"
    export DRIVE_C DATA_DIR
}

# win_two_monitors: two 800x600 monitors side by side on a 1600x600 Xvfb,
# the primary on the left, and the fresh prefix. Wine reads the heads from
# Xinerama (UseXRandR is off in the prefix), once per Wine server. Sets
# DATA_DIR and makes it and C:\pics.
win_two_monitors() {
    start_xvfb 1600x600
    xrandr --setmonitor LEFT 800/200x600/150+0+0 screen >/dev/null
    xrandr --setmonitor RIGHT 800/200x600/150+800+0 none >/dev/null
    wine_fresh_prefix "$WIN_PREFIX"
    wine_server_up
    DATA_DIR="$WINEPREFIX/drive_c/Corvalinth/Quillmere"
    mkdir -p "$WINEPREFIX/drive_c/pics" "$DATA_DIR"
}

# reg_value NAME: the saver's setting NAME as the registry holds it ("" if none).
reg_value() {
    wine reg query 'HKCU\Software\Corvalinth\Quillmere\Config' /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v n="$1" 'tolower($1) == tolower(n) { print $3 }'
}

# near R,G,B R,G,B TOLERANCE: whether two colours differ by at most TOLERANCE per channel.
near() {
    awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN {
        split(a, x, ","); split(b, y, ",");
        for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < 0) d = -d; if (d > t) exit 1 }
    }'
}
