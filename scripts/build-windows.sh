#!/bin/bash
# Builds the native Windows screen saver on Debian: quillmere.scr (one
# self-contained file, Release) and its NSIS installer quillmere-setup.exe,
# both in build-windows/ (or the folder given as $1; the "windows-release"
# preset). Cross-built with mingw-w64; nothing runs here.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build="${1:-build-windows}"
cmake --preset windows-release -B "$build"
cmake --build "$build"
ls -l "$build/quillmere.scr" "$build/quillmere-setup.exe"
