#!/usr/bin/env bash
# Runs scripts/test.sh on Debian 13 ("trixie") in a chroot: made with debootstrap in
# build/trixie-root on the first run and kept for the next. The packages are installed there
# from the lists with the network; the suite then runs in a network namespace and a mount
# namespace of its own, so that the chroot's X servers, compositors and sound servers never
# meet the host's (their abstract sockets live in the network namespace). The source tree is
# bound at /src, with build/trixie-build over its build/, so the chroot's builds never touch
# the host's. Needs root (sudo when not root); arguments go to the command run inside
# (default scripts/test.sh), e.g. scripts/test-debian13.sh bash for a shell.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $(id -u) -ne 0 ]]; then
    exec sudo --preserve-env=ZORVIK_DEBIAN13_BUILDS,ZORVIK_DEBIAN_MIRROR -- "$0" "$@"
fi
"$root/scripts/install-deps.sh" debian-packages-test.txt >/dev/null

chroot_dir=$root/build/trixie-root
# The chroot's build/ (ZORVIK_DEBIAN13_BUILDS chooses another, e.g. for a build from scratch).
builds=${ZORVIK_DEBIAN13_BUILDS:-$root/build/trixie-build}
mirror=${ZORVIK_DEBIAN_MIRROR:-http://deb.debian.org/debian}
(($# > 0)) || set -- scripts/test.sh

if [[ ! -x $chroot_dir/usr/bin/apt-get ]]; then
    echo "Making the Debian 13 chroot in $chroot_dir (a minute or two)"
    rm -rf "$chroot_dir.new"
    debootstrap --variant=minbase trixie "$chroot_dir.new" "$mirror" >"$root/build/debootstrap.log"
    cat >"$chroot_dir.new/etc/apt/sources.list" <<EOF
deb $mirror trixie main
deb $mirror trixie-updates main
deb ${mirror%/debian}/debian-security trixie-security main
EOF
    mv "$chroot_dir.new" "$chroot_dir"
fi
mkdir -p "$builds"

# run_in NETWORK COMMAND...: COMMAND in the chroot, in a mount namespace of its own (the mounts
# go with it), with the host's network (NETWORK=net, for apt) or none of it (NETWORK=own).
run_in() {
    local network=$1
    shift
    local unshare=(unshare --mount --propagation private)
    [[ $network == own ]] && unshare+=(--net)
    "${unshare[@]}" -- bash -euo pipefail -c '
        c=$1 src=$2 builds=$3
        shift 3
        mount -t proc proc "$c/proc"
        mount --rbind /sys "$c/sys"
        mount --rbind /dev "$c/dev"
        mount -t tmpfs -o mode=1777 tmpfs "$c/dev/shm"
        mount -t tmpfs -o mode=1777 tmpfs "$c/tmp"
        mount -t tmpfs -o mode=755 tmpfs "$c/run"
        mkdir -p "$c/src"
        mount --bind "$src" "$c/src"
        mount --bind "$builds" "$c/src/build"
        cp -L /etc/resolv.conf "$c/etc/resolv.conf" 2>/dev/null || true
        [[ -x $c/usr/sbin/ip ]] && chroot "$c" ip link set lo up 2>/dev/null || true
        exec chroot "$c" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
            PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            bash -c "cd /src && exec \"\$@\"" bash "$@"
    ' bash "$chroot_dir" "$root" "$builds" "$@"
}

# The packages (quiet when they are all there), then the command without the network.
run_in net scripts/install-deps.sh debian-packages.txt debian-packages-test.txt
run_in own "$@"
