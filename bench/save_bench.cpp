// What the game's save and load cost beyond the file system: DataController::SaveGameData (both
// records turned into JSON and written atomically) beside the bare atomic write of the same bytes
// through engine::Storage, and DataController::LoadGameData (both files read and parsed into records)
// beside a bare read of the same files parsed by the same JSON library (nlohmann::json::parse). Each iteration does one of each, interleaved, so both see the
// same disk; the columns are the mean per call in microseconds and their ratio. The data folder is
// $PWH_BENCH_DIR or a folder in the working directory (a tmpfs makes fsync free).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/storage.h"
#include "game/core/data_controller.h"
#include "game/core/save_json.h"

namespace fs = std::filesystem;

namespace {

template <class Fn>
double Microseconds(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

fs::path BenchDir(const char* name) {
  const char* where = std::getenv("PWH_BENCH_DIR");
  return fs::path(where && *where ? where : fs::current_path().string()) / name;
}

// A runtime whose controller holds records with some progress in them, saved once.
struct SaveRun {
  explicit SaveRun(const fs::path& dir) : runtime(Config(dir)) {
    controller = DataController::Instance();
    GameData& d = controller->gameData();
    d.Leaf = 1234;
    d.AdsSec = 37.25f;
    for (int k = 1; k <= 100; ++k) *d.Int("LeafCount" + std::to_string(k)) = k % 9;
    controller->gameData2().LeafCount205 = 5;
    controller->SaveGameData();
  }
  static engine::RuntimeConfig Config(const fs::path& dir) {
    engine::RuntimeConfig config;
    config.dataDir = dir;
    return config;
  }
  std::string Path(const std::string& name) { return engine::Storage::Current().persistentDataPath() + name; }

  engine::Runtime runtime;
  engine::Ref<DataController> controller;
};

void BM_SaveGameData(benchmark::State& state) {
  const fs::path dir = BenchDir("save-bench-data");
  {
    SaveRun run(dir);
    auto& storage = engine::Storage::Current();
    const std::string first = WriteSaveJson(run.controller->gameData());
    const std::string second = WriteSaveJson(run.controller->gameData2());
    const std::string bare1 = run.Path("bare1.json"), bare2 = run.Path("bare2.json");
    double save = 0, bare = 0;
    for (auto _ : state) {
      save += Microseconds([&] { run.controller->SaveGameData(); });
      bare += Microseconds([&] {
        if (!storage.WriteText(bare1, first) || !storage.WriteText(bare2, second)) state.SkipWithError("write failed");
      });
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["save_us"] = save / n;
    state.counters["bare_write_us"] = bare / n;
    state.counters["save/bare"] = bare > 0 ? save / bare : 0;
    state.counters["bytes"] = static_cast<double>(first.size() + second.size());
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

void BM_LoadGameData(benchmark::State& state) {
  const fs::path dir = BenchDir("load-bench-data");
  {
    SaveRun run(dir);
    auto& storage = engine::Storage::Current();
    const std::string file1 = run.Path("Purlwickhopper.json"), file2 = run.Path("Purlwickhopper2.json");
    double load = 0, read = 0;
    size_t bytes = 0;
    for (auto _ : state) {
      load += Microseconds([&] { run.controller->LoadGameData(); });
      read += Microseconds([&] {
        auto a = storage.ReadText(file1);
        auto b = storage.ReadText(file2);
        bytes = (a ? a->size() : 0) + (b ? b->size() : 0);
        auto first = nlohmann::json::parse(a ? *a : std::string("{}"));
        auto second = nlohmann::json::parse(b ? *b : std::string("{}"));
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
      });
    }
    if (run.controller->gameData().Leaf != 1234) state.SkipWithError("the load lost the saved record");
    const auto n = static_cast<double>(state.iterations());
    state.counters["load_us"] = load / n;
    state.counters["bare_read_parse_us"] = read / n;
    state.counters["load/bare"] = read > 0 ? load / read : 0;
    state.counters["bytes"] = static_cast<double>(bytes);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

}  // namespace
