// Every level scene the layout generator writes, loaded after the start scene's services, as a player reaches it: it loads
// without a log line, holds what the game's code looks up, its flag is the level's own with the leaves
// of the flag's table row, and every button binding resolves.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/dump.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_button.h"
#include "game/core/ads_manager.h"
#include "game/goals/flag_script.h"
#include "game/goals/goal_levels.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/bar.h"
#include "game/play/barrier_ctrl.h"
#include "game/play/broken_block_rezen.h"
#include "game/play/cannon.h"
#include "game/play/down_stone.h"
#include "game/play/down_stone_generator.h"
#include "game/play/gate_button.h"
#include "game/play/item_respawner.h"
#include "game/play/pan.h"
#include "game/play/ready.h"
#include "game/play/shoot.h"
#include "game/play/up_down_block_ctrl.h"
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

using Objects = std::map<std::string, engine::Ref<engine::GameObject>>;  // the scene's objects by path

bool IsTrigger(engine::GameObject& o) {
  auto collider = o.GetComponent<engine::Collider2D>();
  return collider && collider->isTrigger();
}

bool IsSolid(engine::GameObject& o) {
  auto collider = o.GetComponent<engine::Collider2D>();
  return collider && !collider->isTrigger();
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

// What the respawners look up: their mark, and a template of the item kind whose flag they watch; their
// first item lies at the mark from the start. Every item is a trigger the ball can take.
void ExpectItemsAndRespawnersWork(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& o : objects) {
    if (o->CompareTag("DoubleJump") || o->CompareTag("UpDoubleJump")) {
      EXPECT_TRUE(IsTrigger(*o)) << o->Path() << " cannot be picked up";
    }
    for (const auto& c : o->components()) {
      auto* respawner = dynamic_cast<ItemRespawner*>(c.get());
      if (!respawner) continue;
      const auto watches = respawner->row().watches;
      const bool up = watches == &BallCtrl5::UpItem || watches == &BallCtrl5::UpItem1;
      ASSERT_TRUE(respawner->Mark1) << o->Path() << ": no mark";
      ASSERT_TRUE(respawner->StartItem1) << o->Path() << ": no first item";
      EXPECT_EQ(respawner->StartItem1->tag(), up ? "UpDoubleJump" : "DoubleJump") << o->Path();
      EXPECT_EQ(respawner->StartItem1->transform().position().x, respawner->Mark1->transform().position().x);
      EXPECT_EQ(respawner->StartItem1->transform().position().y, respawner->Mark1->transform().position().y);
      EXPECT_GT(respawner->span, 0) << o->Path();
    }
  }
}

// The ball catches on a rail by a collision, and the start rail parks it from a trigger contact.
void ExpectRails(const Objects& byPath) {
  for (const auto& [path, o] : byPath) {
    if (o->CompareTag("Straight") || o->CompareTag("!Straight")) {
      EXPECT_TRUE(IsSolid(*o)) << path << ": a rail is solid";
    }
    if (o->GetComponent<Ready>()) {
      EXPECT_TRUE(IsTrigger(*o)) << path << ": the start rail is a trigger";
    }
  }
}

// Gates and their buttons: each button found its gate by name and stands solid, each gate found
// its two bars, solid while it is shut.
void ExpectGatesAndButtons(const Objects& byPath) {
  for (const auto& [path, object] : byPath) {
    for (const auto& button : object->GetComponents<Button>()) {
      EXPECT_TRUE(button->bar) << path << " drives no gate";
      EXPECT_EQ(object->tag(), "Button") << path << ": the ball bounces only on a tagged button";
      EXPECT_TRUE(button->Collider && !button->Collider->isTrigger()) << path << " is not solid";
    }
    for (const auto& gate : object->GetComponents<Bar>()) {
      EXPECT_TRUE(gate->firstBar && gate->secondBar) << path << " lacks a bar";
      if (gate->firstBar && gate->secondBar) {
        EXPECT_FALSE(gate->firstBar->isTrigger() || gate->secondBar->isTrigger()) << path << " starts open";
      }
    }
  }
}

// Block respawners: a trigger zone the ball enters, a span, a template that makes a crumbling block,
// and a block on the spot when the level starts.
void ExpectBlockRespawners(pwhtest::Harness& h, const Objects& byPath) {
  for (const auto& [path, object] : byPath) {
    auto rezen = object->GetComponent<BrokenBlockRezen>();
    if (!rezen) continue;
    SCOPED_TRACE(path);
    EXPECT_TRUE(IsTrigger(*object)) << "no trigger zone";
    EXPECT_GT(rezen->span, 0);
    auto made = h.rt().Instantiate(rezen->BrokenBlock);
    ASSERT_TRUE(made) << rezen->BrokenBlock;
    EXPECT_EQ(made->tag(), "Mash");
    EXPECT_TRUE(IsSolid(*made)) << "the made block is not solid";
    engine::Destroy(made);
    const auto spot = object->transform().position();
    EXPECT_TRUE(std::any_of(byPath.begin(), byPath.end(), [&](const auto& entry) {
      return entry.second != object && entry.second->CompareTag("Mash") && entry.second->transform().position() == spot;
    })) << "no block on the spot at start";
  }
  EXPECT_EQ(h.log.All(), "") << "the respawners' templates made without a log line";
}

