/*
 * Prepares what surrounds a level's touches: a save that opens the level, a seeded runtime on a
 * fake clock, and the menu steps up to the level's button. A play writes the save first, then
 * makes the runtime on the same directory, then runs the menu steps on it. For a finished replay,
 * the step right after the level click is found and its frame count changed, which moves
 * everything after it.
 */
#include "tools/replay_search/level_run.h"

#include <fstream>

#include "engine/platform/settings.h"
#include "engine/platform/ticks.h"
#include "engine/platform/wall_clock.h"
#include "engine/scene/resources.h"
#include "game/core/ads_manager.h"
#include "game/core/level_numbering.h"
#include "game/select/stage_screens.h"

namespace levelrun {

namespace {
// Stages count from 1 and the table from 0, so stage 3 reads index 2; the stage must be one the
// table has.
const StageScreen& ScreenOf(LevelId level) { return StageScreens()[static_cast<size_t>(level.stage - 1)]; }
const char* FileOf(SaveRecord record) { return record == SaveRecord::First ? "Purlwickhopper.json" : "Purlwickhopper2.json"; }

// A panel with an InformDown field closes on that object; the plain panel (stages 8, 10, 13 on) has a
// button of its own, which the select screens' generator names "Close".
std::string CloseButtonOf(const InformPanelDesign& panel) {
  for (InformObject field : panel.fields) {
    if (field == InformObject::InformDown) return std::string(InformObjectName(field));
  }
  return "Close";
}
}  // namespace

std::filesystem::path ReplayDir() { return engine::DefaultAssetsDir().parent_path() / "tools" / "replays"; }

void WriteOpeningSave(const std::filesystem::path& dataDir, LevelId level) {
  Json first = Json::object(), second = Json::object();
  const StageScreen& screen = ScreenOf(level);
  // Level 4 of stage 3 needs the clear of level 3, kept in the record of that stage's levels; a
  // gate may sit in the other record.
  if (level.level > 1) {
    (screen.levels == SaveRecord::First ? first : second)[LevelNumber{level.stage, level.level - 1}.ClearName()] = 1;
  } else if (screen.hasGate()) {
    (screen.gate.record == SaveRecord::First ? first : second)[std::string(screen.gate.name)] = screen.gateValue;
  }
  std::filesystem::create_directories(dataDir);
  // An empty record writes no file and removes none, so `dataDir` must start empty for the save to
  // hold nothing else.
  if (!first.empty()) std::ofstream(dataDir / FileOf(SaveRecord::First)) << first.dump();
  if (!second.empty()) std::ofstream(dataDir / FileOf(SaveRecord::Second)) << second.dump();
}

std::unique_ptr<engine::Runtime> MakeRuntime(const std::filesystem::path& dataDir) {
  engine::RuntimeConfig config;
  config.assetDirs = {engine::DefaultAssetsDir()};
  config.dataDir = dataDir;
  config.seed = kSeed;
  AdsManager::isAdsLoaded = false;  // a static of the ads service: every play starts as a fresh app does
  auto runtime = std::make_unique<engine::Runtime>(config);
  engine::ApplyTimingSettings(*runtime);
  const auto start = *engine::ticks::ParseIso8601(kClock);
  engine::Runtime* rt = runtime.get();
  // The lambda keeps a plain pointer: the runtime stays at its address when the unique_ptr is
  // returned, but the clock must not be read after it is destroyed.
  engine::WallClock::Of(*rt).UseFakeTime(start.utc, start.offsetSeconds).FollowElapsed([rt] {
    return rt->clock().unscaledTime;
  });
  return runtime;
}

Json MenuSteps(LevelId level, bool panelOpens) {
  const StageScreen& screen = ScreenOf(level);
  Json steps = Json::array();
  steps.push_back({{"seconds", 2.5}});
  if (level.stage >= 11) {
    steps.push_back({{"load", "Stage" + std::to_string(level.stage)}});
  } else {
    steps.push_back({{"click", "Canvas/Stage" + std::to_string(level.stage)}});
    steps.push_back({{"frames", 2}});
  }
  // `panelOpens` alone adds no clicks: the screen must also have a first-visit panel.
  if (panelOpens && screen.firstVisit == FirstVisit::Panel && screen.panel) {
    // A panel with pages opens on its next-page button; the close button shows with the last page.
    const auto click = [&steps](const std::string& button) {
      steps.push_back({{"click", "Canvas/InformPanel/" + button}});
      steps.push_back({{"frames", 1}});
    };
    if (!screen.panel->next.empty()) click(std::string(InformObjectName(InformObject::Informnext)));
    click(CloseButtonOf(*screen.panel));
  }
  // No wait follows this click, so the next step appended is the one FirstLevelStep looks for.
  steps.push_back({{"click", "Canvas/Map" + std::to_string(level.level)}});
  return steps;
}

int FirstLevelStep(const Json& replay, LevelId level) {
  const Json click = {{"click", "Canvas/Map" + std::to_string(level.level)}};
  // Stopping one short keeps `i + 1` in range; a click that ends the replay gives -1.
  for (size_t i = 0; i + 1 < replay.size(); ++i) {
    if (replay[i] == click) {
      const Json& next = replay[i + 1];
      bool frames = next.contains("frames") && next["frames"].is_number_integer() && next["frames"].get<int>() >= 1;
      return frames ? int(i + 1) : -1;
    }
  }
  return -1;
}

Json Shifted(const Json& replay, LevelId level, int frames) {
  Json shifted = replay;
  int at = FirstLevelStep(replay, level);
  // Waits are relative, so 30 frames shifted by -1 become 29 and all later touches come a frame
  // earlier. With N at least 1, the result never drops below 0.
  if (at >= 0) shifted[size_t(at)]["frames"] = replay[size_t(at)]["frames"].get<int>() + frames;
  return shifted;
}

std::string RecordFileOf(LevelId level) { return FileOf(ScreenOf(level).levels); }

}  // namespace levelrun
