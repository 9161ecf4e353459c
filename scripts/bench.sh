#!/bin/sh
# Builds Quillmere in Release mode (./build-release) and runs every benchmark fully,
# five times each (extra arguments go to every benchmark).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_BUILD_TESTS=OFF
cmake --build build-release -j2
for bench in build-release/bench/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $bench"
    "$bench" --benchmark_repetitions=5 "$@"
done