// Barriers move on their own bodies, held in x; strikers are on the layer they react to, ride their
// marks and meet barriers only; lamps have both looks.
void ExpectBarriersKnocked(pwhtest::Harness& h, const Objects& byPath) {
  int barriers = 0, strikers = 0;
  const auto& world = engine::PhysicsWorld::Current();
  for (const auto& [path, o] : byPath) {
    if (auto barrier = o->GetComponent<BarrierCtrl>()) {
      ++barriers;
      ASSERT_TRUE(barrier->rigid) << path << " has no body to push";
      EXPECT_EQ(barrier->rigid->bodyType(), engine::RigidbodyType2D::Dynamic) << path;
      EXPECT_TRUE(engine::HasFlag(barrier->rigid->constraints(), engine::RigidbodyConstraints2D::FreezePositionX)) << path;
      EXPECT_GT(barrier->barrier, 0) << path;
      EXPECT_NE(o->layer(), BarrierCtrl::kStrikerLayer) << path;
      EXPECT_TRUE(world.LayersCollide(BarrierCtrl::kStrikerLayer, o->layer())) << path << " cannot be struck";
      EXPECT_TRUE(world.LayersCollide(0, o->layer())) << path << " lets the ball through";
    }
    if (o->layer() == BarrierCtrl::kStrikerLayer) {
      ++strikers;
      auto piston = o->GetComponent<UpDownBlockCtrl>();
      ASSERT_TRUE(piston) << path;
      EXPECT_TRUE(piston->Up && piston->Down && piston->moveSpeed > 0) << path;
      EXPECT_FALSE(world.LayersCollide(BarrierCtrl::kStrikerLayer, 0)) << path << " would hit the ball and the ground";
    }
    if (auto lamp = o->GetComponent<Pan>()) {
      EXPECT_GE(lamp->sprites.size(), 2u) << path;
    }
  }
  EXPECT_EQ(barriers > 0, strikers > 0) << "a barrier without a striker, or a striker without a barrier";
  if (barriers > 0) {
    // Every barrier's piston reaches it: within three seconds each is knocked well clear of its foot.
    std::map<std::string, std::pair<float, float>> rises;  // path -> (rest, highest)
    for (const auto& [path, o] : byPath) {
      if (o->GetComponent<BarrierCtrl>()) rises[path] = {o->transform().position().y, o->transform().position().y};
    }
    for (int frame = 0; frame < 180; ++frame) {
      h.Frames(1);
      for (auto& [path, rise] : rises) rise.second = std::max(rise.second, byPath.at(path)->transform().position().y);
    }
    for (const auto& [path, rise] : rises) EXPECT_GT(rise.second - rise.first, 2) << path << " is never knocked up";
  }
}

// Stone droppers: a drop mark, a trigger zone at the column's foot, and a template whose stone that
// zone takes away ("EndLine"), with a body (a trigger meets the ball and the zone only so) and two looks.
void ExpectStoneDroppers(const Objects& byPath) {
  for (const auto& [path, object] : byPath) {
    auto dropper = object->GetComponent<DownStoneGenerator>();
    if (!dropper) continue;
    EXPECT_TRUE(dropper->DropPosition) << path << " has no drop mark";
    EXPECT_TRUE(IsTrigger(*object)) << path << " has no zone to end its stones";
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

// Cannons: their parts, and each fires the ball out at several points of its swing.
void ExpectCannons(pwhtest::Harness& h, const Objects& byPath) {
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
    Objects byPath;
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
        for (const auto& call : button->onClick) {
          EXPECT_FALSE(call.broken) << o->Path() << " -> " << call.method;
          // The panels' buttons name the scene they open: it must be one the game has.
          if (call.method.rfind("StartMap", 0) == 0) {
            EXPECT_TRUE(h.rt().resources().SceneExists(call.method)) << o->Path() << " leads to " << call.method;
          }
        }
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

    // What the flag's start step found: one clear panel per leaf count and both notices, all on the
    // canvas. Levels 114 and 154 fill them by start steps of their own: Panel5 only while
    // the scene presets no LeafPlus, LeafPlus from the canvas (114's while no AlreadyLeafPlus is preset).
    // The flags of levels 231, 251, 254 and 259 look Panel5 up even over a preset field: without the
    // canvas's own they would be left with none.
    auto flag = byPath["Goal"]->GetComponent<FlagScript>();
    ASSERT_TRUE(flag);
    const engine::Ref<engine::GameObject>* found[] = {&flag->Panel1, &flag->Panel2, &flag->Panel3,
                                                      &flag->Panel4, &flag->Panel5, &flag->Panel6};
    for (int k = 1; k <= row->leaves + 1; ++k) {
      EXPECT_TRUE(*found[k - 1] == byPath["Canvas/ClearPanel" + std::to_string(k)]) << "Panel" << k;
    }
    EXPECT_TRUE(flag->LeafPlus == byPath["Canvas/LeafPlus"]);
    EXPECT_TRUE(flag->AlreadyLeafPlus == byPath["Canvas/AlreadyLeafPlus"]);

    ExpectRails(byPath);
    ExpectGatesAndButtons(byPath);
    ExpectItemsAndRespawnersWork(h.rt().AllObjects());
    ExpectBlockRespawners(h, byPath);
    ExpectBarriersKnocked(h, byPath);
    ExpectStoneDroppers(byPath);
    ExpectCannons(h, byPath);
  }
}
