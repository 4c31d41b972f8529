// The one entry point of the benchmark program; the benchmarks sit in the other files here.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/log.h"
#include "targets.h"

int main(int argc, char** argv) {
  // Benchmarks are about cost; the engine's info lines would only add noise to the table.
  engine::SetLogSink([](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) std::fprintf(stderr, "[error] %.*s\n", int(text.size()), text.data());
  });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  bench::PrintTargets();
  benchmark::Shutdown();
  return 0;
}
