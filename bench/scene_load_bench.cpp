// What a player waits for between screens: the frame that opens a scene (the old scene's objects
// removed, the new one built from its parsed form and awoken, its start steps and first frame), for
// the main screen and the first level, on the shipped assets. Beside it, reading and parsing the
// scene file alone, with the JSON library the loader uses: the part the run's cache of parsed files
// saves from a scene's second visit on (first_visit_us is the one visit that parses).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/resources.h"

namespace fs = std::filesystem;

namespace {

const char* const kScenes[] = {"Main", "StartMap1_1"};

double Microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

void BM_SceneLoad(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  const fs::path dir = fs::temp_directory_path() / ("pwh_scene_load_bench_" + scene);
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto previousSink = engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  double firstVisit = 0, load = 0, parse = 0;
  {
    engine::RuntimeConfig config;
    config.dataDir = dir;
    engine::Runtime rt(config);
    rt.LoadSceneNow("Start");
    rt.StepFrames(10);
    const fs::path file = engine::DefaultAssetsDir() / "scenes" / (scene + ".json");
    engine::ForgetParsedAssetFile(file);  // a scene seen by an earlier benchmark: parse it again
    auto t0 = Clock::now();
    rt.LoadScene(scene);
    rt.Step();
    firstVisit = Microseconds(Clock::now() - t0);
    for (auto _ : state) {
      auto t1 = Clock::now();
      rt.LoadScene(scene);
      rt.Step();
      auto t2 = Clock::now();
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      auto parsed = engine::Json::parse(text.str());
      benchmark::DoNotOptimize(parsed);
      auto t3 = Clock::now();
      load += Microseconds(t2 - t1);
      parse += Microseconds(t3 - t2);
    }
  }
  engine::SetLogSink(previousSink);
  fs::remove_all(dir);
  const auto n = static_cast<double>(state.iterations());
  state.counters["load_us"] = load / n;
  state.counters["read_parse_us"] = parse / n;
  state.counters["first_visit_us"] = firstVisit;
}
BENCHMARK(BM_SceneLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
