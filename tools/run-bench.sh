#!/usr/bin/env bash
# Builds and runs the benchmarks with optimisation on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPWH_TESTS=OFF >/dev/null
cmake --build build/bench --parallel "$(nproc)" --target pwh_bench
exec build/bench/bench/pwh_bench "$@"
