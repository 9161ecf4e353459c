#!/bin/sh
# Builds Quillmere with its tests and runs the whole suite with ctest.
# Needs no display or sound device: end-to-end tests start their own Xvfb.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_BUILD_TESTS=ON
cmake --build build
cd build
ctest --output-on-failure -j2 --timeout 600
