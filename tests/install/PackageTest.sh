#!/usr/bin/env bash
# Makes the Debian package of the build with CPack and checks it: lintian finds no error and no
# hardening to miss, the launcher is where Debian keeps games, stripped and hardened as
# dpkg-buildflags would build it, the platform plugins and the dialogs' face are declared and
# xdg-utils recommended. Where the Debian 13 chroot of scripts/test-debian13.sh exists (and the
# test runs as root), the same package is installed on a throwaway layer over it and started
# there: "zorvik --version", and the main menu on an X server of its own.
#   PackageTest.sh BUILD_DIR [DEBIAN13_ROOT]
set -euo pipefail
build=$1
trixie=${2:-}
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

# Warnings and notes are shown; only errors fail. The tags passed, and why, are in the file;
# a lintian that does not know a tag refuses to pass it, so only those it knows are passed.
lintian=(lintian)
while read -r tag; do
    [[ -z $tag || $tag == \#* ]] && continue
    if lintian-explain-tags "$tag" >/dev/null 2>&1; then
        lintian+=(--suppress-tags "$tag")
    fi
done <"$(dirname "$0")/../../packaging/lintian-suppressed-tags"
"${lintian[@]}" --fail-on error --info "$deb" 2>&1 | grep -v 'running with root privileges' || true
"${lintian[@]}" --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports an error"
hardening=$("${lintian[@]}" -I --pedantic "$deb" 2>/dev/null | grep -E 'hardening-' || true)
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

# On Debian 13: an overlay keeps the chroot as it was, a network namespace keeps its X server
# from the host's. The package's dependencies are all in the chroot already (its package
# lists are this suite's), so dpkg needs no network and fails on any that Debian 13 lacks.
if [[ -z $trixie || ! -x $trixie/usr/bin/apt-get ]]; then
    echo "PackageTest: skipped on Debian 13: no chroot${trixie:+ in $trixie} (scripts/test-debian13.sh makes it)"
    exit 0
fi
if (($(id -u) != 0)); then
    echo "PackageTest: skipped on Debian 13: the chroot needs root"
    exit 0
fi
mkdir -p "$work/upper" "$work/overlay-work" "$work/merged"
cp "$deb" "$work/zorvik.deb"
# Run in the chroot: the main menu comes up, takes the focus, and E&xit (Alt+X) ends the game.
cat >"$work/start.sh" <<'EOF'
set -euo pipefail
mkdir -p "$HOME" && cd "$HOME"
zorvik 2>/tmp/stderr &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Zorvik$' >/dev/null ||
    { echo "no main menu: $(cat /tmp/stderr)" >&2; exit 1; }
tries=0
until [[ $(xdotool getwindowfocus getwindowname 2>/dev/null) == Zorvik ]]; do
    ((++tries < 200)) || { echo "the main menu never took the focus" >&2; exit 1; }
    sleep 0.05
done
xdotool key --clearmodifiers alt+x
timeout 30 tail --pid="$pid" -f /dev/null || { echo "the game did not end after alt+x" >&2; exit 1; }
wait "$pid" || { echo "exit status $?: $(cat /tmp/stderr)" >&2; exit 1; }
[[ -f $HOME/.local/share/zorvik/scores.dat ]] || { echo "no scores.dat" >&2; exit 1; }
EOF
unshare --mount --net --propagation private -- bash -euo pipefail -c '
    work=$1 lower=$2
    root=$work/merged
    mount -t overlay overlay \
        -o "lowerdir=$lower,upperdir=$work/upper,workdir=$work/overlay-work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    cp "$work/zorvik.deb" "$work/start.sh" "$root/tmp/"
    in_root() {
        chroot "$root" /usr/bin/env -i HOME=/tmp/home LANG=C.UTF-8 \
            PATH=/usr/games:/usr/sbin:/usr/bin:/sbin:/bin "$@"
    }
    in_root dpkg -i /tmp/zorvik.deb >"$work/dpkg.log" 2>&1 || {
        cat "$work/dpkg.log" >&2
        exit 1
    }
    version=$(in_root zorvik --version)
    [[ $version == *1.0* ]] || { echo "zorvik --version: $version" >&2; exit 1; }
    in_root xvfb-run -a -s "-screen 0 1280x1024x24" bash /tmp/start.sh
    release=$(. "$root/etc/os-release" && echo "$PRETTY_NAME")
    echo "PackageTest: on $release: installed, \"$version\", the main menu came up and closed"
' bash "$work" "$trixie" || fail "the package does not install or start on Debian 13"
