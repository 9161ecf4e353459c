#!/bin/bash
# The Debian package builds from the install rules and holds the programs,
# the media and the desktop files under /usr, with the libraries it links
# as dependencies.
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

depends=$(dpkg-deb -f "$DEB" Depends)
for lib in libqt6widgets6 libfluidsynth3 libx11-6; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
echo "PASS"
