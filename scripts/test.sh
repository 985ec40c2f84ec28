#!/usr/bin/env bash
# Builds Zorvik and runs every test. Installs missing Debian packages first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/install-deps.sh" debian-packages.txt debian-packages-test.txt

# The builds are the presets of CMakePresets.json, in build/test and build/asan. Configuring
# again takes a second; the builds redo only what changed.
cd "$root"
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"

# Widget tests use Qt's offscreen platform; OpenGL and whole-program tests need the X server.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset test -j "$jobs"

"$root/scripts/fuzz.sh"

# The same suite built with AddressSanitizer, LeakSanitizer and UBSan.
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
# Dynamic TLS is left to LeakSanitizer's scan of the dynamic linker's allocations: tracking it
# through __tls_get_addr makes GCC 12's runtime guess some blocks' bounds from a block header
# that this glibc does not write, and now and then its leak check crashes on the bogus range
# at exit ("Tracer caught signal 11"), most often in the OpenGL tests, whose Mesa and LLVM
# load late.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_init_order=1:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset asan -j "$jobs"

