#!/usr/bin/env bash
# Runs every fuzz target (fuzz/NAME_fuzz.cpp, built as build/asan/fuzz_NAME) from its seed corpus,
# sharing a time budget among them; prints each target's executions, and fails on the first
# crash, leak, timeout or sanitizer report, leaving the input that caused it in build/asan/.
# Usage: fuzz/run.sh [SECONDS in all, default 120] [BUILD_DIR, default build/asan]
set -euo pipefail
cd "$(dirname "$0")/.."
total=${1:-120}
out=${2:-build/asan}
targets=()
for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  targets+=("$name")
done
seconds=$((total / ${#targets[@]}))
[ "$seconds" -ge 1 ] || seconds=1
for target in "${targets[@]}"; do
  found=$(mktemp -d)  # new inputs stay out of the tree's corpus
  mkdir -p "fuzz/corpus/$target"
  status=0
  ./$out/fuzz_$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=$out/crash-$target- "$found" "fuzz/corpus/$target" >$out/$target.log 2>&1 || status=$?
  rm -rf "$found"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' $out/$target.log | tail -1)
  echo "fuzz $target: ${runs:-?} executions in ${seconds}s ($(( ${runs:-0} / seconds ))/s)"
  if [ $status -ne 0 ]; then
    tail -40 $out/$target.log
    echo "fuzz target $target failed (status $status); the input is in $out/crash-$target-*" >&2
    exit 1
  fi
done
