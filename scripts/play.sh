#!/usr/bin/env bash
# Builds Zorvik and starts it. Installs missing Debian packages first.
# The game runs in ZORVIK_HOME (default $XDG_DATA_HOME/zorvik, ~/.local/share/zorvik), which
# holds the sounds, the help page and "scores.dat" between runs; a clean build never touches it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh" debian-packages.txt

# Taken before the cd below, so that a relative ZORVIK_HOME means what it meant to the caller;
# made absolute, so that no name of it reads as an option to mkdir or cp. A relative
# XDG_DATA_HOME is ignored, as the installed game ignores it.
xdg_data=${XDG_DATA_HOME:-}
[[ $xdg_data == /* ]] || xdg_data=$HOME/.local/share
home=${ZORVIK_HOME:-$xdg_data/zorvik}
[[ $home == /* ]] || home=$PWD/$home

# The "play" preset (CMakePresets.json): a release build without tests, so no test framework
# is needed. Configure once; later builds re-run CMake by themselves when a CMakeLists.txt
# changes. A build directory left with the tests on is configured again.
cd "$root"
build="$root/build/release"
if ! grep -qs '^BUILD_TESTING:BOOL=OFF$' "$build/CMakeCache.txt"; then
  cmake --preset play >/dev/null
fi
# The program, "audio/" and the help pages, side by side in the stage directory.
cmake --build --preset play -j "$(nproc)"

mkdir -p "$home/audio"
# The installed game keeps links to its own copies here; replace them, never write through.
cp -p --remove-destination "$build"/stage/audio/*.wav "$home/audio/"
cp -p --remove-destination "$build"/stage/help*.htm "$home/"
cd "$home"
exec "$build/stage/zorvik"
