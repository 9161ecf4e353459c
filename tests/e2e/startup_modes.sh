#!/bin/bash
# Mode keys outside the table, the password mode and a lone slash end at once
# without showing a window; --help and --version print and end.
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
# Without any display they end cleanly too, which shows that they never tried
# to open a window: a mode that does (here "/c") fails without a display.
unset DISPLAY QT_QPA_PLATFORM
for args in "/x" "/a" $'\t/s'; do
    timeout 5 "$QUILLMERE_BIN" "$args" >"$E2E_TMP/nodisplay.log" 2>&1 \
        || fail "'$args' failed without a display: $(cat "$E2E_TMP/nodisplay.log")"
done
# A mode that needs the display says so and ends with status 1, not with
# the abort (and core dump) a toolkit gives when it cannot connect.
for args in "/c" "/s"; do
    set +e; timeout 5 "$QUILLMERE_BIN" "$args" >"$E2E_TMP/nodisplay.log" 2>&1; rc=$?; set -e
    [ "$rc" = 1 ] || fail "'$args' without a display ended with status $rc: $(cat "$E2E_TMP/nodisplay.log")"
    grep -q 'cannot open the X display' "$E2E_TMP/nodisplay.log" \
        || fail "'$args' without a display did not say why: $(cat "$E2E_TMP/nodisplay.log")"
done
# --help and --version answer on standard output with status 0 and need no
# display.
for args in "--help:Usage: quillmere" "--version:quillmere "; do
    out=$(timeout 5 "$QUILLMERE_BIN" "${args%%:*}") || fail "'${args%%:*}' ended with status $?"
    [[ "$out" == "${args#*:}"* ]] || fail "'${args%%:*}' printed: $out"
done
echo "startup modes: ok"
