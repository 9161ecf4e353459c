#!/bin/bash
# Mode keys outside the table, the password mode and a lone slash end at once
# without showing a window.
. "$(dirname "$0")/lib.sh"
start_xvfb 640x480
private_home

for args in "/x" "s" "-s" "/" "/a" "/a 99" $'\t/s'; do
    start=$(date +%s%N)
    timeout 5 "$QUILLMERE_BIN" "$args" || fail "'$args' did not end by itself (rc $?)"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$ms" -lt 2000 ] || fail "'$args' took ${ms} ms to end"
    if xdotool search --onlyvisible --name "." >/dev/null 2>&1; then
        fail "'$args' left a window behind"
    fi
done
# None of them may have touched the settings or the data folder.
[ ! -e "$CONFIG_FILE" ] || fail "settings were written"
[ -z "$(ls -A "$DATA_DIR")" ] || fail "the data folder was written"
echo "startup modes: ok"
