#!/usr/bin/env bash
# The headless play compiled to wasm, run under node, prints exactly what the native program
# prints for the same seed. Usage: same_play_test.sh NATIVE_BINARY WASM_JS
set -euo pipefail
native="$1"
wasm="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for seed in 1 2 3; do
  "$native" --headless --scene game --seed "$seed" --data-dir "$work/native-$seed" >"$work/native-$seed.txt"
  node --no-experimental-fetch "$wasm" --headless --scene game --seed "$seed" >"$work/wasm-$seed.txt"
  if [ ! -s "$work/native-$seed.txt" ]; then
    echo "seed $seed: the native play printed nothing"; status=1
  elif cmp -s "$work/native-$seed.txt" "$work/wasm-$seed.txt"; then
    echo "seed $seed: same $(wc -l <"$work/native-$seed.txt") lines"
  else
    echo "seed $seed: the outputs differ"; diff "$work/native-$seed.txt" "$work/wasm-$seed.txt" | head -20; status=1
  fi
done
exit $status
