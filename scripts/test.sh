#!/usr/bin/env bash
# Builds Zorvik and runs every test. Installs missing Debian packages first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh"

build="$root/build/test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

# Widget tests use Qt's offscreen platform; OpenGL and whole-program tests need the X server.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" --output-on-failure -j "$jobs"

"$root/scripts/fuzz.sh"

# The same suite built with AddressSanitizer, LeakSanitizer and UBSan.
asan="$root/build/asan"
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=ON \
    -DZORVIK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_init_order=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$asan" --output-on-failure -j "$jobs"

