#!/bin/bash
# The dialog's "Start the saver after N minutes without input" on the Display
# tab, for a program whose path has blanks: the IdleMinutes key, the
# autostart entry and the session's watcher follow the check box and the
# minutes; the entry starts the watcher as a desktop's launcher reads it; an
# entry the user has edited is left alone until the dialog turns it on again.
. "$(dirname "$0")/lib.sh"
start_xvfb 1024x768
private_home
PROGRAM="$E2E_TMP/My Programs/quillmere"
mkdir -p "$(dirname "$PROGRAM")"
cp "$QUILLMERE_BIN" "$PROGRAM"
ENTRY="$XDG_CONFIG_HOME/autostart/quillmere-idle.desktop"
# A picture in the list, so closing the dialog asks nothing.
convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
printf '"%s"\r\n' "$E2E_TMP/red.png" >"$DATA_DIR/List.txt"

key_is() { grep -qx "IdleMinutes=$1" "$CONFIG_FILE" 2>/dev/null; }
watchers() { pgrep -f -- "^$PROGRAM --idle\$" || true; }
# wait_for WHAT CMD...: until CMD succeeds, 10 s at most.
wait_for() {
    local what="$1"
    shift
    for _ in $(seq 1 200); do
        "$@" && return 0
        sleep 0.05
    done
    fail "$what"
}
one_watcher() { [ "$(watchers | wc -l)" -eq 1 ]; }
no_watcher() { [ -z "$(watchers)" ]; }
open_display_tab() {
    "$PROGRAM" /c >"$E2E_TMP/dialog.log" 2>&1 &
    DIALOG=$!
    E2E_PIDS="$E2E_PIDS $DIALOG"
    xdotool search --sync --onlyvisible --pid "$DIALOG" >/dev/null
    xdotool key ctrl+Tab ctrl+Tab # Options, Music, Display
}
close_dialog() {
    xdotool key Escape
    wait_exit "$DIALOG" 10 || fail "the dialog did not close"
}

# On: the key, the entry and the watcher, with the minutes shown.
open_display_tab
xdotool key alt+t
wait_for "IdleMinutes was not written: $(cat "$CONFIG_FILE")" key_is 10
wait_for "no autostart entry" test -s "$ENTRY"
grep -qxF "Exec=\"$PROGRAM\" --idle" "$ENTRY" || fail "the entry does not run the program: $(cat "$ENTRY")"
desktop-file-validate "$ENTRY" || fail "the autostart entry is not a valid desktop entry"
wait_for "the dialog started no watcher" one_watcher
first=$(watchers)

# Other minutes: written at once, and the watcher follows them.
xdotool key Tab Down
wait_for "the minutes chosen were not written: $(grep -i idle "$CONFIG_FILE")" key_is 15
wait_for "the watcher was not started again" sh -c "[ \"\$(pgrep -f -- '^$PROGRAM --idle\$')\" != '$first' ]"
wait_for "not one watcher after the minutes changed: $(watchers)" one_watcher
close_dialog
one_watcher || fail "the watcher ended with the dialog"

# The entry as a desktop's launcher reads it starts the watcher, blanks and all.
kill "$(watchers)"
wait_for "the watcher did not stop" no_watcher
gio launch "$ENTRY" || fail "the launcher refused the entry"
wait_for "the entry started no watcher" one_watcher

# The user edits the entry: opening the dialog leaves it alone.
echo "X-Edited=true" >>"$ENTRY"
open_display_tab
close_dialog
grep -qx "X-Edited=true" "$ENTRY" || fail "opening the dialog replaced the user's entry"

# Off: the key goes to 0, the entry and the watcher go.
open_display_tab
xdotool key alt+t
wait_for "IdleMinutes was not turned off" key_is 0
wait_for "the entry was not removed" test ! -e "$ENTRY"
wait_for "the watcher was not stopped" no_watcher

# On again: the dialog's own entry replaces what was there.
echo "[Desktop Entry]" >"$ENTRY"
xdotool key alt+t
wait_for "the entry was not written again" grep -qxF "Exec=\"$PROGRAM\" --idle" "$ENTRY"
wait_for "no watcher when turned on again" one_watcher
xdotool key alt+t
wait_for "the watcher was not stopped at the end" no_watcher
close_dialog
echo "PASS"
