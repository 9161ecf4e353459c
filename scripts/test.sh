#!/bin/bash
# Builds Quillmere with its tests and runs the whole suite four ways, each a
# preset of CMakePresets.json: the normal build (linux), the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer (asan), the Windows
# build's suite under Wine (windows), and a bounded libFuzzer run (fuzz).
# Needs no display or sound device: the end-to-end tests start their own Xvfb.
# Ends with the time each step took, so a slow machine shows where it went.
set -eu
cd "$(dirname "$0")/.."

times=""
# timed NAME CMD...: runs the command and notes how long it took.
timed() {
    local name="$1" start=$SECONDS rc=0
    shift
    "$@" || rc=$?
    times="$times$(printf '  %-16s %5d s' "$name" $((SECONDS - start)))"$'\n'
    return "$rc"
}

timed install ./scripts/install-deps.sh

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

# run_tests PRESET BUILD_DIR: runs one preset's tests and counts them.
run_tests() {
    log="$2/ctest.log"
    set +e
    ctest --preset "$1" 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
    set -e
    summary "$log"
    return "$rc"
}

# run_suite PRESET BUILD_DIR: configure, build and test with one preset
# (warnings are errors in every preset, so a warning cannot slip into the tree).
run_suite() {
    timed "$1 build" sh -c "cmake --preset '$1' && cmake --build --preset '$1'" || return 1
    timed "$1 tests" run_tests "$1" "$2"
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

if timed fuzz env FUZZ_SECONDS="${FUZZ_SECONDS:-30}" ./scripts/fuzz.sh; then
    passed=$((passed + 1))
else
    failed=$((failed + 1)); status=1
fi

echo
echo "Time taken:"
printf '%s' "$times"
echo
echo "$passed passed, $failed failed"
exit "$status"
