#!/usr/bin/env bash
# Installs the Debian packages that are missing from the lists named on the command line
# (file names in this folder, default debian-packages.txt). Quiet and quick when everything
# is already there.
#
# A line names one package. Where a name differs between releases, the line names the releases
# (VERSION_ID of /etc/os-release) it is for after the package: "libclang-rt-14-dev 12"; other
# releases skip it. A name that an installed package provides (a virtual package, as
# libqt6opengl6-dev is on Debian 13, where qt6-base-dev holds it) counts as installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
(($# > 0)) || set -- debian-packages.txt
release=$(. /etc/os-release && echo "${VERSION_ID:-}")

# Every installed package's name and the names it provides, one to a line.
installed=$(dpkg-query -W -f='${db:Status-Status} ${Package} ${Provides}\n' 2>/dev/null |
  sed -n 's/^installed //p' | sed 's/([^)]*)//g; s/[ ,]\+/\n/g' | sed '/^$/d' | sort -u)

missing=()
for list in "$@"; do
  while read -r pkg releases; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if [[ -n "$releases" && " $releases " != *" $release "* ]]; then
      continue
    fi
    grep -qxF -- "$pkg" <<<"$installed" || missing+=("$pkg")
  done <"$here/$list"
done
((${#missing[@]} == 0)) && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "error: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an unattended upgrade, a second build) holds the lock for a while: wait for it.
wait_lock=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${wait_lock[@]}" update -q
"${as_root[@]}" apt-get "${wait_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
