#!/bin/sh
# Configures and builds Quillmere into ./build (or $1) after installing what it needs.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD="${1:-build}"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD"
