#!/usr/bin/env bash
# Builds Zorvik and starts it. Installs missing Debian packages first.
# The game runs in ZORVIK_HOME (default ~/.local/share/zorvik), which holds the sounds, the help
# page and "scores.dat" between runs; a clean build never touches it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"

# The "play" preset (CMakePresets.json): a release build without tests, so no test framework
# is needed. Configure once; later builds re-run CMake by themselves when a CMakeLists.txt
# changes. A build directory left with the tests on is configured again.
cd "$root"
build="$root/build/release"
if ! grep -qs '^BUILD_TESTING:BOOL=OFF$' "$build/CMakeCache.txt"; then
  cmake --preset play >/dev/null
fi
# The program, "audio/" and "help.htm", side by side in the stage directory.
cmake --build --preset play -j "$(nproc)"

home="${ZORVIK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/zorvik}"
mkdir -p "$home/audio"
# The installed game keeps links to its own copies here; replace them, never write through.
cp -p --remove-destination "$build"/stage/audio/*.wav "$home/audio/"
cp -p --remove-destination "$build/stage/help.htm" "$home/"
cd "$home"
exec "$build/stage/zorvik"
