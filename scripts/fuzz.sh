#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each: first its regression inputs once, then
# SECONDS seconds of fuzzing (default 10) from the repo's corpus, growing a scratch copy of it.
# A finding is written to build/fuzz/findings/<target>/ and fails the run.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(svg script html record portal store textfield)
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSUDROVAN_FUZZ=ON -DSUDROVAN_BENCH=OFF >/dev/null
built=()
for t in "${targets[@]}"; do
  [ -f "fuzz/$(tr '[:lower:]' '[:upper:]' <<<"${t:0:1}")${t:1}Fuzz.cpp" ] && built+=("$t")
done
cmake --build build/fuzz --target "${built[@]/#/fuzz_}"
root=$PWD
for t in "${built[@]}"; do
  bin="$root/build/fuzz/fuzz/fuzz_$t"
  findings="$root/build/fuzz/findings/$t"
  work="$root/build/fuzz/corpus/$t"
  mkdir -p "$findings" "$work"
  if compgen -G "fuzz/regressions/$t/*" >/dev/null; then
    "$bin" -rss_limit_mb=2048 -timeout=20 "$root"/fuzz/regressions/$t/* >"$findings/regressions.log" 2>&1 ||
      { tail -40 "$findings/regressions.log"; echo "fuzz $t: a regression input fails" >&2; exit 1; }
  fi
  (cd "$findings" && "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 \
     -print_final_stats=1 "$work" "$root/fuzz/corpus/$t" >fuzz.log 2>&1) ||
    { tail -40 "$findings/fuzz.log"; echo "fuzz $t: finding in $findings" >&2; exit 1; }
  echo "fuzz $t: $(grep -E '^stat::number_of_executed_units' "$findings/fuzz.log" | awk '{print $2}') runs in ${seconds}s, no finding"
done
