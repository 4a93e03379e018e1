#!/usr/bin/env bash
# Runs a command inside the web build's Debian 13 root (made by scripts/web/toolchain.sh), with the
# checkout and the cache bind-mounted at their own absolute paths, so a path means the same inside
# and out and a build tree made inside can be read from outside.
#
#   scripts/web/in-root.sh CMD [ARG...]          e.g. scripts/web/in-root.sh emcc --version
#
# The cache is ${SUDROVAN_WEB_CACHE:-$HOME/.cache/sudrovan-web}. Needs root: uses sudo otherwise, and
# then runs CMD as the calling user again (IN_ROOT_AS_ROOT=1 keeps root, as the toolchain's apt does).
# Every call mounts in a mount namespace of its own, so calls may run side by side and no mount
# outlives its call, even when the call is killed; the trap undoes them on an ordinary exit too.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checkout=$(cd "$here/../.." && pwd)
cache=${SUDROVAN_WEB_CACHE:-$HOME/.cache/sudrovan-web}
root=$cache/root

if [ "${1:-}" != "--in-namespace" ]; then
  [ $# -gt 0 ] || { echo "usage: $0 CMD [ARG...]" >&2; exit 2; }
  [ -x "$root/usr/bin/env" ] || { echo "in-root: no root at $root (run scripts/web/toolchain.sh)" >&2; exit 1; }
  if [ "$(id -u)" -ne 0 ]; then
    exec sudo SUDROVAN_WEB_CACHE="$cache" IN_ROOT_UID="$(id -u)" IN_ROOT_GID="$(id -g)" \
      IN_ROOT_AS_ROOT="${IN_ROOT_AS_ROOT:-}" \
      unshare --mount --propagation private "$0" --in-namespace "$@"
  fi
  exec unshare --mount --propagation private "$0" --in-namespace "$@"
fi
shift

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT

bind() { # bind SOURCE TARGET-INSIDE-ROOT [rbind]
  local target=$root$2
  if [ -d "$1" ]; then mkdir -p "$target"; else [ -e "$target" ] || : >"$target"; fi
  mount "--${3:-bind}" "$1" "$target"
  mounted+=("$target")
}
bind /proc /proc rbind
bind /sys /sys rbind
bind /dev /dev rbind
mount --make-rslave "$root/dev"
[ -e /etc/resolv.conf ] && bind "$(readlink -f /etc/resolv.conf)" /etc/resolv.conf
bind "$cache" "$cache"
bind "$checkout" "$checkout"

# Inside, the toolchain's own PATH; the command starts where the caller stands when that place is
# visible inside.
workdir=/
case "$PWD/" in "$checkout"/* | "$cache"/*) workdir=$PWD ;; esac
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export SUDROVAN_WEB_CACHE=$cache
# A certificate file named from outside that the root lacks only makes node warn at every start.
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && ! [ -e "$root$NODE_EXTRA_CA_CERTS" ]; then unset NODE_EXTRA_CA_CERTS; fi

uid=${IN_ROOT_UID:-0}
if [ "$uid" != 0 ] && [ -z "${IN_ROOT_AS_ROOT:-}" ]; then
  export HOME=$cache/home
  mkdir -p "$HOME" && chown "$uid:${IN_ROOT_GID}" "$HOME"
  chroot "$root" setpriv --reuid="$uid" --regid="${IN_ROOT_GID}" --clear-groups \
    sh -c 'cd "$0" && exec "$@"' "$workdir" "$@"
else
  chroot "$root" sh -c 'cd "$0" && exec "$@"' "$workdir" "$@"
fi
