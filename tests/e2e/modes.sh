#!/bin/bash
# Command lines that show no window end at once: "/a" (there is no system
# password dialog to hand over to) and every key outside the mode table. With
# no X display at all they still end cleanly, which shows that they never
# tried to open a window (Qt would abort without a display).
. "$(dirname "$0")/lib.sh"
start_xvfb 640x480
private_home

TAB=$'\t'
# One argument each; the tab case is not trimmed, so its key is "\t/".
cases=("/a" "/A" "/a 99" "/x" "s" "-s" "/" "${TAB}/s" "/ s")

run_case() {
    "$QUILLMERE_BIN" "$1" >"$E2E_TMP/mode.log" 2>&1 &
    pid=$!
    E2E_PIDS="$E2E_PIDS $pid"
    wait_exit "$pid" 2 || fail "'$1' did not end at once"
    wait "$pid" || fail "'$1' ended with an error: $(cat "$E2E_TMP/mode.log")"
}

for c in "${cases[@]}"; do run_case "$c"; done

# The same without any display.
unset DISPLAY
for c in "${cases[@]}"; do run_case "$c"; done
# That means something only because a mode that opens a window fails here.
if "$QUILLMERE_BIN" /c >"$E2E_TMP/mode.log" 2>&1; then fail "/c ran without a display"; fi
echo "PASS"
