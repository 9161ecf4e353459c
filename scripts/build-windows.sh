#!/bin/bash
# Builds the native Windows screen saver on Debian: quillmere.scr (one
# self-contained file, Release) and its NSIS installer quillmere-setup.exe,
# both in build-windows/. Cross-built with mingw-w64; nothing runs here.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build="${1:-build-windows}"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_BUILD_BENCH=OFF
cmake --build "$build"
ls -l "$build/quillmere.scr" "$build/quillmere-setup.exe"
