#!/bin/bash
# cmake --install into a temporary prefix puts every file in its standard
# place, and the installed programs run from there and find their media
# beside themselves (no $XDG_DATA_DIRS entry leads to them).
. "$(dirname "$0")/lib.sh"

PREFIX="$E2E_TMP/prefix"
cmake --install "$QUILLMERE_BUILD" --prefix "$PREFIX" >"$E2E_TMP/install.log" 2>&1 \
    || fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"

for f in bin/quillmere libexec/xscreensaver/quillmere-xscreensaver; do
    [ -x "$PREFIX/$f" ] || fail "$f is not installed as a program"
done
for f in share/Corvalinth/Quillmere/default.jpg share/applications/quillmere-settings.desktop \
         share/icons/hicolor/48x48/apps/quillmere.png share/icons/hicolor/256x256/apps/quillmere.png \
         share/xscreensaver/config/quillmere-xscreensaver.xml; do
    [ -s "$PREFIX/$f" ] || fail "$f is not installed"
done

DESKTOP="$PREFIX/share/applications/quillmere-settings.desktop"
desktop-file-validate "$DESKTOP" || fail "the desktop entry is not valid"
grep -qx 'Name=Quillmere Settings' "$DESKTOP" || fail "the desktop entry is not named Quillmere Settings"
grep -qx 'Exec=quillmere /c' "$DESKTOP" || fail "the desktop entry does not open the settings"
# MATE's entry names the display mode by its path under this very prefix.
MATE_ENTRY="$PREFIX/share/applications/screensavers/quillmere.desktop"
grep -qxF "Exec=$PREFIX/libexec/xscreensaver/quillmere-xscreensaver --root" "$MATE_ENTRY" \
    || fail "MATE's entry does not run the installed display mode: $(grep Exec "$MATE_ENTRY" 2>&1)"
XML="$PREFIX/share/xscreensaver/config/quillmere-xscreensaver.xml"
xmllint --noout "$XML" || fail "the XScreenSaver description is not well-formed"
[ "$(xmllint --xpath 'string(/screensaver/@name)' "$XML")" = "quillmere-xscreensaver" ] \
    || fail "the XScreenSaver description does not name the installed program"

# --- The installed programs show the installed default picture.
start_xvfb 640x480
private_home
export XDG_DATA_DIRS="$E2E_TMP/nowhere"
PICTURE="$PREFIX/share/Corvalinth/Quillmere/default.jpg"
read -r PW PH < <(identify -format '%w %h\n' "$PICTURE")

# mean_of FILE GEOMETRY: the mean colour of that part, as "r g b" in 0..255.
mean_of() {
    convert "$1" -crop "$2" +repage -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]' info:
}
# expect_picture_at SCREEN_X SCREEN_Y AREA_W AREA_H: a 100 x 80 patch in the
# middle of that screen area looks like the middle of the picture (drops may
# bend it; the mean hardly moves), whatever the background colour.
expect_picture_at() {
    want=$(mean_of "$PICTURE" "100x80+$((PW / 2 - 50))+$((PH / 2 - 40))")
    for _ in $(seq 1 50); do
        shot "$E2E_TMP/inst.png"
        got=$(mean_of "$E2E_TMP/inst.png" "100x80+$(($1 + $3 / 2 - 50))+$(($2 + $4 / 2 - 40))")
        read -r r1 g1 b1 <<<"$got"
        read -r r2 g2 b2 <<<"$want"
        ok=1
        for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do [ "${d#-}" -le 12 ] || ok=0; done
        [ "$ok" = 1 ] && return 0
        sleep 0.1
    done
    alive="it has ended"; kill -0 "$BG_PID" 2>/dev/null && alive="it still runs"
    fail "the screen shows $got where the installed picture has $want ($alive; it said: $(cat "$E2E_TMP"/bg.*.log 2>/dev/null))"
}

start_bg "$PREFIX/bin/quillmere" /s
expect_picture_at 0 0 640 480
kill "$BG_PID"
wait_exit "$BG_PID" 2 || true

start_bg "$PREFIX/libexec/xscreensaver/quillmere-xscreensaver" --root
expect_picture_at 0 0 640 480
kill "$BG_PID"
echo "PASS"
