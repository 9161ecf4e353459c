#!/bin/sh
# Installs the Debian 12 packages Quillmere needs. Idempotent and
# non-interactive: packages already present are left alone, so the README's
# commands can run it every time.
#   install-deps.sh run    only what building and running the saver needs
#   install-deps.sh [test] that and everything the tests, the benchmarks, the
#                          Windows build and the packaging need (the default)
set -eu

# Building and running the program: compiler and build tools, Qt, FluidSynth
# and a SoundFont, X11, Wayland with KDE's protocol descriptions (and Qt's
# platform interface, for the surfaces of its Wayland windows), fonts, and
# a private X server for a machine without a display.
RUN_PACKAGES="
build-essential cmake ninja-build pkg-config
qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
libheif-dev libjxl-dev liblcms2-dev
libfluidsynth-dev libasound2-dev timgm6mb-soundfont
libx11-dev libxext-dev libxcb-shm0-dev libxss-dev
qt6-wayland libwayland-dev wayland-protocols plasma-wayland-protocols
fonts-liberation2 fontconfig libfontconfig-dev
xvfb xauth
"

# Everything else the tests, benchmarks, fuzzing, the Windows build and the
# packaging need.
PACKAGES="
git python3
libgtest-dev libgmock-dev libbenchmark-dev
xdotool x11-utils x11-xserver-utils imagemagick sox xscreensaver-data-extra
libjxl-tools colord-data
desktop-file-utils libxml2-utils dpkg-dev
lintian appstream man-db groff-base gzip
clang libclang-rt-14-dev
mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
wine wine64 nsis googletest
"
# Needed only by the tests: MATE's screen-saver daemon on a private D-Bus
# session bus, set up through gsettings, for the MATE end-to-end test.
PACKAGES="$PACKAGES mate-screensaver dbus libglib2.0-bin procps"
# XScreenSaver's daemon, which the idle watcher must leave in charge.
PACKAGES="$PACKAGES xscreensaver"
# Needed only by the tests: real Wayland compositors run headless (sway with
# its screenshot and key tools, KWin, mutter), and the list of a
# compositor's globals. KDE's protocol descriptions (KWin's test input, and
# its outputs' power for the saver itself) are among the packages above.
PACKAGES="$PACKAGES sway grim wtype kwin-wayland mutter wayland-utils"

case "${1:-test}" in
    run) wanted="$RUN_PACKAGES" ;;
    test | all) wanted="$RUN_PACKAGES $PACKAGES" ;;
    *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=""
for p in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    # shellcheck disable=SC2086
    $SUDO apt-get install -y -q --no-install-recommends $missing
fi
