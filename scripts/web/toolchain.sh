#!/usr/bin/env bash
# Makes, once, the web build's toolchain: a Debian 13 (trixie) root made with debootstrap from the
# Debian mirror this machine's apt already uses, holding Debian's emscripten and the tools the
# library builds need, in ${SUDROVAN_WEB_CACHE:-$HOME/.cache/sudrovan-web}/root (outside the
# checkout). The root's own apt configuration (inside the cache) also lists Debian's source
# packages, so `apt-get source` works there without touching the machine's apt configuration.
#
#   scripts/web/toolchain.sh                        a second run only checks the stamp
#   scripts/web/in-root.sh emcc --version           then use the tools through in-root.sh
#
# Installs debootstrap on the machine with apt when it is missing. Needs root: uses sudo otherwise.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${SUDROVAN_WEB_CACHE:-$HOME/.cache/sudrovan-web}
root=$cache/root
suite=trixie
# emscripten is the compiler; the rest builds the libraries from their Debian source packages, and
# the two font packages give the fonts the page carries (cut by fonttools to what it shows).
packages=(
  emscripten
  meson ninja-build pkgconf cmake make autoconf automake libtool gettext autopoint gperf
  libltdl-dev python3 python3-packaging libglib2.0-dev-bin dpkg-dev patch xz-utils file gcc libc6-dev tcl
  fonts-comic-neue fonts-dejavu-core python3-fonttools
)
stamp_text="toolchain 1: $suite ${packages[*]}"

if [ -f "$root/.sudrovan-toolchain" ] && [ "$(cat "$root/.sudrovan-toolchain")" = "$stamp_text" ]; then
  echo "toolchain: ready in $root"
  exit 0
fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

if ! command -v debootstrap >/dev/null 2>&1 && ! [ -x /usr/sbin/debootstrap ]; then
  echo "toolchain: installing debootstrap"
  $SUDO apt-get install -y -qq debootstrap >/dev/null 2>&1 ||
    { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq debootstrap; }
fi

# The first Debian archive among this machine's apt sources (deb822 or one-line form), and its
# security archive (the first URI ending in -security), when it has one.
mirror() {
  local f uri
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case "$f" in
    *.sources) uri=$(awk '/^URIs:/{for(i=2;i<=NF;i++)print $i}' "$f") ;;
    *) uri=$(awk '$1=="deb"{for(i=2;i<=NF;i++)if($i~/^[a-z]+:\/\//){print $i;break}}' "$f") ;;
    esac
    for u in $uri; do
      case "${u%/}" in *-security | *-ports) ;; */debian) echo "${u%/}"; return ;; esac
    done
  done
  echo http://deb.debian.org/debian
}
security() {
  local f
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -ohE '[a-z]+://[^ ]+-security/?( |$)' "$f" | head -1 | tr -d ' ' | sed 's:/$::'
  done | head -1 || true
}
archive=$(mirror)
security_archive=$(security)
echo "toolchain: Debian mirror $archive${security_archive:+ (security: $security_archive)}"

# The cache is the caller's (the libraries build there as the caller); only its root is root's.
$SUDO mkdir -p "$cache"
[ -z "$SUDO" ] || $SUDO chown "$(id -u):$(id -g)" "$cache"
if ! [ -f "$root/.debootstrap-done" ]; then
  echo "toolchain: debootstrap $suite into $root (a few minutes)"
  $SUDO rm -rf "$root"
  $SUDO debootstrap --variant=minbase \
    --keyring=/usr/share/keyrings/debian-archive-keyring.gpg "$suite" "$root" "$archive" \
    >"$cache/debootstrap.log" 2>&1 || { echo "toolchain: debootstrap failed, see $cache/debootstrap.log" >&2; exit 1; }
  $SUDO touch "$root/.debootstrap-done"
fi

# The root's apt: trixie's binaries and sources, and bookworm's sources, for the libraries pinned to
# the versions the native build links.
$SUDO rm -f "$root/etc/apt/sources.list"
$SUDO tee "$root/etc/apt/sources.list.d/debian.sources" >/dev/null <<SOURCES
Types: deb deb-src
URIs: $archive
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $archive
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
if [ -n "$security_archive" ]; then
  $SUDO tee -a "$root/etc/apt/sources.list.d/debian.sources" >/dev/null <<SOURCES

Types: deb deb-src
URIs: $security_archive
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $security_archive
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
fi
# No recommends: the root holds only what the builds use.
printf 'APT::Install-Recommends "false";\nAPT::Install-Suggests "false";\n' |
  $SUDO tee "$root/etc/apt/apt.conf.d/90sudrovan" >/dev/null

echo "toolchain: installing ${packages[*]}"
log=$cache/toolchain-apt.log
IN_ROOT_AS_ROOT=1 "$here/in-root.sh" sh -c \
  'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$@" && apt-get clean' \
  apt "${packages[@]}" >"$log" 2>&1 || { echo "toolchain: apt in the root failed, see $log" >&2; tail -20 "$log" >&2; exit 1; }
IN_ROOT_AS_ROOT=1 "$here/in-root.sh" emcc --version | head -1
echo "$stamp_text" | $SUDO tee "$root/.sudrovan-toolchain" >/dev/null
echo "toolchain: ready in $root"
