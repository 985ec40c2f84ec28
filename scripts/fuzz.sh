#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a short, bounded time:
# the scores loader from the seeds in tests/fuzz/corpus, the sound effects' loader from the
# game's own six effects. Fails on any crash, hang, leak, undefined behaviour or oversized
# allocation. ZORVIK_FUZZ_SECONDS sets the time of each (default 30 and 20).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${ZORVIK_FUZZ_SECONDS:-30}
effect_seconds=${ZORVIK_FUZZ_SECONDS:-20}

"$root/scripts/install-deps.sh" debian-packages.txt debian-packages-test.txt

# The "fuzz" preset (CMakePresets.json): clang, the sanitizers and the fuzzer's coverage, in
# build/fuzz. A build directory made from another source (tests/fuzz alone, as it once was)
# is configured afresh; the inputs found so far stay.
cd "$root"
build="$root/build/fuzz"
if [[ -f "$build/CMakeCache.txt" ]] &&
    ! grep -qsx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null

# A small quarantine keeps AddressSanitizer's own memory low enough for the RSS limit to mean
# growth.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# run NAME TARGET SECONDS MAX_LEN MALLOC_MB SEEDS...: new inputs go to build/fuzz/NAME-corpus;
# the seeds are only read.
run() {
    local name=$1 target=$2 time=$3 max_len=$4 malloc_mb=$5
    shift 5
    local corpus="$build/$name-corpus" log="$build/$name.log"
    mkdir -p "$corpus" "$build/artifacts"
    if ! "$build/tests/fuzz/$target" \
        -max_total_time="$time" -max_len="$max_len" -timeout=5 \
        -rss_limit_mb=256 -malloc_limit_mb="$malloc_mb" \
        -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 \
        "$corpus" "$@" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz: the $name loader failed; the input is in $build/artifacts/" >&2
        exit 1
    fi
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $name loader, ${runs:-?} inputs in ${time} s, nothing found"
}

# Older builds kept the scores corpus under this name.
if [[ -d "$build/corpus" && ! -e "$build/scores-corpus" ]]; then
    mv "$build/corpus" "$build/scores-corpus"
fi

# Inputs stay under 4 KiB, so any allocation of 16 MiB is one the file did not pay for.
run scores scores_load_fuzz "$seconds" 4096 16 "$root/tests/fuzz/corpus"

# The largest effect is under 100 kB; an input pays for at most a few copies of itself.
run effect effect_load_fuzz "$effect_seconds" 100000 16 "$build/stage/audio"
