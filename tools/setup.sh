#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Safe to run again.
set -euo pipefail
# The desktop front end: SDL2 and its image, font and sound libraries, fontconfig to find the font,
# and a font with Hangul (the game's texts are Korean). python3 runs the asset tools and their check.
packages=(cmake ninja-build g++ ccache libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev fonts-nanum python3)
# The fuzz build (tools/run-fuzz.sh) also needs clang and its libFuzzer runtime.
[ -z "${PWH_FUZZ_SETUP:-}" ] || packages+=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
