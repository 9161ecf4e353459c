#!/bin/bash
# Under Wine: "Add Folder" reads a large folder while the dialog goes on,
# and Escape in the middle adds nothing and leaves the dialog open; read to
# its end, the folder's pictures are added, and a picture whose name the
# ANSI code page cannot hold is skipped and named in one message.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/lib.sh"

win_start 1024x768
tree="$DRIVE_C/Big"
convert -size 8x8 xc:red "$E2E_TMP/p.jpg"
mkdir -p "$tree/f00"
for n in $(seq -w 0 99); do ln "$E2E_TMP/p.jpg" "$tree/f00/p$n.jpg"; done
for d in $(seq -w 1 99); do cp -al "$tree/f00" "$tree/f$d"; done
# Neither Latin nor in code page 1252.
ln "$E2E_TMP/p.jpg" "$tree/f00/日本.jpg"

start_bg wine "$QUILLMERE_BIN" /c
dialog_pid=$BG_PID
wait_window "Quillmere Setup" 120 || fail "the dialog did not open"
id=$(xdotool search --onlyvisible --name "Quillmere Setup" | head -1)
eval "$(xdotool getwindowgeometry --shell "$id")"
frame=$(((WIDTH - 604) / 2)); top=$((HEIGHT - 455 - frame))
add_folder() {
    # "Add Folder": 7290, 5010 twips on the page, the page under the tab row.
    xdotool mousemove $((X + frame + 7290 / 15 + 40)) $((Y + top + 5010 / 15 + 40)) click 1
    wait_window "^Add the Pictures of a Folder$" 30 || fail "no folder chooser"
    sleep 0.5
    xdotool type --delay 20 'C:\Big'
    xdotool key Return
}

# 10,001 pictures take Wine several seconds: Escape lands while they are read.
add_folder
# The chooser gone, the keys go to the dialog (no window manager gives the
# focus back here).
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^Add the Pictures of a Folder$" >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool windowfocus "$id" 2>/dev/null || true
sleep 0.3
xdotool key Escape
sleep 3
kill -0 "$dialog_pid" 2>/dev/null || fail "Escape while reading the folder closed the dialog"
[ ! -e "$DATA_DIR/List.txt" ] || fail "Escape while reading left List.txt with $(wc -l <"$DATA_DIR/List.txt") lines"

add_folder
wait_window "^Corvalinth Quillmere Pictures$" 120 || fail "no message about the name outside the code page"
lines=$(wc -l <"$DATA_DIR/List.txt")
[ "$lines" -eq 10000 ] || fail "List.txt holds $lines entries, not 10000"
grep -q 'f00\\p00.jpg' "$DATA_DIR/List.txt" || fail "List.txt lacks C:\\Big\\f00\\p00.jpg"
xdotool key Return
sleep 1
kill "$dialog_pid" 2>/dev/null || true
echo "add folder: Escape added nothing; 10000 of 10001 pictures added, the one outside the code page told"
