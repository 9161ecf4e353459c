#!/bin/bash
# Measures "Add Folder" in the real dialog under Xvfb: a tree of three levels
# holding 2,000 pictures (names in mixed case), hidden files and folders, a
# file that is no picture and a link leading back to the tree's top. Times
# from the chooser's Enter to List.txt holding every picture, checks that
# List.txt then holds exactly the expected bytes (path order without regard
# to case, nothing hidden, nothing twice), and sets the time beside the
# baseline of this run: `find -L | sort`, the system's own walk of the tree.
#
# usage: bench/add_folder.sh [BUILD_DIR]          the Linux build (default build)
#        bench/add_folder.sh --wine [BUILD_DIR]   quillmere.scr under Wine (default build-win)
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
wine_run=0
if [ "${1:-}" = --wine ]; then wine_run=1; shift; fi
build="$(cd "${1:-$here/$([ $wine_run = 1 ] && echo build-win || echo build)}" && pwd)"
if [ $wine_run = 1 ]; then
    export QUILLMERE_BIN="$build/quillmere.scr" QUILLMERE_WINE_DIR="$build/wine"
else
    export QUILLMERE_BIN="$build/quillmere"
fi
. "$here/tests/e2e/lib.sh"
start_xvfb 1024x768

if [ $wine_run = 1 ]; then
    . "$here/tests/win32/wine-lib.sh"
    wine_fresh_prefix "$E2E_TMP/prefix"
    wine_server_up
    trap 'wine_server_down; e2e_cleanup' EXIT
    tree="$WINEPREFIX/drive_c/Tree"
    list="$WINEPREFIX/drive_c/Corvalinth/Quillmere/List.txt"
    shown='C:\Tree'
    sep='\'
    title="Quillmere Setup"
else
    private_home
    tree="$E2E_TMP/Tree"
    list="$DATA_DIR/List.txt"
    shown="$tree"
    sep=/
    title="^Quillmere Setup$"
fi

# 10 top folders x 10 subfolders x 20 pictures; every other name in capitals,
# so that a sort by bytes would put them in another order.
convert -size 16x12 xc:red "$E2E_TMP/p.jpg"
expected="$E2E_TMP/expected.txt"
: >"$expected"
for a in $(seq 0 9); do
    top=$(printf '%s%02d' "$([ $((a % 2)) = 0 ] && echo d || echo D)" "$a")
    for b in $(seq 0 9); do
        sub=$(printf '%s%02d' "$([ $((b % 2)) = 0 ] && echo S || echo s)" "$b")
        mkdir -p "$tree/$top/$sub"
        for c in $(seq 0 19); do
            name=$(printf '%s%02d.%s' "$([ $((c % 2)) = 0 ] && echo p || echo P)" "$c" \
                "$([ $((c % 2)) = 0 ] && echo jpg || echo JPG)")
            ln "$E2E_TMP/p.jpg" "$tree/$top/$sub/$name"
            printf '"%s%s%s%s%s%s%s"\r\n' "$shown" "$sep" "$top" "$sep" "$sub" "$sep" "$name" >>"$expected"
        done
        ln "$E2E_TMP/p.jpg" "$tree/$top/$sub/.hidden.jpg"
    done
    mkdir -p "$tree/$top/.thumbs"
    ln "$E2E_TMP/p.jpg" "$tree/$top/.thumbs/t.jpg"
    echo notes >"$tree/$top/notes.txt"
done
ln -s "$tree" "$tree/D05/s03/loop"

# The baseline: the system lists the tree and sorts it.
t0=$(date +%s%N)
find -L "$tree" -name '*.[jJ][pP][gG]' 2>/dev/null | sort -f >/dev/null
base_ms=$((($(date +%s%N) - t0) / 1000000))

if [ $wine_run = 1 ]; then start_bg wine "$QUILLMERE_BIN" /c; else start_bg "$QUILLMERE_BIN" /c; fi
wait_window "$title" 120 || fail "the dialog did not open"
id=$(xdotool search --onlyvisible --name "$title" | head -1)
eval "$(xdotool getwindowgeometry --shell "$id")"
frame=$(((WIDTH - 604) / 2)); top=$((HEIGHT - 455 - frame))
sleep 1
# "Add Folder": 7290, 5010 twips on the page, the page under the tab row.
xdotool mousemove $((X + frame + 7290 / 15 + 40)) $((Y + top + 5010 / 15 + 40)) click 1
wait_window "^Add the Pictures of a Folder$" 30 || fail "no folder chooser"
sleep 0.5
xdotool type --delay 10 "$shown"
t0=$(date +%s%N)
xdotool key Return
lines() { if [ -f "$list" ]; then wc -l <"$list"; else echo 0; fi; }
while [ "$(lines)" -lt 2000 ]; do
    [ $((($(date +%s%N) - t0) / 1000000000)) -lt 60 ] || fail "List.txt did not fill within 60 s"
    sleep 0.02
done
add_ms=$((($(date +%s%N) - t0) / 1000000))
sleep 0.5
cmp -s "$list" "$expected" || fail "List.txt differs from the expected 2,000 entries: $(diff <(tr -d '\r' <"$list") \
    <(tr -d '\r' <"$expected") | head -5)"
echo "add folder ($([ $wine_run = 1 ] && echo wine || echo linux)): 2000 pictures in ${add_ms} ms;" \
    "baseline find -L | sort ${base_ms} ms; ratio $(awk -v a="$add_ms" -v b="$base_ms" 'BEGIN { printf "%.1f", a / (b ? b : 1) }');" \
    "List.txt exact ($(wc -c <"$list") bytes)"
