#!/usr/bin/env bash
# Builds the game and runs it. Without arguments it opens the window on the start scene; any arguments
# go to the game as they are (see README): --headless runs without a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPWH_TESTS=OFF -DPWH_BENCH=OFF >/dev/null
cmake --build build/release --parallel "$(nproc)" --target purlwickhopper
exec build/release/app/purlwickhopper "$@"
