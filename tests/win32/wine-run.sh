#!/bin/bash
# Runs one Windows test program under Wine: ctest's emulator for the Windows
# build. The build's unit tests share one prefix, fresh for each build folder
# setup (the test script removes the Wine folder first) and kept warm.
set -eu
. "$(dirname "$0")/wine-lib.sh"
export QUILLMERE_WINE_DIR
mkdir -p "$QUILLMERE_WINE_DIR"
prefix="$QUILLMERE_WINE_DIR/unit"
(
    flock 9
    if [ ! -f "$prefix/.ready" ]; then
        wine_fresh_prefix "$prefix"
        touch "$prefix/.ready"
    fi
) 9>"$QUILLMERE_WINE_DIR/unit.lock"
export WINEPREFIX="$prefix"
# No display is needed by the unit tests; a window they make goes nowhere.
export DISPLAY=
wine_server_up
exec wine "$@"
