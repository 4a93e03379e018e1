#!/usr/bin/env bash
# Soak: one headless process plays the whole game ROUNDS times over all vehicles, in turn, and
# its resident memory after the last round must be within 5 % of that after round 5.
#   scripts/soak.sh [ROUNDS] [BUILD_DIR] [--render]
# BUILD_DIR defaults to build/release; give build/asan for the sanitizer build (a leak or error
# report then fails the run with the sanitizer's exit code). --render draws every frame.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-50}
build=${2:-build/release}
render=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r tests/e2e/parts "$work/parts"
values=(1/Up/police/1/3 2/Up/police/2/3 3/Up/police/1/3 4/Up/fire/3/1 5/Down/fire/2/1
        6/Down/fire/3/1 7/Down/medical/1/2 8/Down/medical/3/2)
script="$work/soak.play"
: >"$script"
for ((r = 1; r <= rounds; r++)); do
  IFS=/ read -r vehicle page service wrong right <<<"${values[$(((r - 1) % 8))]}"
  sed -e "s/\${vehicle}/$vehicle/g" -e "s/\${page}/$page/g" -e "s/\${service}/$service/g" \
      -e "s/\${wrong}/$wrong/g" -e "s/\${right}/$right/g" tests/e2e/whole_game.play >>"$script"
  [ "$r" -eq 5 ] && echo "dump $work/round5.json" >>"$script"
  [ "$r" -eq "$rounds" ] && echo "dump $work/last.json" >>"$script"
done
start=$(date +%s)
"$build/src/sudrovan" --headless $render --script "$script" --seed 1 --data-dir "$work/data" |
  grep -v "^[[a-z]" | tail -3
rss() { python3 -c "import json,sys; print(int(json.load(open(sys.argv[1]))['residentBytes']))" "$1"; }
five=$(rss "$work/round5.json")
last=$(rss "$work/last.json")
echo "soak: $rounds rounds in $(($(date +%s) - start)) s; resident after round 5: $((five / 1048576)) MiB," \
     "after round $rounds: $((last / 1048576)) MiB"
python3 -c "import sys; f,l=int(sys.argv[1]),int(sys.argv[2]); sys.exit(0 if l <= f*1.05 else 1)" "$five" "$last" ||
  { echo "soak: resident memory grew by more than 5 %" >&2; exit 1; }
