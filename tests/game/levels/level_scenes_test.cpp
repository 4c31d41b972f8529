// Every level scene the layout generator writes, loaded after the start scene's services, as a player reaches it: it loads
// without a log line, holds what the game's code looks up, its flag is the level's own with the leaves
// of the flag's table row, and every button binding resolves.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/dump.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_button.h"
#include "game/core/ads_manager.h"
#include "game/goals/flag_script.h"
#include "game/goals/goal_levels.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/cannon.h"
#include "game/play/shoot.h"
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


// A cannon holds the ball by its own trigger and fires it by its launcher's, both on the cannon layer,
// between the rotations of its two marks.
void ExpectCannonParts(const engine::Ref<engine::GameObject>& cannon) {
  SCOPED_TRACE(cannon->Path());
  auto behaviour = cannon->GetComponent<Cannon>();
  ASSERT_TRUE(behaviour) << "a cannon without its behaviour";
  EXPECT_TRUE(behaviour->Left && behaviour->Right) << "both swing marks";
  auto catcher = cannon->GetComponent<engine::CircleCollider2D>();
  ASSERT_TRUE(catcher && catcher->isTrigger()) << "the catch is a trigger";
  auto launcher = cannon->FindChild("Launcher");
  ASSERT_TRUE(launcher);
  auto fire = launcher->GetComponent<shoot>();
  ASSERT_TRUE(fire);
  EXPECT_GT(fire->Shoot, 0);
  auto trigger = launcher->GetComponent<engine::CircleCollider2D>();
  EXPECT_TRUE(trigger && trigger->isTrigger());
  EXPECT_EQ(cannon->layer(), 8);
  EXPECT_EQ(launcher->layer(), 8);
}

// Dropped into each cannon in turn, the ball is caught and held hidden, and a tap after `wait` seconds
// fires it out of both triggers, shown again and falling, wherever the swing then points.
void ExpectCannonsFire(pwhtest::Harness& h, const std::vector<engine::Ref<engine::GameObject>>& cannons, double wait) {
  auto ball = h.rt().FindWithTag("Player");
  ASSERT_TRUE(ball);
  auto record = ball->GetComponent<BallCtrl5>();
  auto body = ball->GetComponent<engine::Rigidbody2D>();
  for (const auto& cannon : cannons) {
    SCOPED_TRACE(cannon->Path() + " after " + std::to_string(wait) + " s");
    const engine::Vec2 centre = cannon->transform().position().xy();
    body->SetVelocity({0, 0});
    body->SetPosition(centre + engine::Vec2{0, -0.2f});
    h.Frames(2);
    ASSERT_TRUE(cannon->GetComponent<Cannon>()->enabled()) << "caught";
    EXPECT_FALSE(record->sprite->enabled()) << "hidden in the barrel";
    h.Seconds(wait);
    EXPECT_LT((ball->transform().position().xy() - centre).Length(), 0.2f) << "held";
    h.rt().input().touches = {{2400, 700}};
    h.Frames(2);
    h.rt().input().touches.clear();
    h.Frames(1);
    EXPECT_FALSE(cannon->GetComponent<Cannon>()->enabled()) << "let go";
    EXPECT_GT((ball->transform().position().xy() - centre).Length(), 0.3f) << "out of the barrel";
    EXPECT_FLOAT_EQ(body->gravityScale(), 2);
    EXPECT_TRUE(record->sprite->enabled()) << "shown again";
  }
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

    // After its start step (some levels' own) the flag holds every panel of the level and both notices.
    auto flag = byPath["Goal"]->GetComponent<FlagScript>();
    ASSERT_TRUE(flag);
    const engine::Ref<engine::GameObject> held[] = {flag->Panel1, flag->Panel2, flag->Panel3,
                                                    flag->Panel4, flag->Panel5, flag->Panel6};
    for (int k = 1; k <= row->leaves + 1; ++k) {
      EXPECT_EQ(held[k - 1], byPath["Canvas/ClearPanel" + std::to_string(k)]) << "the flag's Panel" << k;
    }
    EXPECT_EQ(flag->LeafPlus, byPath["Canvas/LeafPlus"]);
    EXPECT_EQ(flag->AlreadyLeafPlus, byPath["Canvas/AlreadyLeafPlus"]);

    std::vector<engine::Ref<engine::GameObject>> cannons;
    for (const auto& [path, object] : byPath) {
      if (object->CompareTag("Cannon")) cannons.push_back(object);
    }
    for (const auto& cannon : cannons) ExpectCannonParts(cannon);
    if (!cannons.empty()) {
      for (double wait : {0.4, 1.3, 2.6}) ExpectCannonsFire(h, cannons, wait);
      EXPECT_EQ(h.log.All(), "") << "the shots log nothing";
    }
  }
}
