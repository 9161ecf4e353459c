#!/bin/bash
# Under Wine: "Add Folder" reads a large folder while the dialog goes on,
# and Escape in the middle adds nothing and leaves the dialog open; read to
# its end, the folder's pictures are added, and a picture whose name the
# ANSI code page cannot hold is skipped and named in one message.
#
# The reading runs in slices on the dialog's timer, and Windows hands a
# thread its input before its timer messages. So an Escape typed in the same
# breath as the Return that closes the chooser is read before the first slice,
# however fast the machine: the test, not the machine, decides that Escape
# lands while the folder is still being read.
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
texts() {
    wine "$QUILLMERE_BUILD/tests/win32/window_texts.exe" "$@" 2>/dev/null | tr -d '\r' || true
}
progress() { texts "Quillmere Setup" | grep -E '^(Reading|Stopped|Added|No picture)' || true; }
# Once the reading has ended, stopped or not.
progress_settled() { progress | grep -q -E '^(Stopped|Added|No picture)'; }
chooser_has_focus() { [ "$(texts --focus | tr '\n' '|')" = "Add the Pictures of a Folder|Edit|" ]; }
chooser_names_big() { texts "Add the Pictures of a Folder" | grep -q -x -F 'C:\Big'; }
# add_folder KEYS...: opens the folder chooser, names C:\Big in it, then
# types KEYS at once (Return, and what follows it).
add_folder() {
    # "Add Folder": 7290, 5010 twips on the page, the page under the tab row.
    xdotool mousemove $((X + frame + 7290 / 15 + 40)) $((Y + top + 5010 / 15 + 40)) click 1
    # Keys typed before the chooser's name box has the keyboard are lost.
    wait_until 60 chooser_has_focus || fail "the folder chooser did not open with its name box ready"
    xdotool type --delay 20 'C:\Big'
    wait_until 30 chooser_names_big || fail "the folder chooser does not show the name typed into it"
    xdotool key --delay 0 "$@"
}

add_folder Return Escape
wait_until 60 progress_settled || fail "the folder was never read: the dialog says '$(progress)'"
[ "$(progress)" = "Stopped: no picture was added." ] ||
    fail "Escape while reading did not stop it: the dialog says '$(progress)'"
kill -0 "$dialog_pid" 2>/dev/null || fail "Escape while reading the folder closed the dialog"
[ ! -e "$DATA_DIR/List.txt" ] || fail "Escape while reading left List.txt with $(wc -l <"$DATA_DIR/List.txt") lines"

add_folder Return
wait_window "^Corvalinth Quillmere Pictures$" 120 || fail "no message about the name outside the code page"
lines=$(wc -l <"$DATA_DIR/List.txt")
[ "$lines" -eq 10000 ] || fail "List.txt holds $lines entries, not 10000"
grep -q 'f00\\p00.jpg' "$DATA_DIR/List.txt" || fail "List.txt lacks C:\\Big\\f00\\p00.jpg"
xdotool key Return
sleep 1
kill "$dialog_pid" 2>/dev/null || true
echo "add folder: Escape added nothing; 10000 of 10001 pictures added, the one outside the code page told"
