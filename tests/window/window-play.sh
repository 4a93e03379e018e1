#!/usr/bin/env bash
# Plays a script in the real SDL window on a virtual X display and passes on its verdict: the
# same scripts that play headless hold in a window. HOME is a scratch folder, so nothing the game
# saves lands in the user's own. Usage: window-play.sh SUDROVAN SCRIPT OUTDIR [--set NAME=VALUE]...
set -euo pipefail
bin=$1 script=$2 out=$3
shift 3
rm -rf "$out"
mkdir -p "$out/home"
source "$(dirname "$0")/virtual-display.sh"
HOME=$out/home XDG_CONFIG_HOME=$out/home/.config DISPLAY=$display SDL_AUDIODRIVER=dummy \
  "$bin" --windowed --script "$script" --data-dir "$out/data" --seed 1 \
  --privacy-url http://127.0.0.1:1/privacy.html "$@"
