#!/bin/sh
# Builds Quillmere in Release mode (./build-release, the "release" preset) and
# runs every benchmark fully, five times each (extra arguments go to every
# benchmark).
set -eu
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release
for bench in build-release/bench/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $bench"
    "$bench" --benchmark_repetitions=5 "$@"
done
