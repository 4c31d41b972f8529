#pragma once
// One run of a fixture level: the scene for the level's leaf count with FlagScript<N> on its goal, save
// records preset before the load, a ball that falls into the flag through Box2D, and readers for what
// the run left on screen and in the save files.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/ads.h"
#include "engine/render/particle_system.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/goals/flag_script.h"
#include "game/goals/goal_levels.h"
#include "game/play/ball_ctrl5.h"
#include "support/harness.h"

namespace goaltest {

using Json = nlohmann::ordered_json;

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes down both save files each time its object is shown: a clear panel shows between the bonus
// save and the clear's own save, so this is what the bonus step saved.
class SaveSnapshot : public engine::Behaviour {
 public:
  std::string dataDir;
  Json first;
  Json second;
  void OnEnable() override {
    first = Json::parse(ReadFile(dataDir + "/Purlwickhopper.json"));
    second = Json::parse(ReadFile(dataDir + "/Purlwickhopper2.json"));
  }
};

class LevelRun {
 public:
  // `component` replaces the goal's FlagScript entry (for presets); `extraObjects` are more root
  // objects, a JSON list body without brackets.
  explicit LevelRun(int number, std::string component = {}, std::string extraObjects = {})
      : number_(number), row_(*GoalLevelOf(number)) {
    AdsManager::isAdsLoaded = false;  // a new run of the game requests its interstitial again
    h.config.frameRate = 50;
    h.config.fixedDelta = 0.02;
    static const char* kFixtures[] = {"three_leaf_level.json", "four_leaf_level.json", "five_leaf_level.json"};
    std::string text = ReadFile(std::string(PWH_TEST_FIXTURES) + "/goals/" + kFixtures[row_.leaves - 3]);
    if (component.empty()) component = R"({"type": ")" + ClassName() + R"("})";
    Replace(text, R"({"type": "@FLAG@"})", component);
    if (!extraObjects.empty()) Replace(text, "\n]}", ",\n" + extraObjects + "\n]}");
    h.WriteScene("Level", text);
    h.rt();
    engine::Ads::Current().SetLoadDelay(0);  // the interstitial is ready by the time the ball lands
  }

  std::string ClassName() const { return "FlagScript" + std::to_string(number_); }
  const GoalLevel& row() const { return row_; }

  GameData& first() { return DataController::Instance()->gameData(); }
  GameData2& second() { return DataController::Instance()->gameData2(); }
  LevelFields fields() { return FieldsOf(row_.level(), first(), second()); }
  int32_t& StageLeaf() { return row_.level().onSecondRecord() ? second().StageLeaf : first().StageLeaf; }

  // Sets the run's leaves and the level's best count, saves as the game would have, and loads.
  void Start(int leaves, int bestCount, const std::function<void(LevelRun&)>& more = {}) {
    StageLeaf() = leaves;
    *fields().leafCount = bestCount;
    if (more) more(*this);
    DataController::Instance()->SaveGameData();
    before_ = {SavedFirst(), SavedSecond()};
    ASSERT_TRUE(h.Load("Level"));
  }

  // Lets the ball fall into the flag (it halts there).
  void ReachFlag() {
    for (int i = 0; i < 100 && !ball()->Stop; ++i) h.Frames(1);
    ASSERT_TRUE(ball()->Stop) << "the ball never reached the flag";
  }
  // Takes the halted ball out of the flag and puts it back: a second contact.
  void TouchAgain() {
    ball()->transform().SetPosition({0, 10, 0});
    h.Frames(2);
    ball()->transform().SetPosition({0, 0, 0});
    h.Frames(2);
  }
  // A stone falling through the flag beside the ball's path.
  void DropStone() {
    auto stone = h.rt().CreateObject("Stone");
    stone->SetTag("Stone");
    stone->transform().SetPosition({0.8f, 1, 0});
    stone->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    stone->AddComponent<engine::Rigidbody2D>();
  }

  engine::Ref<BallCtrl5> ball() { return h.Get<BallCtrl5>("Ball"); }
  engine::Ref<FlagScript> flag() { return h.Get<FlagScript>("Goal"); }
  bool Shown(const std::string& child) { return h.Find("Canvas")->FindChild(child)->activeSelf(); }
  // The names of the canvas children on show.
  std::set<std::string> OnShow() {
    std::set<std::string> shown;
    for (const auto& child : h.Find("Canvas")->children()) {
      if (child->activeSelf()) shown.insert(child->name());
    }
    return shown;
  }
  int Interstitials() {
    int n = 0;
    for (const auto& r : engine::Ads::Current().history()) n += r.kind == "interstitial" && r.action == "show";
    return n;
  }
  int ClearEffects() { return h.Get<engine::ParticleSystem>("ClearEffect")->playCount(); }

  Json SavedFirst() { return Json::parse(ReadFile(h.dataDir().string() + "/Purlwickhopper.json")); }
  Json SavedSecond() { return Json::parse(ReadFile(h.dataDir().string() + "/Purlwickhopper2.json")); }
  // The saved fields that differ from the files as they were before the load: "Leaf", "2:Clear6_1".
  std::map<std::string, int> SavedChanges() { return Changes(SavedFirst(), SavedSecond()); }
  std::map<std::string, int> Changes(const Json& first, const Json& second) {
    std::map<std::string, int> changed;
    for (const auto& [key, value] : first.items()) {
      if (value != before_.first[key]) changed[key] = value.get<int>();
    }
    for (const auto& [key, value] : second.items()) {
      if (value != before_.second[key]) changed["2:" + key] = value.get<int>();
    }
    return changed;
  }
  // A field's name as SavedChanges writes it.
  std::string Key(const std::string& field) const { return row_.level().onSecondRecord() ? "2:" + field : field; }

  SaveSnapshot& SnapshotWhenShown(const std::string& child) {
    auto snap = h.Find("Canvas")->FindChild(child)->AddComponent<SaveSnapshot>();
    snap->dataDir = h.dataDir().string();
    return *snap;
  }

  pwhtest::Harness h;

 private:
  static void Replace(std::string& text, const std::string& what, const std::string& with) {
    auto at = text.rfind(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
  }

  int number_;
  const GoalLevel& row_;
  std::pair<Json, Json> before_;
};

}  // namespace goaltest
