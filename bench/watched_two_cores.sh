#!/usr/bin/env bash
# Watched frames on a phone-like budget: the whole process on two cores and llvmpipe's workers
# held to two. Under Xvfb when it is there, so that presenting the frame costs what it costs a
# player; otherwise through SDL's offscreen driver. Extra arguments go to the benchmark.
# Usage: bench/watched_two_cores.sh [path/to/spirehold-bench] [benchmark flags...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bench="${1:-$here/../build/release/spirehold-bench}"
shift || true
run=(taskset -c 0,1 env LP_NUM_THREADS=2 "$bench" --benchmark_filter=BM_WatchedPlayFrame "$@")
if command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "${run[@]}"
fi
SDL_VIDEODRIVER=offscreen exec "${run[@]}"
