#pragma once
// Playing a level's replay as the runner does, shared by the replay search tool and the replay tests:
// the save that opens the level and nothing more, the runtime with the replays' fixed seed and clock,
// the menu steps from the start scene to the level's load, and the one-frame shifts of what follows.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/scene/dump.h"

namespace levelrun {

using engine::Json;

inline constexpr uint64_t kSeed = 7;
inline constexpr const char* kClock = "2026-06-01T12:00:00+09:00";
inline constexpr float kRightX = 2400, kLeftX = 100, kTouchY = 700;  // pixels on the 2560 x 1440 screen

struct LevelId {
  int stage = 1;
  int level = 1;
  int number() const { return 20 * (stage - 1) + level; }
  std::string sceneName() const { return "StartMap" + std::to_string(stage) + "_" + std::to_string(level); }
  std::string replayName() const { return "level-" + std::to_string(stage) + "-" + std::to_string(level) + ".json"; }
};

// tools/replays in the source tree.
std::filesystem::path ReplayDir();

// Writes the two save files whose only progress is what opens `level`: its stage's gate for level 1,
// the clear of the level before otherwise.
void WriteOpeningSave(const std::filesystem::path& dataDir, LevelId level);

// A runtime on the game's assets and `dataDir`, set up as the runner sets it up with --seed and --clock.
std::unique_ptr<engine::Runtime> MakeRuntime(const std::filesystem::path& dataDir);

// From the start scene to the click on the level's button, as a player goes: wait for "Main", the
// stage's button (or a load of the stage for the stages nothing opens), the first-visit panel closed
// when `panelOpens` (whether it opens depends on the screen's own rule and the save).
Json MenuSteps(LevelId level, bool panelOpens);

// The index of the step after the level button's click: a {"frames": N} step, N >= 1. -1 if none.
int FirstLevelStep(const Json& replay, LevelId level);

// The replay with every step after the level's load shifted by `frames` (-1, 0 or 1).
Json Shifted(const Json& replay, LevelId level, int frames);

// The record holding the level's fields ("gameData" or "gameData2" on disk: Purlwickhopper.json or
// Purlwickhopper2.json).
std::string RecordFileOf(LevelId level);

}  // namespace levelrun
