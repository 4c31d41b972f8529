// Drawing one frame of the first level (StartMap1_1, the shipped assets) at 1280 x 720 with SDL's
// software renderer into an offscreen picture, beside the cost of the game frame itself (the runtime's
// step, headless). Drawing is the painter's whole pass: the world's sprites through the camera, the
// canvas, the labels (kept as textures while unchanged).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/resources.h"
#include "engine/desktop/desktop_window.h"

namespace {

void BM_StartMap1_1DrawVsGameFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto dataDir = std::filesystem::temp_directory_path() / "pwh_render_bench";
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  engine::RuntimeConfig config;
  config.assetDirs = {engine::DefaultAssetsDir()};
  config.dataDir = dataDir;
  {
    engine::Runtime rt(config);
    // As a player reaches it: the start scene makes the kept services (sound with its music lists, ads).
    rt.LoadSceneNow("Start");
    rt.StepFrames(10);
    rt.LoadSceneNow("StartMap1_1");
    rt.Step();

    engine::desktop::WindowOptions options;
    options.offscreen = true;
    options.width = 1280;
    options.height = 720;
    std::string error;
    // Kept outside the runtime's systems, so its step is the game frame alone.
    auto window = engine::desktop::DesktopWindow::Create(rt, options, error);
    if (!window) {
      state.SkipWithError(error.c_str());
      return;
    }
    window->Render();  // textures and labels made once, as in play
    Clock::duration gameTime{}, drawTime{};
    int64_t frames = 0;
    for (auto _ : state) {
      auto t0 = Clock::now();
      rt.Step();
      auto t1 = Clock::now();
      window->Render();
      auto t2 = Clock::now();
      gameTime += t1 - t0;
      drawTime += t2 - t1;
      ++frames;
    }
    if (!rt.FindWithTag("Player")) state.SkipWithError("the ball left play during the run");
    const double gameUs = std::chrono::duration<double, std::micro>(gameTime).count() / double(frames);
    const double drawUs = std::chrono::duration<double, std::micro>(drawTime).count() / double(frames);
    state.counters["draw_frame_us"] = drawUs;
    state.counters["game_frame_us"] = gameUs;
    state.counters["draw_per_game"] = gameUs > 0 ? drawUs / gameUs : 0;
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartMap1_1DrawVsGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
