#!/bin/sh
# Installs everything Quillmere needs to build, run and test on Debian 12.
# Idempotent and non-interactive: packages already present are left alone,
# so the README's commands can run it every time.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config git
qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libgl-dev
libfluidsynth-dev libasound2-dev timgm6mb-soundfont
libx11-dev libxext-dev libxcb-shm0-dev
fonts-liberation2 fontconfig libfontconfig-dev
python3
libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick sox xscreensaver-data-extra
desktop-file-utils libxml2-utils dpkg-dev
lintian appstream man-db groff-base gzip
clang libclang-rt-14-dev
mingw-w64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
wine wine64 nsis googletest
"
# Needed only by the tests: MATE's screen-saver daemon on a private D-Bus
# session bus, set up through gsettings, for the MATE end-to-end test.
PACKAGES="$PACKAGES mate-screensaver dbus libglib2.0-bin procps"

missing=""
for p in $PACKAGES; do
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
