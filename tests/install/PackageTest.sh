#!/usr/bin/env bash
# Makes the Debian package of the build with CPack and checks it: lintian finds no error, the
# launcher is where Debian keeps games and stripped, and the platform plugins and the dialogs'
# face are declared.
#   PackageTest.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "PackageTest: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/zorvik_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "no package made"

# Warnings and notes are shown; only errors fail.
lintian --fail-on error --info "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports an error"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6gui6 qt6-wayland fonts-liberation2 libopenal1 libsndfile1; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
dpkg-deb -x "$deb" "$work/root"
[[ -x $work/root/usr/games/zorvik ]] || fail "no /usr/games/zorvik"
file "$work/root/usr/games/zorvik" | grep -q ', stripped' || fail "the launcher is not stripped"
[[ -f $work/root/usr/share/doc/zorvik/copyright ]] || fail "no copyright file"
echo "PackageTest: $(basename "$deb") made, lintian finds no error"
