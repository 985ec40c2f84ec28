#!/usr/bin/env bash
# Builds Zorvik and starts it. Installs missing Debian packages first.
# The game runs in ZORVIK_HOME (default ~/.local/share/zorvik), which holds the sounds, the help
# page and "scores.dat" between runs; a clean build never touches it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"

build="$root/build/release"
# Configure once; later builds re-run CMake by themselves when a CMakeLists.txt changes.
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_BENCHMARKS=OFF >/dev/null
fi
# The program, "audio/" and "help.htm", side by side in the stage directory.
cmake --build "$build" -j "$(nproc)" --target zorvik_stage

home="${ZORVIK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/zorvik}"
mkdir -p "$home/audio"
# The installed game keeps links to its own copies here; replace them, never write through.
cp -p --remove-destination "$build"/stage/audio/*.wav "$home/audio/"
cp -p --remove-destination "$build/stage/help.htm" "$home/"
cd "$home"
exec "$build/stage/zorvik"
