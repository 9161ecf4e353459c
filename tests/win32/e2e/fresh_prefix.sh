#!/bin/bash
# Every test's fresh prefix shares the template's files through hard links:
# starting Wine in one, and running a program there, writes none of them. A
# write lands in every other prefix at once, where a program starting
# meanwhile reads a DLL half written and dies.
. "$(dirname "$0")/lib.sh"
wine_template
touch "$E2E_TMP/before"
win_start none
wine reg query 'HKCU\Software\Wine' >/dev/null 2>&1 || fail "a program did not run in a fresh prefix"
written=$(find "$QUILLMERE_WINE_DIR/template/drive_c" -type f -newer "$E2E_TMP/before" | head -5)
[ -z "$written" ] || fail "a fresh prefix's start wrote into files every prefix shares: $written"
echo "ok"
