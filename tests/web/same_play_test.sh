#!/usr/bin/env bash
# The headless program compiled to wasm, run under node, prints exactly what the native program
# prints for the same options: a table of short headless runs (seed, speed, max waves, frame
# cap, the main menu). Usage: same_play_test.sh NATIVE_BINARY WASM_JS
set -euo pipefail
native="$1"
wasm="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One case a line: its name, then the options both programs get after --headless.
cases=(
  "seed 1|--scene game --seed 1"
  "seed 2|--scene game --seed 2"
  "seed 3|--scene game --seed 3"
  "speed 4|--scene game --seed 2 --speed 4"
  "speed 0.5|--scene game --seed 3 --speed 0.5 --max-waves 2"
  "max waves 2|--scene game --seed 4 --max-waves 2"
  "frame cap|--scene game --seed 5 --frames 400"
  "main menu|--scene main-menu"
  "main menu, 30 frames|--scene main-menu --frames 30"
)

status=0
n=0
for entry in "${cases[@]}"; do
  name="${entry%%|*}"
  read -r -a args <<<"${entry#*|}"
  n=$((n + 1))
  "$native" --headless "${args[@]}" --data-dir "$work/native-$n" >"$work/native-$n.txt"
  node --no-experimental-fetch "$wasm" --headless "${args[@]}" >"$work/wasm-$n.txt"
  if [ ! -s "$work/native-$n.txt" ]; then
    echo "$name: the native run printed nothing"; status=1
  elif cmp -s "$work/native-$n.txt" "$work/wasm-$n.txt"; then
    echo "$name: same $(wc -l <"$work/native-$n.txt") lines"
  else
    echo "$name: the outputs differ"; { diff "$work/native-$n.txt" "$work/wasm-$n.txt" || true; } | head -20; status=1
  fi
done
exit $status
