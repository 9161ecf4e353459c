#!/bin/sh
# Builds the libFuzzer targets with clang (the "fuzz" preset) and runs each for a bounded time
# (FUZZ_SECONDS, default 20) over a copy of its seed corpus. Exits non-zero on
# the first crash; the crashing input is left in build-fuzz/.
# The mutations start from FUZZ_SEED (default 1): every machine tries the
# same inputs in the same order (a faster one gets further along them), so a
# failure seen once is seen again. FUZZ_SEED=0 lets libFuzzer pick a seed,
# for longer runs that look elsewhere.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH="${FUZZ_SECONDS:-20}"
SEED="${FUZZ_SEED:-1}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
# The decoders' libraries keep or lose blocks of their own; ours are reported.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
for target in build-fuzz/tests/fuzz/fuzz_*; do
    name=$(basename "$target" | sed 's/^fuzz_//')
    work="build-fuzz/corpus-$name"
    rm -rf "$work"; mkdir -p "$work"
    cp tests/fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
    # A picture may have up to 536,870,911 pixels, which the saver reads:
    # 2 GiB of pixels, and the decoder's planes beside them. That is above
    # libFuzzer's own 2 GB, so a small file that claims such a size is no
    # finding for the picture decoders; more than this is.
    limits=""
    case "$name" in
        photo_decode) limits="-rss_limit_mb=6144 -malloc_limit_mb=3072" ;;
    esac
    echo "fuzzing $name for ${SECONDS_EACH}s"
    # shellcheck disable=SC2086
    (cd build-fuzz && "../$target" -max_total_time="$SECONDS_EACH" -seed="$SEED" -max_len=4096 -print_final_stats=1 $limits \
        "corpus-$name" 2>"fuzz-$name.log") || { tail -40 "build-fuzz/fuzz-$name.log"; exit 1; }
    grep -E 'stat::number_of_executed_units|stat::peak_rss' "build-fuzz/fuzz-$name.log" | sed "s/^/  $name /"
done
echo "fuzzing: no crash"
