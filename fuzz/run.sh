#!/usr/bin/env bash
# Runs each fuzz target for a fixed time from its seed corpus; fails on the first crash, leak,
# timeout or sanitizer report, leaving the input that caused it in build/fuzz/.
# Usage: fuzz/run.sh [SECONDS per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
for target in record scene_data; do
  found=$(mktemp -d)  # new inputs stay out of the tree's corpus
  echo "fuzzing $target for ${seconds}s"
  status=0
  ./build/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/crash-$target- "$found" "fuzz/corpus/$target" >build/fuzz/$target.log 2>&1 || status=$?
  rm -rf "$found"
  grep -E "^(Done|stat::number_of_executed_units)" build/fuzz/$target.log || true
  if [ $status -ne 0 ]; then
    tail -40 build/fuzz/$target.log
    echo "fuzz target $target failed (status $status); the input is in build/fuzz/crash-$target-*" >&2
    exit 1
  fi
done
