#!/usr/bin/env bash
# Plays a script in the real SDL window on a virtual X display, photographs the display while the
# game runs and checks that the picture is not blank. Usage: window-smoke.sh SUDROVAN SCRIPT OUTDIR
set -euo pipefail
bin=$1 script=$2 out=$3
mkdir -p "$out"
source "$(dirname "$0")/virtual-display.sh"
DISPLAY=$display SDL_AUDIODRIVER=dummy "$bin" --windowed --script "$script" --data-dir "$out/data" --seed 1 &
game=$!
sleep 9
DISPLAY=$display xwd -root -silent > "$out/display.xwd"
wait $game
convert "$out/display.xwd" "$out/display.png"
# A blank display is one flat colour: demand real variation across the picture.
spread=$(convert "$out/display.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
echo "grey standard deviation of the display: $spread"
awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }'
