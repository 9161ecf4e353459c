#!/bin/bash
# The idle watcher under KWin ("quillmere --idle 2"): the saver starts
# through ext-idle-notify-v1 after its time, only one at a time, and again
# only after the next idle time once a key has ended it.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/../e2e/helpers/idle.sh"
private_home
start_kwin 800x600
idle_own_descendants

# saver_has_keys: the saver's window is KWin's active one, so that a key
# typed now reaches it.
saver_has_keys() { kwin_windows | grep -q ' active=true .* layer=overlay '; }
# x (KEY_X) ends the saver once its window has the keyboard.
end_by_x() {
    wait_until 20 saver_has_keys || fail "the saver's window never became KWin's active one: $(kwin_windows)"
    kwin_input key 45
}

# KWin's idle time runs from its last input, its own start at first: a
# Shift (KEY_LEFTSHIFT) starts it again.
IDLE_INPUT="kwin_input key 42"
idle_starts_after_its_time
grep -q "as ext-idle-notify-v1 tells" "$E2E_TMP/watcher.log" || fail "the watcher does not use ext-idle-notify-v1: $(cat "$E2E_TMP/watcher.log")"
idle_one_saver_at_a_time
idle_end_saver "first" end_by_x
idle_next_after_its_time
idle_end_saver "second" end_by_x
echo "PASS"
