#!/usr/bin/env bash
# Builds the scores loader's libFuzzer target with clang in build/fuzz and runs it for a short,
# bounded time from the seeds in tests/fuzz/corpus. Fails on any crash, hang, leak, undefined
# behaviour or oversized allocation. ZORVIK_FUZZ_SECONDS sets the time (default 30).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${ZORVIK_FUZZ_SECONDS:-30}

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

# New inputs go to build/fuzz/corpus; the committed seeds are only read.
mkdir -p "$build/corpus" "$build/artifacts"
log="$build/fuzz.log"
# Inputs stay under 4 KiB, so any allocation of 16 MiB is one the file did not pay for. A small
# quarantine keeps AddressSanitizer's own memory low enough for the RSS limit to mean growth.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
if ! "$build/tests/fuzz/scores_load_fuzz" \
    -max_total_time="$seconds" -max_len=4096 -timeout=5 \
    -rss_limit_mb=256 -malloc_limit_mb=16 \
    -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
    "$build/corpus" "$root/tests/fuzz/corpus" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: the scores loader failed; the input is in $build/artifacts/" >&2
    exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "fuzz: scores loader, ${runs:-?} inputs in ${seconds} s, nothing found"
