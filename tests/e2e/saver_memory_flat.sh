#!/bin/bash
# Two hundred picture changes with the space key: the saver's resident memory
# after them stays within 4 MB of what it was after the first fifty (the long
# run with a thousand changes is bench/saver_memory.sh).
set -eu
: "${QUILLMERE_BIN:?}" "${QUILLMERE_SOURCE:?}" "${QUILLMERE_BUILD:?}"
# Under AddressSanitizer freed blocks wait in a quarantine that would read
# as growth; keep it empty here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
bash "$QUILLMERE_SOURCE/bench/saver_memory.sh" "$QUILLMERE_BUILD" 200 4096
