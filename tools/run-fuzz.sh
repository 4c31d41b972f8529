#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan and UBSan on) and runs each in turn from its seed
# corpus for the given time, split evenly:
#
#   tools/run-fuzz.sh [SECONDS] [TARGET ...]      (default: 60 seconds in all, every target)
#
# Targets: save preferences settings scene catalogue script. New inputs found go to build/fuzz/corpus/,
# crashes to build/fuzz/crashes/; the run fails on the first crash, leak or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(save preferences settings scene catalogue script)
PWH_FUZZ_SETUP=1 bash tools/setup.sh
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DPWH_FUZZ=ON -DPWH_TESTS=OFF -DPWH_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
each=$((seconds / ${#targets[@]}))
((each > 0)) || each=1
mkdir -p "$build/crashes"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  echo "fuzz: $t for ${each}s" >&2
  "$build/fuzz/fuzz_$t" -max_total_time="$each" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
    -artifact_prefix="$build/crashes/$t-" -print_final_stats=1 "$corpus" "fuzz/corpus/$t" 2>"$build/$t.log" ||
    { tail -60 "$build/$t.log" >&2; echo "fuzz: $t found a fault; the input is in $build/crashes/" >&2; exit 1; }
  grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/$t.log" | sed "s/^/fuzz: $t /" >&2
done
