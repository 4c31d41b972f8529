// The app sent to the background, brought back and quit: the stored time, the level pause, the saves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "engine/core/game_object.h"
#include "game/core/data_controller.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/pause.h"

using namespace coretest;

namespace {

// The ball is switched off: only its record matters here, not its steering.
std::string PausedScene(bool withPause) {
  std::string pause = withPause ? R"({"name": "Pause", "components": [{"type": "Pause", "Panel": "Canvas/PausePanel"}]},)"
                                : "";
  return R"({"objects": [)" + pause + R"(
    {"name": "Ball", "tag": "Player", "components": [{"type": "Rigidbody2D"}, {"type": "BallCtrl5", "enabled": false}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "PausePanel", "active": false}]}]})";
}

// Menus at build indices 0-15 ("Setting" at 3 holds a pause only to show it is left alone there),
// a level with its pause at 16 and a level scene without one at 17.
class AppLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> order = {"Empty"};
    for (int i = 1; i < 16; ++i) order.push_back(i == 3 ? "Setting" : "Menu" + std::to_string(i));
    order.push_back("Level");
    order.push_back("LevelNoPause");
    h.WriteBuildOrder(order);
    h.WriteScene("Setting", PausedScene(true));
    h.WriteScene("Level", PausedScene(true));
    h.WriteScene("LevelNoPause", PausedScene(false));
    h.WriteAsset("Resources/MetaData/LeafItem.json", R"({"LeafItemList": []})");
    h.WriteAsset("Resources/MetaData/CharacterSelect.json", R"({"CharacterSelectList": []})");
    clock = &StartEmpty(h);
    controller = DataController::Instance();
    h.Frames(1);  // the controller's first write and start step
  }
  void Enter(const std::string& scene) {
    ASSERT_TRUE(h.Load(scene));
    h.Frames(1);
  }
  std::string StoredNow() { return StoredTime(clock->NowUtc()); }
  std::string Stored() { return engine::Preferences::Of(h.rt()).GetString("Time"); }
  engine::Ref<BallCtrl5> Ball() { return h.Get<BallCtrl5>("Ball"); }

  pwhtest::Harness h;
  engine::FakeTimeSource* clock = nullptr;
  engine::Ref<DataController> controller;
};

}  // namespace

TEST_F(AppLifecycle, BackgroundStopsTheLevelWritesTheTimeAndSavesComingBackOnlySaves) {
  Enter("Level");
  GameData& data = controller->gameData();

  data.Leaf = 7;
  clock->Advance(1.5);
  h.rt().SendApplicationPause(true);
  EXPECT_TRUE(controller->bPaused);
  EXPECT_EQ(Stored(), StoredNow());
  EXPECT_TRUE(Ball()->Stop) << "the level is stopped";
  EXPECT_FALSE(Ball()->key);
  EXPECT_TRUE(h.Get<Pause>("Pause")->Panel->activeSelf());
  EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), 7);

  const std::string atPause = Stored();
  data.Leaf = 8;
  clock->Advance(1.5);
  h.rt().SendApplicationPause(false);
  EXPECT_FALSE(controller->bPaused);
  EXPECT_EQ(Stored(), atPause) << "coming back writes no time";
  EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), 8);
  h.Frames(1);
  EXPECT_TRUE(Ball()->Stop) << "the level stays paused until the player resumes it";

  data.Leaf = 9;
  clock->Advance(1.0);
  h.rt().SendApplicationQuit();
  EXPECT_EQ(Stored(), StoredNow());
  EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), 9);
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST_F(AppLifecycle, TheLevelPauseIsStoppedOnlyFromBuildIndexSixteenWithALivePause) {
  struct Case {
    const char* scene;
    bool pauseDestroyed;
    bool stopped;
  } cases[] = {
      {"Setting", false, false},      // index 3: a menu, whatever it holds
      {"Level", false, true},         // index 16
      {"Level", true, false},         // its pause gone
      {"LevelNoPause", false, false}, // index 17, no pause
  };
  int leaf = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.pauseDestroyed ? " without its pause" : ""));
    Enter(c.scene);
    if (c.pauseDestroyed) {
      engine::Destroy(h.Find("Pause"));
      h.Frames(1);
      ASSERT_FALSE(Pause::instance);
    }
    controller->gameData().Leaf = ++leaf;
    h.rt().SendApplicationPause(true);
    EXPECT_EQ(Ball()->Stop, c.stopped);
    EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), leaf) << "saved in every case";
    EXPECT_EQ(Stored(), StoredNow());
    h.rt().SendApplicationPause(false);
  }
}
