#!/bin/bash
# Builds Quillmere with its tests and runs the whole suite four ways, each a
# preset of CMakePresets.json: the normal build (linux), the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer (asan), the Windows
# build's suite under Wine (windows), and a bounded libFuzzer run (fuzz).
# Needs no display or sound device: the end-to-end tests start their own Xvfb.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

passed=0
failed=0
summary() {
    # ctest's closing line: "NN% tests passed, F tests failed out of T"
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of' "$1" | tail -1)
    t=$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')
    f=$(echo "$line" | sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/')
    passed=$((passed + t - f))
    failed=$((failed + f))
}

# run_suite PRESET BUILD_DIR: configure, build and test with one preset
# (warnings are errors in every preset, so a warning cannot slip into the tree).
run_suite() {
    preset="$1"; build="$2"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    log="$build/ctest.log"
    set +e
    ctest --preset "$preset" 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
    set -e
    summary "$log"
    return "$rc"
}

status=0
run_suite linux build || status=1

# The asan test preset carries the sanitizers' settings and the leak
# suppressions (Qt and fontconfig keep caches for the life of the process).
run_suite asan build-asan || status=1

# The Windows build, cross-built with mingw-w64; its tests (the core's, the
# Win32 frontend's and end-to-end runs of quillmere.scr and the installer)
# run under Wine, each user from a fresh copy of a prefix made for this run.
rm -rf build-win/wine
run_suite windows build-win || status=1

if FUZZ_SECONDS="${FUZZ_SECONDS:-30}" ./scripts/fuzz.sh; then
    passed=$((passed + 1))
else
    failed=$((failed + 1)); status=1
fi

echo
echo "$passed passed, $failed failed"
exit "$status"
