#!/usr/bin/env bash
# Builds Zorvik and starts it. Installs missing Debian packages first.
# The game runs in ZORVIK_HOME (default ~/.local/share/zorvik), which keeps "scores.dat".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZORVIK_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zorvik_stage

home="${ZORVIK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/zorvik}"
mkdir -p "$home/audio"
cp "$build"/stage/audio/*.wav "$home/audio/"
cp "$build/stage/help.htm" "$home/"
cd "$home"
exec "$build/stage/zorvik"
