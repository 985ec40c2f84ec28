#!/usr/bin/env bash
# Makes the Debian package of the build with CPack and checks it: lintian finds no error and no
# hardening to miss, the launcher is where Debian keeps games, stripped and hardened as
# dpkg-buildflags would build it, the platform plugins and the dialogs' face are declared and
# xdg-utils recommended.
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
hardening=$(lintian -I --pedantic "$deb" 2>/dev/null | grep -E 'hardening-' || true)
[[ -z $hardening ]] || fail "lintian misses hardening: $hardening"

depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6gui6 qt6-wayland fonts-liberation2 libopenal1 libsndfile1; do
    [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
dpkg-deb -x "$deb" "$work/root"
[[ -x $work/root/usr/games/zorvik ]] || fail "no /usr/games/zorvik"
file "$work/root/usr/games/zorvik" | grep -q ', stripped' || fail "the launcher is not stripped"
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $recommends == *xdg-utils* ]] || fail "Recommends lacks xdg-utils: $recommends"

# The hardening read back from the packaged program: a position-independent executable whose
# relocations are all resolved at start (BIND_NOW) and then read-only (GNU_RELRO), with the
# stack protector and the C library's checked calls linked in.
program=$work/root/usr/games/zorvik
readelf -h "$program" | grep -q 'Type:.*DYN' || fail "not position-independent"
readelf -l "$program" | grep -q GNU_RELRO || fail "no RELRO segment"
readelf -d "$program" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "relocations not bound at start"
symbols=$(readelf --dyn-syms -W "$program" | awk '{print $8}')
grep -q '^__stack_chk_fail@' <<<"$symbols" || fail "no stack protector"
# A checked call such as __fprintf_chk; __stack_chk_fail does not end in _chk.
grep -Eq '^__[a-z0-9_]+_chk@' <<<"$symbols" || fail "no fortified C library calls"
[[ -f $work/root/usr/share/doc/zorvik/copyright ]] || fail "no copyright file"
echo "PackageTest: $(basename "$deb") made, hardened, lintian finds no error"
