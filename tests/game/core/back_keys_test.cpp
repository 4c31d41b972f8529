// The device back key on the menu screens: the main screen's quit window, the way back to "Main" from
// the stage select screens and the shops, the panel toggle, and nothing at all off Android.

#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "game/core/test_back.h"
#include "menu_fixture.h"

using navtest::MenuFixture;
using Strings = std::vector<std::string>;

namespace {
constexpr const char* kKeysScene = R"({"objects": [
  {"name": "Keys", "components": [{"type": "%s"}]}]})";

std::string SceneWith(const char* behaviour) {
  std::string s = kKeysScene;
  return s.replace(s.find("%s"), 2, behaviour);
}
}  // namespace

TEST(MainBackButton, ASecondPressInsideTheWindowOrALongPressQuits) {
  // Frames are 1/60 s: 3 frames = 0.05 s, 12 = 0.2 s, 24 = 0.4 s.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> presses;  // (first frame, frames held)
    bool quits;
  } cases[] = {
      {"one short press", {{0, 1}}, false},
      {"a second press at 0.2 s", {{0, 1}, {12, 1}}, true},
      {"a second press at 0.05 s", {{0, 1}, {3, 1}}, false},
      {"a second press at 0.4 s", {{0, 1}, {24, 1}}, false},
      {"held for 0.05 s", {{0, 3}}, false},
      {"held for 0.15 s", {{0, 9}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuFixture f;
    f.h.WriteScene("Keys", SceneWith("MainBackButton"));
    f.Start("Keys");
    int frame = 0;
    for (auto [first, held] : c.presses) {
      f.h.Frames(first - frame);
      f.HoldBack(held);
      frame = first + held;
    }
    f.h.Frames(40);  // long past every window
    EXPECT_EQ(f.h.rt().quitRequested(), c.quits);
    EXPECT_FALSE(DataController::Instance()->Back) << "the flag is cleared by every press and by the window";
  }
}

TEST(MainBackButton, EveryFrameTheKeyIsHeldPlaysTheBackSound) {
  MenuFixture f;
  f.h.WriteScene("Keys", SceneWith("MainBackButton"));
  f.Start("Keys");
  f.HoldBack(4);
  EXPECT_EQ(f.Sounds(), (Strings{"back", "back", "back", "back"}));
  EXPECT_FALSE(f.h.rt().quitRequested());
}

TEST(BackKeys, StageSelectAndShopKeysGoBackToMainWithTheBanner) {
  struct Case {
    const char* behaviour;
    Strings sounds;
  } cases[] = {
      {"StageBackButton", {"back"}},
      {"BackButton", {"back", "music Sound/MainBGM", "back"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    MenuFixture f;
    f.h.WriteScene("Keys", SceneWith(c.behaviour));
    f.Start("Keys");
    f.SetCounters(false);
    DataController::Instance()->Back = true;
    f.HoldBack(1);
    EXPECT_EQ(f.Sounds(), c.sounds);
    EXPECT_EQ(f.Banner(), Strings{"show"});
    EXPECT_EQ(f.Counters(), "shown");
    EXPECT_FALSE(DataController::Instance()->Back);
    f.h.Frames(1);
    EXPECT_EQ(f.h.rt().activeSceneName(), "Main");
    EXPECT_FALSE(f.h.rt().quitRequested());
    EXPECT_EQ(f.h.log.Errors(), 0) << f.h.log.All();
  }
}

TEST(BackKeys, DoNothingOffAndroid) {
  for (const char* behaviour : {"MainBackButton", "StageBackButton", "BackButton", "TestBack"}) {
    SCOPED_TRACE(behaviour);
    MenuFixture f("desktop");
    f.h.WriteScene("Keys", SceneWith(behaviour));
    f.Start("Keys");
    f.HoldBack(30);
    f.h.Frames(1);
    EXPECT_TRUE(f.Sounds().empty());
    EXPECT_TRUE(f.Banner().empty());
    EXPECT_EQ(f.h.rt().activeSceneName(), "Keys");
    EXPECT_FALSE(f.h.rt().quitRequested());
    if (auto toggle = f.h.Get<TestBack>("Keys")) {
      EXPECT_FALSE(toggle->panel);
    }
  }
}

TEST(TestBack, TogglesThePanelAndLocksTheKeyForATenthOfASecond) {
  MenuFixture f;
  f.h.WriteScene("Keys", R"({"objects": [
    {"name": "Keys", "components": [{"type": "TestBack", "Panel": "Panel"}]},
    {"name": "Panel", "active": false}]})");
  f.Start("Keys");
  auto toggle = f.h.Get<TestBack>("Keys");
  auto panel = toggle->Panel;

  f.HoldBack(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(toggle->panel);
  EXPECT_FALSE(toggle->delay);

  f.HoldBack(4);  // within the lock: nothing
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(f.Sounds(), Strings{"back"});

  f.h.Frames(3);  // the lock has run out (0.13 s after the toggle)
  EXPECT_TRUE(toggle->delay);
  f.HoldBack(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(toggle->panel);
  EXPECT_EQ(f.Sounds(), (Strings{"back", "back"}));

  // Held on, the key toggles again in the first frame after each lock runs out: four or five toggles in
  // a held half second, depending on the frame a lock ends in.
  f.h.Frames(10);
  f.Clear();
  f.HoldBack(30);
  auto toggles = f.Sounds().size();
  EXPECT_GE(toggles, 4u);
  EXPECT_LE(toggles, 5u);
}
