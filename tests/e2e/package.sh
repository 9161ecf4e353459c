#!/bin/bash
# The Debian package builds from the install rules and holds the programs,
# the media and the desktop files under /usr, with a dependency on every
# library the programs load.
set -eu
: "${QUILLMERE_BUILD:?}"
OUT="$(mktemp -d /tmp/quillmere-pkg.XXXXXX)"
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$QUILLMERE_BUILD/CPackConfig.cmake" -B "$OUT" >"$OUT/cpack.log" 2>&1 \
    || fail "cpack failed: $(cat "$OUT/cpack.log")"
DEB=$(ls "$OUT"/quillmere_*.deb)

contents=$(dpkg-deb -c "$DEB" | awk '{print $6}')
for f in ./usr/bin/quillmere ./usr/libexec/xscreensaver/quillmere-xscreensaver \
         ./usr/share/Corvalinth/Quillmere/default.jpg ./usr/share/applications/quillmere-settings.desktop \
         ./usr/share/icons/hicolor/128x128/apps/quillmere.png \
         ./usr/share/xscreensaver/config/quillmere-xscreensaver.xml; do
    grep -qx -- "$f" <<<"$contents" || fail "the package lacks $f"
done
# Nothing of the build or the tests goes in.
if grep -qE 'preview_host|test_|bench' <<<"$contents"; then fail "the package holds test files"; fi

# Every shared library the programs load comes from a package it depends on.
depends=$(dpkg-deb -f "$DEB" Depends)
names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/^ *([^ (]+).*/\1/')
for exe in "$QUILLMERE_BUILD/quillmere" "$QUILLMERE_BUILD/quillmere-xscreensaver"; do
    for soname in $(readelf -d "$exe" | sed -nE 's/.*NEEDED.*\[(.*)\]/\1/p'); do
        path=$(ldconfig -p | awk -v n="$soname" '$1 == n && /x86-64|amd64/ {print $NF; exit}')
        [ -n "$path" ] || path=$(ldconfig -p | awk -v n="$soname" '$1 == n {print $NF; exit}')
        pkg=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
        [ -n "$pkg" ] || pkg=$(dpkg -S "$path" | head -n 1 | cut -d: -f1)
        grep -qxF "$pkg" <<<"$names" || fail "$soname ($pkg) is missing from Depends: $depends"
    done
done
echo "PASS"
