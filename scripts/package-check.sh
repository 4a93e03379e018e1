#!/usr/bin/env bash
# Builds the .deb from the Release tree, checks what it depends on, and plays the smoke script
# with the packaged game: unpacked into a scratch folder (it must find its art relative to itself)
# and, when this user may install packages, installed for real and removed again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/sudrovan_*.deb | head -1)
depends=$(dpkg-deb -f "$deb" Depends)
echo "package: $deb"
echo "depends: $depends"
if grep -q -- "-dev" <<<"$depends"; then
  echo "package-check: the package depends on a development package" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/root"
smoke=$(realpath tests/e2e/smoke.play)
# The smoke script's screenshot goes to the working folder: the scratch one, not the checkout.
(cd "$scratch" && "$scratch/root/usr/bin/sudrovan" --headless --script "$smoke" --data-dir "$scratch/unpacked")
echo "package-check: the unpacked game played the smoke script"

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo -n"
if $SUDO true 2>/dev/null && command -v apt-get >/dev/null; then
  if dpkg-query -W -f='${Status}' sudrovan 2>/dev/null | grep -q "install ok installed"; then
    echo "package-check: a sudrovan package is already installed here; not replacing it"
    exit 0
  fi
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$(realpath "$deb")" >/dev/null
  status=0
  (cd "$scratch" && /usr/bin/sudrovan --headless --script "$smoke" --data-dir "$scratch/installed") ||
    status=$?
  # Only what the package needs came in (no recommends): removing it leaves the machine as it was.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq sudrovan >/dev/null
  [ $status -eq 0 ] || exit $status
  echo "package-check: the installed game played the smoke script"
fi
