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

# Runs the suite of one preset on an X server of its own. Widget tests use Qt's offscreen
# platform; OpenGL and whole-program tests need the X server. A failed test labelled wayland
# (its program a Qt Wayland client) gets a second try, named here: Qt 6.4's Wayland client now
# and then aborts a program in its frame-callback thread ("wl_proxy_unref: Assertion
# `proxy->refcount > 0' failed", a race inside Qt), which is no fault of the game. Any other
# failure, or a second one, fails the run.
run_suite() {
    local preset=$1
    local server=(xvfb-run -a -s "-screen 0 1280x1024x24")
    if "${server[@]}" ctest --preset "$preset" -j "$jobs"; then
        return 0
    fi
    local failed wayland name
    failed=$(sed 's/^[0-9]*://' "build/$preset/Testing/Temporary/LastTestsFailed.log")
    wayland=$(ctest --preset "$preset" -N -L '^wayland$' | sed -n 's/^ *Test *#[0-9]*: //p')
    for name in $failed; do
        if ! grep -qxF "$name" <<<"$wayland"; then
            return 1
        fi
    done
    echo "Trying once more, as Qt's Wayland client may have aborted:" $failed
    "${server[@]}" ctest --preset "$preset" -j "$jobs" --rerun-failed || return 1
    echo "Passed at the second try:" $failed
}

run_suite test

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
run_suite asan

