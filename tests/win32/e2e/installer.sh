#!/bin/bash
# The NSIS installer under Wine: "/S" puts quillmere.scr in System32 and the
# media in the data folder; the uninstaller, also silent, removes them and
# leaves the user's List.txt and settings.
. "$(dirname "$0")/lib.sh"
[ -f "${QUILLMERE_SETUP:-}" ] || fail "no installer was built (makensis missing?)"
win_start none

wine "$QUILLMERE_SETUP" /S >/dev/null 2>&1 || fail "the silent install failed"
sys="$DRIVE_C/windows/system32"
cmp -s "$sys/quillmere.scr" "$QUILLMERE_BIN" || fail "quillmere.scr is not in System32"
for f in default.jpg 1.mid 2.mid 3.mid 4.mid 5.mid 6.mid 7.mid 8.mid 9.mid 10.mid; do
    cmp -s "$DATA_DIR/$f" "$QUILLMERE_SOURCE/data/$f" || fail "$f is not in the data folder"
done
[ -f "$DATA_DIR/Uninstall.exe" ] || fail "no uninstaller"

printf '"C:\\pics\\mine.jpg"\r\n' >"$DATA_DIR/List.txt"
wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v Delay /d 42 /f >/dev/null 2>&1

# The uninstaller copies itself away and returns before it has removed
# anything: wait for its work.
wine 'C:\Corvalinth\Quillmere\Uninstall.exe' /S >/dev/null 2>&1 || true
gone() {
    [ ! -e "$sys/quillmere.scr" ] && [ ! -e "$DATA_DIR/default.jpg" ] && [ ! -e "$DATA_DIR/10.mid" ] &&
        [ ! -e "$DATA_DIR/Uninstall.exe" ]
}
wait_until 60 gone || fail "the uninstaller left installed files: $(ls "$DATA_DIR" "$sys/quillmere.scr" 2>&1)"
[ -f "$DATA_DIR/List.txt" ] || fail "the uninstaller removed the user's List.txt"
[ "$(reg_value Delay)" = 42 ] || fail "the uninstaller removed the user's settings"
echo "ok"
