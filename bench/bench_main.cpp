// The one entry point of the benchmark program; the benchmarks sit in the other files here.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
