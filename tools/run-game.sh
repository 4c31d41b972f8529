#!/usr/bin/env bash
# Builds the game and runs it. Without arguments it plays ten seconds headless from the start scene;
# any arguments go to the game as they are (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPWH_TESTS=OFF -DPWH_BENCH=OFF >/dev/null
cmake --build build/release --parallel "$(nproc)" --target purlwickhopper
if [ $# -eq 0 ]; then set -- --headless --seconds 10; fi
exec build/release/app/purlwickhopper "$@"
