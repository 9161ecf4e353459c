#!/bin/bash
# The Debian package builds from the install rules and holds the programs,
# the media and the desktop files under /usr, with a dependency on every
# library the programs load; it carries what a distribution asks for: a
# machine-readable copyright file, a changelog of its own version, manual
# pages man can show, and desktop and AppStream files that validate.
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
         ./usr/share/applications/screensavers/quillmere.desktop \
         ./usr/share/xscreensaver/config/quillmere-xscreensaver.xml \
         ./usr/share/doc/quillmere/copyright ./usr/share/doc/quillmere/changelog.gz \
         ./usr/share/man/man1/quillmere.1.gz ./usr/share/man/man6/quillmere-xscreensaver.6.gz \
         ./usr/share/metainfo/example.corvalinth.quillmere.metainfo.xml; do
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
# FluidSynth is opened at run time, by name, when music is first wanted.
grep -qxF libfluidsynth3 <<<"$names" || fail "libfluidsynth3 is missing from Depends: $depends"
# The files as installed, for the checks below.
ROOT="$OUT/root"
dpkg-deb -x "$DEB" "$ROOT"
version=$(dpkg-deb -f "$DEB" Version)
doc="$ROOT/usr/share/doc/quillmere"

# Copyright: the machine-readable format, every paragraph's licence given.
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
grep -q '^Files: \*$' "$doc/copyright" || fail "the copyright file has no paragraph for all files"
grep -q '^License: Expat$' "$doc/copyright" && grep -q 'Permission is hereby granted' "$doc/copyright" \
    || fail "the copyright file lacks the licence text"

# Changelog: its newest entry is this very version, in Debian's format.
gzip -dc "$doc/changelog.gz" >"$OUT/changelog"
[ "$(dpkg-parsechangelog -l "$OUT/changelog" -S Version)" = "$version" ] \
    || fail "the changelog's newest entry is not version $version"
[ "$(dpkg-parsechangelog -l "$OUT/changelog" -S Source)" = quillmere ] || fail "the changelog is not for quillmere"

# Manual pages: man renders each without a warning, with its NAME line.
for page in man1/quillmere.1.gz:"quillmere - screen saver" \
            man6/quillmere-xscreensaver.6.gz:"quillmere-xscreensaver - your pictures"; do
    file="$ROOT/usr/share/man/${page%%:*}"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>"$OUT/man.err" | col -b)
    [ ! -s "$OUT/man.err" ] || fail "man warns about ${page%%:*}: $(cat "$OUT/man.err")"
    grep -qF "${page#*:}" <<<"$text" || fail "${page%%:*} has no NAME line"
    grep -q "@PROJECT_VERSION@" <<<"$text" && fail "${page%%:*} has no version"
done
# The main page covers what a user looks for.
main=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$ROOT/usr/share/man/man1/quillmere.1.gz" | col -b)
for section in SYNOPSIS MODES "KEYS WHILE THE SAVER RUNS" "ENDING THE SAVER" FILES ENVIRONMENT "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" <<<"$main" || fail "quillmere(1) has no $section section"
done
for word in List.txt XDG_DATA_DIRS DBUS_SESSION_BUS_ADDRESS QUILLMERE_STATS DISPLAY; do
    grep -q "$word" <<<"$main" || fail "quillmere(1) does not mention $word"
done
mode_page=$(MANWIDTH=200 man -l "$ROOT/usr/share/man/man6/quillmere-xscreensaver.6.gz")
grep -q "programs:" <<<"$mode_page" || fail "quillmere-xscreensaver(6) does not say how to add it to programs:"
grep -q "themes \"\['screensavers-quillmere'\]\"" <<<"$mode_page" \
    || fail "quillmere-xscreensaver(6) does not say how to choose it under MATE"

# The program reports the package's version.
[ "$("$QUILLMERE_BIN" --version | head -n 1)" = "quillmere $version" ] \
    || fail "quillmere --version does not print $version: $("$QUILLMERE_BIN" --version)"

# The menu entry and its software-centre description validate.
desktop-file-validate "$ROOT/usr/share/applications/quillmere-settings.desktop" >"$OUT/desktop.log" 2>&1 \
    || fail "desktop-file-validate: $(cat "$OUT/desktop.log")"
[ ! -s "$OUT/desktop.log" ] || fail "desktop-file-validate: $(cat "$OUT/desktop.log")"
# MATE's entry for the display mode names it by its path in the package.
# "Screensaver" is the category MATE's screen saver looks for, and Debian's
# own entries for display modes use it too; desktop-file-validate knows it
# as no main category and says so in a hint, the only remark accepted here.
MATE_ENTRY="$ROOT/usr/share/applications/screensavers/quillmere.desktop"
desktop-file-validate "$MATE_ENTRY" >"$OUT/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$OUT/desktop.log")"
hint="$MATE_ENTRY: hint: value \"Screensaver;\" for key \"Categories\" in group \"Desktop Entry\" does not contain a registered main category; application might only show up in a \"catch-all\" section of the application menu"
grep -vxF "$hint" "$OUT/desktop.log" >"$OUT/desktop.other" || true
[ ! -s "$OUT/desktop.other" ] || fail "desktop-file-validate: $(cat "$OUT/desktop.other")"
for line in 'Exec=/usr/libexec/xscreensaver/quillmere-xscreensaver --root' \
            'TryExec=/usr/libexec/xscreensaver/quillmere-xscreensaver' \
            'Categories=Screensaver;' 'OnlyShowIn=MATE;'; do
    grep -qxF "$line" "$MATE_ENTRY" || fail "MATE's entry lacks $line"
done
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/example.corvalinth.quillmere.metainfo.xml" \
    >"$OUT/appstream.log" 2>&1 || fail "appstreamcli validate: $(cat "$OUT/appstream.log")"
grep -q 'quillmere-settings.desktop' "$ROOT/usr/share/metainfo/example.corvalinth.quillmere.metainfo.xml" \
    || fail "the AppStream description does not name the menu entry"

# What a distribution's checker finds: no error and no warning.
lintian --fail-on error,warning "$DEB" >"$OUT/lintian.log" 2>&1 || fail "lintian: $(grep -v '^running with root' "$OUT/lintian.log")"
echo "PASS"
