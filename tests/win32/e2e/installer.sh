#!/bin/bash
# The NSIS installer under Wine: "/S" puts quillmere.scr in System32 and the
# media in the data folder and leaves the user's screen saver alone, unless
# "/ACTIVATE" (what the finish page's first box does) asks to make it
# Quillmere; the uninstall entry carries an icon, a size and the version.
# The uninstaller, also silent, removes what was installed, leaves the
# user's List.txt and settings, and takes SCRNSAVE.EXE back only while it
# still names our saver.
. "$(dirname "$0")/lib.sh"
[ -f "${QUILLMERE_SETUP:-}" ] || fail "no installer was built (makensis missing?)"
win_start none

sys="$DRIVE_C/windows/system32"
desktop='HKCU\Control Panel\Desktop'
uninstkey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvalinth Quillmere'
# reg_at KEY NAME: a value's data as reg query shows it ("" if none).
reg_at() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v n="$2" 'tolower($1) == tolower(n) { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'
}
install() { wine "$QUILLMERE_SETUP" /S "$@" >/dev/null 2>&1 || fail "the silent install $* failed"; }
# uninstall: the uninstaller copies itself away and returns before it has
# removed anything: wait for its work.
uninstall() {
    wine 'C:\Corvalinth\Quillmere\Uninstall.exe' /S >/dev/null 2>&1 || true
    wait_until 60 gone || fail "the uninstaller left installed files: $(ls "$DATA_DIR" "$sys/quillmere.scr" 2>&1)"
}
gone() {
    [ ! -e "$sys/quillmere.scr" ] && [ ! -e "$DATA_DIR/default.jpg" ] && [ ! -e "$DATA_DIR/10.mid" ] &&
        [ ! -e "$DATA_DIR/Uninstall.exe" ] && [ -z "$(reg_at "$uninstkey" DisplayName)" ]
}

# A user who had no screen saver: a plain silent install keeps it so.
wine reg add "$desktop" /v ScreenSaveActive /d 0 /f >/dev/null 2>&1
install
cmp -s "$sys/quillmere.scr" "$QUILLMERE_BIN" || fail "quillmere.scr is not in System32"
for f in default.jpg 1.mid 2.mid 3.mid 4.mid 5.mid 6.mid 7.mid 8.mid 9.mid 10.mid; do
    cmp -s "$DATA_DIR/$f" "$QUILLMERE_SOURCE/data/$f" || fail "$f is not in the data folder"
done
[ -f "$DATA_DIR/Uninstall.exe" ] || fail "no uninstaller"
[ -z "$(reg_at "$desktop" SCRNSAVE.EXE)" ] || fail "a plain /S set SCRNSAVE.EXE: $(reg_at "$desktop" SCRNSAVE.EXE)"
[ "$(reg_at "$desktop" ScreenSaveActive)" = 0 ] || fail "a plain /S changed ScreenSaveActive"

# The uninstall entry: the saver's icon, its size in KB, the version.
[ "$(reg_at "$uninstkey" DisplayIcon)" = 'C:\windows\system32\quillmere.scr,0' ] ||
    fail "DisplayIcon is '$(reg_at "$uninstkey" DisplayIcon)'"
size=$(reg_at "$uninstkey" EstimatedSize)
installed_kb=$(du -ck "$sys/quillmere.scr" "$DATA_DIR"/*.mid "$DATA_DIR/default.jpg" | tail -1 | cut -f1)
[ -n "$size" ] && [ $((size)) -ge $((installed_kb * 9 / 10)) ] && [ $((size)) -le $((installed_kb * 2)) ] ||
    fail "EstimatedSize is '$size', the installed files take ${installed_kb} KB"
version=$(sed -n 's/^project(Quillmere VERSION \([0-9.]*\).*/\1/p' "$QUILLMERE_SOURCE/CMakeLists.txt")
[ "$(reg_at "$uninstkey" DisplayVersion)" = "$version" ] || fail "DisplayVersion is not $version"

printf '"C:\\pics\\mine.jpg"\r\n' >"$DATA_DIR/List.txt"
wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v Delay /d 42 /f >/dev/null 2>&1
uninstall
[ -f "$DATA_DIR/List.txt" ] || fail "the uninstaller removed the user's List.txt"
[ "$(reg_value Delay)" = 42 ] || fail "the uninstaller removed the user's settings"

# /ACTIVATE makes Quillmere the user's screen saver; uninstalling takes it
# back (ScreenSaveActive stays as the user had it).
install /ACTIVATE
[ "$(reg_at "$desktop" SCRNSAVE.EXE)" = 'C:\windows\system32\quillmere.scr' ] ||
    fail "/ACTIVATE set SCRNSAVE.EXE to '$(reg_at "$desktop" SCRNSAVE.EXE)'"
[ "$(reg_at "$desktop" ScreenSaveActive)" = 1 ] || fail "/ACTIVATE did not set ScreenSaveActive"
uninstall
[ -z "$(reg_at "$desktop" SCRNSAVE.EXE)" ] || fail "the uninstaller left SCRNSAVE.EXE naming the removed saver"

# A saver the user chose after installing is left to them.
install /ACTIVATE
wine reg add "$desktop" /v SCRNSAVE.EXE /d 'C:\windows\system32\other.scr' /f >/dev/null 2>&1
uninstall
[ "$(reg_at "$desktop" SCRNSAVE.EXE)" = 'C:\windows\system32\other.scr' ] ||
    fail "the uninstaller changed another saver's SCRNSAVE.EXE to '$(reg_at "$desktop" SCRNSAVE.EXE)'"
echo "ok"
