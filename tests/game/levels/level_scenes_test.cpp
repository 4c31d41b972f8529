// Every level scene the layout generator writes, loaded after the start scene's services, as a player reaches it: it loads
// without a log line, holds what the game's code looks up, its flag is the level's own with the leaves
// of the flag's table row, and every button binding resolves.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/dump.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_button.h"
#include "game/core/ads_manager.h"
#include "game/goals/goal_levels.h"
#include "game/play/down_stone.h"
#include "game/play/down_stone_generator.h"
#include "support/harness.h"

using engine::Json;

namespace {

struct LevelScene {
  int stage, level;
  std::string name;
};

std::vector<LevelScene> GeneratedLevels() {
  std::vector<LevelScene> levels;
  const std::regex pattern(R"(StartMap(\d+)_(\d+)\.json)");
  for (const auto& entry : std::filesystem::directory_iterator(engine::DefaultAssetsDir() / "scenes")) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, pattern)) {
      levels.push_back({std::stoi(m[1]), std::stoi(m[2]), entry.path().stem().string()});
    }
  }
  std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
    return std::pair(a.stage, a.level) < std::pair(b.stage, b.level);
  });
  return levels;
}

std::set<std::string> TypesOf(const engine::GameObject& object) {
  std::set<std::string> types;
  const Json described = engine::DescribeObject(object);
  for (const auto& c : described["components"]) types.insert(c["type"].get<std::string>());
  return types;
}

}  // namespace

TEST(LevelScenes, EachHoldsWhatTheGameLooksUpWithItsOwnFlagAndLeaves) {
  const auto levels = GeneratedLevels();
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) {
    SCOPED_TRACE(level.name);
    const int number = 20 * (level.stage - 1) + level.level;
    const GoalLevel* row = GoalLevelOf(number);
    ASSERT_TRUE(row) << "a level without a goal flag";
    pwhtest::Harness h;
    h.config.assetDirs = {engine::DefaultAssetsDir()};
    AdsManager::isAdsLoaded = false;
    ASSERT_TRUE(h.Load("Start"));  // the kept services come from here
    h.Seconds(2.5);
    h.log.Clear();
    ASSERT_TRUE(h.Load(level.name));
    h.Frames(2);
    EXPECT_EQ(h.log.All(), "") << "loads and starts without a log line";

    const std::string manager = "Stage" + std::to_string(level.stage) + "StartManager";
    const std::vector<std::pair<std::string, std::set<std::string>>> needed = {
        {"Main Camera", {"Camera", "CameraCtrl"}},
        {"FarLeft", {}}, {"FarRight", {}}, {"FarHigh", {}}, {"FarLow", {}},
        {"StartPoint", {"BallSkinUpdate"}},
        {"DeadLine", {"DeadLine"}},
        {"Pause", {"Pause"}},
        {"LeafData", {"LeafData"}},
        {"Heat", {"HeatManager"}},
        {"ClearParticle", {"ParticleSystem", "ClearParticle"}},
        {"Particle", {}}, {"Particle/LeafPlus1", {}}, {"Particle/GoldLeafPlus", {}}, {"Particle/LeafPlus2", {}},
        {"Goal", {"FlagScript" + std::to_string(number)}},
        {"ClearButtons", {"SettingManager", manager}},
        {"Canvas", {"Canvas"}},
        {"Canvas/PausePanel", {}}, {"Canvas/DiePanel", {}}, {"Canvas/LeafPlus", {}}, {"Canvas/AlreadyLeafPlus", {}},
    };
    std::map<std::string, engine::Ref<engine::GameObject>> byPath;
    int leaves = 0, flags = 0, panels = 0;
    for (const auto& o : h.rt().AllObjects()) {
      byPath[o->Path()] = o;
      leaves += o->CompareTag("Leaf");
      flags += o->CompareTag("Flag");
      panels += o->parent() && o->parent()->name() == "Canvas" && o->name().rfind("ClearPanel", 0) == 0;
      for (const auto& c : o->components()) {
        auto* button = dynamic_cast<engine::UIButton*>(c.get());
        if (!button) continue;
        EXPECT_FALSE(button->onClick.empty()) << o->Path() << " does nothing";
        for (const auto& call : button->onClick) EXPECT_FALSE(call.broken) << o->Path() << " -> " << call.method;
      }
    }
    for (const auto& [path, types] : needed) {
      auto it = byPath.find(path);
      ASSERT_NE(it, byPath.end()) << "no " << path;
      const auto has = TypesOf(*it->second);
      for (const auto& type : types) EXPECT_TRUE(has.count(type)) << path << " lacks " << type;
    }
    EXPECT_EQ(byPath["Main Camera"]->tag(), "MainCamera");
    EXPECT_EQ(byPath["Goal"]->tag(), "Flag");
    EXPECT_EQ(byPath["Canvas"]->tag(), "Canvas");
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(leaves, row->leaves) << "the flag's table row";
    EXPECT_EQ(panels, row->leaves + 1) << "one clear panel per possible leaf count";
    for (int k = 1; k <= row->leaves + 1; ++k) {
      EXPECT_TRUE(byPath.count("Canvas/ClearPanel" + std::to_string(k))) << k;
    }
    // Stone droppers: a drop mark, a trigger zone at the column's foot, and a template whose stone that
    // zone takes away ("EndLine"), with a body (a trigger meets the ball and the zone only so) and two looks.
    for (const auto& [path, object] : byPath) {
      auto dropper = object->GetComponent<DownStoneGenerator>();
      if (!dropper) continue;
      EXPECT_TRUE(dropper->DropPosition) << path << " has no drop mark";
      auto zone = object->GetComponent<engine::Collider2D>();
      EXPECT_TRUE(zone && zone->isTrigger()) << path << " has no zone to end its stones";
      EXPECT_GT(dropper->span, 0) << path;
      auto stone = engine::Instantiate(dropper->stone);
      ASSERT_TRUE(stone) << path << " makes no stone";
      EXPECT_EQ(stone->tag(), "EndLine");
      auto falling = stone->GetComponent<DownStone>();
      EXPECT_TRUE(falling && falling->sprites.size() >= 2) << dropper->stone;
      EXPECT_TRUE(stone->GetComponent<engine::Rigidbody2D>()) << dropper->stone;
      engine::Destroy(stone);
    }
  }
}
