#!/usr/bin/env bash
# Writes the screenshots in docs/screenshots/ (the start screen, "Main", "Setting" and the first level
# in play) by driving the windowed game with tools/scripts/screenshots.json. The window is SDL's
# offscreen one, so no display or sound card is needed; the clock and the random seed are fixed, so the
# pictures come out the same each time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPWH_TESTS=OFF -DPWH_BENCH=OFF >/dev/null
cmake --build build/release --parallel "$(nproc)" --target purlwickhopper
mkdir -p docs/screenshots
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PWH_SETTING_WINDOW_WIDTH=1280 PWH_SETTING_WINDOW_HEIGHT=720 \
  build/release/app/purlwickhopper --data-dir "$data" --seed 1 --clock 2026-12-27T10:00:00+09:00 \
  --script tools/scripts/screenshots.json
ls -1 docs/screenshots/*.png
