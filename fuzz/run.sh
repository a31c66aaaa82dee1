#!/usr/bin/env bash
# Runs every fuzz target (fuzz/NAME_fuzz.cpp, built as build/asan/fuzz_NAME) from its seed corpus,
# sharing a time budget among them; prints each target's executions, and fails on the first
# crash, leak, timeout or sanitizer report, leaving the input that caused it in build/asan/.
# Targets run JOBS at a time (default: one per core), each for its share of the budget, so
# the budget is fuzzing time per target, not wall time.
# Usage: fuzz/run.sh [SECONDS in all, default 120] [BUILD_DIR, default build/asan]
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-120}
out=${2:-build/asan}
jobs=${JOBS:-$(nproc)}
targets=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  targets+=("$name")
done
seconds=$((total / ${#targets[@]}))
[ "$seconds" -ge 1 ] || seconds=1

# Each target's lines go to its .summary, printed whole when it ends, so parallel runs do not
# interleave.
fuzz_one() {
  local target=$1 found status=0 runs
  exec >$out/$target.summary 2>&1
  found=$(mktemp -d)  # new inputs stay out of the tree's corpus
  mkdir -p "fuzz/corpus/$target"
  "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=$out/crash-$target- "$found" "fuzz/corpus/$target" >$out/$target.log 2>&1 || status=$?
  rm -rf "$found"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' $out/$target.log | tail -1)
  echo "fuzz $target: ${runs:-?} executions in ${seconds}s ($(( ${runs:-0} / seconds ))/s)"
  if [ $status -ne 0 ]; then
    tail -40 $out/$target.log
    echo "fuzz target $target failed (status $status); the input is in $out/crash-$target-*" >&2
  fi
  return $status
}

declare -A running=()
failed=0
reap() {
  local pid status=0
  wait -n -p pid || status=$?
  cat "$out/${running[$pid]}.summary"
  unset "running[$pid]"
  [ $status -eq 0 ] || failed=1
}
for target in "${targets[@]}"; do
  [ ${#running[@]} -lt "$jobs" ] || reap
  [ $failed -eq 0 ] || break
  fuzz_one "$target" &
  running[$!]=$target
done
while [ ${#running[@]} -gt 0 ]; do reap; done
exit $failed
