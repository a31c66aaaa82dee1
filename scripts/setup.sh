#!/usr/bin/env bash
# Installs the Debian packages missing for what is asked, no more. Safe to run again.
# Usage: scripts/setup.sh [game] [test] [web] [fuzz]   (no argument: everything)
#   game  build and play the game in a window
#   test  the test suite and the benchmarks (GoogleTest, Google Benchmark, Xvfb, Chromium)
#   web   the browser build and its tests (emscripten, Chromium)
#   fuzz  the fuzz targets (clang and its libFuzzer)
set -euo pipefail
purposes=("$@")
[ ${#purposes[@]} -gt 0 ] || purposes=(game test web fuzz)
packages=()
need_locale=0
for purpose in "${purposes[@]}"; do
  case "$purpose" in
    game) packages+=(build-essential dpkg-dev cmake ninja-build pkg-config git
                     libglm-dev nlohmann-json3-dev libsqlite3-dev libcli11-dev
                     libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
                     libgl1-mesa-dri libegl-mesa0 libegl1) ;;
    # The number-format tests also check a comma-decimal locale; sox measures the sound file.
    test) packages+=(libgtest-dev libgmock-dev googletest libbenchmark-dev xvfb xauth locales python3 chromium sox)
          locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || need_locale=1 ;;
    # Its GoogleTest is built from Debian's sources; the page is played in Chromium; the font,
    # icons and download are packed with fonttools, PIL and brotli.
    web) packages+=(emscripten googletest python3 chromium fonttools python3-pil python3-brotli) ;;
    fuzz) packages+=(clang libclang-rt-dev) ;;
    *) echo "setup.sh: unknown purpose '$purpose' (game, test, web or fuzz)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ]; then
  exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root, or install sudo, to install them." >&2
    exit 1
  fi
  sudo="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ $need_locale -eq 1 ]; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: could not add the de_DE.UTF-8 locale; its tests will skip" >&2
fi
