#!/bin/sh
# Installs what building and running needs, then configures and builds the
# program alone (no tests, no benchmarks; the "run" preset) into ./build, or
# into the folder given as $1.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh run
if [ $# -gt 0 ]; then
    cmake --preset run -B "$1"
    cmake --build "$1"
else
    cmake --preset run
    cmake --build build
fi
