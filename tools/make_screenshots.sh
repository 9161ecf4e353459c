#!/bin/bash
# Makes the README's screenshots from the real program under a private Xvfb:
# the saver on default.jpg with its rings and the date line, and the three
# tabs of the settings dialog. Run it again whenever the look changes.
# Needs Xvfb, xdotool, xdpyinfo and ImageMagick (all in scripts/install-deps.sh).
# Usage: tools/make_screenshots.sh [BUILD_DIR] [OUT_DIR]
set -eu
cd "$(dirname "$0")/.."
BUILD="$(realpath "${1:-build}")"
OUT="${2:-docs/screenshots}"
BIN="$BUILD/quillmere"
[ -x "$BIN" ] || { echo "no program at $BIN: build it first" >&2; exit 1; }
mkdir -p "$OUT"

# The end-to-end tests' helpers: a private Xvfb, private XDG folders, and
# clean-up of both on exit. The screen is as large as default.jpg, so the
# picture fills it.
export QUILLMERE_BIN="$BIN"
. tests/e2e/lib.sh
TMP="$E2E_TMP"
die() { echo "make_screenshots: $*" >&2; exit 1; }
W=1600; H=900
start_xvfb "${W}x${H}"
private_home
export XDG_DATA_DIRS="$TMP/none"
mkdir -p "$(dirname "$CONFIG_FILE")"
{
    echo "[Config]"
    for i in 1 2 3 4 5 6 7 8 9 10; do echo "MIDI$i=1"; done
    echo "BG=1"; echo "Calendar=1"; echo "Delay=30"; echo "MouseSen=4"; echo "Music=0"
    echo "SoundOff=5"; echo "SetReg=2"
} >"$CONFIG_FILE"

# wait_for CMD...: polls a command for up to ten seconds.
wait_for() {
    for _ in $(seq 1 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}
# Screenshots are stored scaled down and with a palette, to keep the
# repository small; the dialog keeps its natural size so its text stays sharp.
store() { convert "$1" "${@:3}" -strip -define png:compression-level=9 "$OUT/$2"; }

# The saver, with no picture list: default.jpg, rings and the date line.
start_bg "$BIN" /s
SAVER=$BG_PID
wait_for xdotool search --onlyvisible --pid "$SAVER" || die "the saver did not appear"
# Rings take a few seconds to spread over the picture. They bend it by only
# a few pixels, which a still shows faintly: of ten frames keep the one that
# differs most from the untouched picture (the date line's rows left out).
sleep 3
convert data/default.jpg -depth 8 "$TMP/untouched.png"
best=-1
for i in $(seq 1 10); do
    import -window root "$TMP/frame.png"
    change=$(convert "$TMP/frame.png" "$TMP/untouched.png" -compose difference -composite \
        -colorspace gray -crop "${W}x$((H - 100))+0+0" -format '%[fx:round(mean*1e6)]' info:)
    if [ "$change" -gt "$best" ]; then best=$change; cp "$TMP/frame.png" "$TMP/saver.png"; fi
    sleep 0.2
done
kill "$SAVER"
store "$TMP/saver.png" saver.png -resize 960x540 -colors 256

# The dialog, with music on and a few pictures in its list (the dialog only
# lists their paths, so they need not exist).
sed -i 's/^Music=0$/Music=1/' "$CONFIG_FILE"
for name in "Harbour at dawn" "Lake in October" "Garden, summer 2025" "Snow on the ridge"; do
    printf '"%s"\r\n' "/home/robin/Pictures/$name.jpg"
done >"$DATA_DIR/List.txt"
start_bg "$BIN" /c
DIALOG=$BG_PID
wait_window "Quillmere Setup" 10 || die "the dialog did not appear"
WID=$(xdotool search --onlyvisible --name "Quillmere Setup" | head -n 1)
# Wait until it is painted: two screenshots in a row that are the same.
settle() {
    import -window "$WID" "$1"
    for _ in $(seq 1 50); do
        sleep 0.1
        import -window "$WID" "$TMP/again.png"
        [ "$(compare -metric AE "$1" "$TMP/again.png" null: 2>&1 || true)" = "0" ] && return 0
        cp "$TMP/again.png" "$1"
    done
    die "the dialog did not settle"
}
settle "$TMP/options.png"
store "$TMP/options.png" dialog-options.png -colors 256
# next_tab FROM TO TITLE: Ctrl+Tab from the page shot as FROM.png, the next
# page shot as TO.png and stored as dialog-TO.png.
next_tab() {
    xdotool windowfocus --sync "$WID" key ctrl+Tab
    for _ in $(seq 1 50); do
        import -window "$WID" "$TMP/$2.png"
        [ "$(compare -metric AE "$TMP/$1.png" "$TMP/$2.png" null: 2>&1 || true)" != "0" ] && break
        sleep 0.1
    done
    settle "$TMP/$2.png"
    cmp -s "$TMP/$1.png" "$TMP/$2.png" && die "the $3 tab did not open"
    store "$TMP/$2.png" "dialog-$2.png" -colors 256
}
next_tab options music Music
next_tab music display Display
kill "$DIALOG"
ls -l "$OUT"
