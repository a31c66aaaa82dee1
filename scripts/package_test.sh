#!/usr/bin/env bash
# Unpacks the built .deb into a scratch root and runs the installed binary from elsewhere: it must
# find its data beside itself, play and save, and refuse broken or missing data with exit 2.
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
deb=$(ls -t "$build"/spirehold_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "package test: no spirehold_*.deb in $build" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

dpkg-deb -x "$deb" "$root/pkg"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl2 libsqlite3 libepoxy fonts-dejavu-core; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
for f in usr/bin/spirehold usr/share/spirehold/game_scene.json usr/share/applications/spirehold.desktop \
         usr/share/icons/hicolor/scalable/apps/spirehold.svg; do
  [ -f "$root/pkg/$f" ] || fail "not in the package: $f"
done

bin="$root/pkg/usr/bin/spirehold"
mkdir -p "$root/elsewhere"
cd "$root/elsewhere"

status=0
"$bin" --headless --scene game --seed 1 --max-waves 1 --data-dir "$root/player" >"$root/out" 2>"$root/err" || status=$?
[ "$status" -eq 0 ] || fail "installed play exited $status: $(cat "$root/err")"
grep -qi "wave" "$root/out" || fail "installed play printed no wave line: $(cat "$root/out")"
[ -s "$root/player/prefs.db" ] || fail "installed play saved nothing in $root/player"

cp -r "$root/pkg/usr/share/spirehold" "$root/broken"
sed -i 's/"rangeRadius": *[0-9.]*/"rangeRadius": "far"/' "$root/broken/game_scene.json"
status=0
"$bin" --headless --scene game --seed 1 --max-waves 1 --data-dir "$root/player" --game-data "$root/broken" \
  >/dev/null 2>"$root/err" || status=$?
[ "$status" -eq 2 ] || fail "broken --game-data exited $status, not 2"
grep -q "rangeRadius" "$root/err" || fail "broken --game-data message names no field: $(cat "$root/err")"

mv "$root/pkg/usr/share/spirehold" "$root/moved-away"
status=0
"$bin" --headless --scene game --max-waves 1 --data-dir "$root/player" >/dev/null 2>"$root/err" || status=$?
[ "$status" -eq 2 ] || fail "missing data exited $status, not 2"
grep -q "$root/pkg/usr/share/spirehold" "$root/err" || fail "missing data message names no path: $(cat "$root/err")"

if [ "$failures" -eq 0 ]; then
  echo "package test passed"
else
  echo "package test failed ($failures checks)"
  exit 1
fi
