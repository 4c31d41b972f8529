// The player's mouse, fingers and keys through the desktop front end, from synthesised SDL events: a
// click presses the topmost shown button under the pointer and only that one, touches arrive in logical
// pixels through the letterbox, a held press steers the ball, Escape is the back key, and closing or
// leaving the window reaches the game's own quit and pause paths.

#include <gtest/gtest.h>

#include "desktop/desktop_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_button.h"

using desktoptest::DesktopHarness;

namespace {

// Records what the game reads of the player each frame.
class HandsProbe : public engine::Behaviour {
 public:
  std::vector<int> touchCounts;
  std::vector<engine::Vec2> firstTouch;
  std::vector<bool> back;
  int pauses = 0, resumes = 0, quits = 0;
  void Update() override {
    touchCounts.push_back(engine::Input::touchCount());
    firstTouch.push_back(engine::Input::touchCount() ? engine::Input::GetTouch(0).position : engine::Vec2{-1, -1});
    back.push_back(engine::Input::GetKey(engine::KeyCode::Escape));
  }
  void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
  void OnApplicationQuit() override { ++quits; }
};

const char* kButtons = R"({"objects": [{"name": "Probe", "components": [{"type": "HandsProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Lower", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0], "size": [400, 200]},
       {"type": "Image"}, {"type": "UIButton"}]},
    {"name": "Upper", "components": [{"type": "RectTransform", "anchoredPosition": [200, 0], "size": [400, 200]},
       {"type": "Image"}, {"type": "UIButton"}]},
    {"name": "Hidden", "components": [{"type": "RectTransform", "anchoredPosition": [-800, 0], "size": [300, 200]},
       {"type": "Image"}, {"type": "UIButton"}]},
    {"name": "Panel", "components": [{"type": "RectTransform", "anchoredPosition": [-800, 0], "size": [500, 400]},
       {"type": "Image", "color": "#20202080"}]},
    {"name": "Below", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400], "size": [400, 200]},
       {"type": "Image"}, {"type": "UIButton"}]},
    {"name": "Off", "active": false, "components": [{"type": "RectTransform", "anchoredPosition": [0, 400], "size": [400, 200]},
       {"type": "Image"}, {"type": "UIButton"}]}]}]})";

struct Presses {
  std::map<std::string, int> count;
  void Watch(pwhtest::Harness& h, const std::string& name) {
    auto button = h.Get<engine::UIButton>("Canvas/" + name);
    ASSERT_TRUE(button) << name;
    button->AddListener([this, name] { ++count[name]; });
  }
};

}  // namespace

PWH_REGISTER(HandsProbe) {}

TEST(DesktopInput, AClickPressesOnlyTheTopmostShownButtonUnderThePointer) {
  DesktopHarness d(false);
  d.h.WriteScene("Buttons", kButtons);
  ASSERT_TRUE(d.Open(1280, 720));
  ASSERT_TRUE(d.h.Load("Buttons"));
  Presses presses;
  for (const char* name : {"Lower", "Upper", "Hidden", "Off", "Below"}) presses.Watch(d.h, name);
  d.h.Frames(1);

  struct Case {
    engine::Vec2 at;  // logical pixels
    const char* pressed;
  } cases[] = {
      {{1280 + 100, 720}, "Upper"},   // where the two overlap, the later one lies on top
      {{1280 - 150, 720}, "Lower"},   // only the lower one is there
      {{1280 - 800, 720}, nullptr},   // the panel's background covers the button below it
      {{1280, 720 + 400}, "Below"},   // the hidden button on top of it does not count
      {{100, 100}, nullptr},          // nothing there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressed ? c.pressed : "none");
    presses.count.clear();
    d.Click(d.Output(c.at));
    d.h.Frames(1);
    int total = 0;
    for (const auto& [name, n] : presses.count) total += n;
    EXPECT_EQ(total, c.pressed ? 1 : 0);
    if (c.pressed) {
      EXPECT_EQ(presses.count[c.pressed], 1);
    }
  }
  // Pressed on one button and let go over another: no click.
  presses.count.clear();
  d.MouseDown(d.Output({1280 - 150, 720}));
  d.MouseUp(d.Output({1280, 720 + 400}));
  d.h.Frames(1);
  EXPECT_TRUE(presses.count.empty());
}

TEST(DesktopInput, TouchesArriveInLogicalPixelsThroughTheLetterbox) {
  DesktopHarness d(false);
  d.h.WriteScene("Buttons", kButtons);
  ASSERT_TRUE(d.Open(1000, 1000));  // the picture is 1000 x 562.5 with bars above and below
  ASSERT_TRUE(d.h.Load("Buttons"));
  auto probe = d.h.Get<HandsProbe>("Probe");
  const auto& box = d.window->letterbox();
  ASSERT_NEAR(box.top, 218, 1);

  d.MouseDown({250, 500});
  d.h.Frames(2);
  ASSERT_EQ(probe->touchCounts.back(), 1);
  EXPECT_NEAR(probe->firstTouch.back().x, 640, 1);
  EXPECT_NEAR(probe->firstTouch.back().y, 1440 - (500 - box.top) / box.scale, 1);
  d.MouseMove({1200, 100});  // dragged off the picture: held on its top-right corner
  d.h.Frames(1);
  EXPECT_NEAR(probe->firstTouch.back().x, 2560, 1);
  EXPECT_NEAR(probe->firstTouch.back().y, 1440, 1);
  d.MouseUp({1200, 100});
  d.h.Frames(2);
  EXPECT_EQ(probe->touchCounts.back(), 0);

  d.MouseDown({500, 100});  // on the bar: no touch at all
  d.h.Frames(1);
  EXPECT_EQ(probe->touchCounts.back(), 0);
  d.MouseUp({500, 100});

  // A quick click between two frames is still one frame's touch.
  d.Click({500, 500});
  d.h.Frames(2);
  const size_t n = probe->touchCounts.size();
  EXPECT_EQ(probe->touchCounts[n - 2], 1);
  EXPECT_EQ(probe->touchCounts[n - 1], 0);
}

TEST(DesktopInput, EscapeIsTheBackKeyHeldWhileHeldAndATapIsSeenOnce) {
  DesktopHarness d(false);
  d.h.WriteScene("Buttons", kButtons);
  ASSERT_TRUE(d.Open(640, 360));
  ASSERT_TRUE(d.h.Load("Buttons"));
  auto probe = d.h.Get<HandsProbe>("Probe");
  d.Key(SDLK_ESCAPE, true);
  d.h.Frames(3);
  d.Key(SDLK_ESCAPE, false);
  d.h.Frames(1);
  d.Key(SDLK_ESCAPE, true);
  d.Key(SDLK_ESCAPE, false);
  d.h.Frames(2);
  std::vector<bool> seen(probe->back.end() - 6, probe->back.end());
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false, true, false}));
}

TEST(DesktopInput, ClosingQuitsThroughTheGamesQuitAndLeavingTheWindowPausesIt) {
  DesktopHarness d(false);
  d.h.WriteScene("Buttons", kButtons);
  ASSERT_TRUE(d.Open(640, 360));
  ASSERT_TRUE(d.h.Load("Buttons"));
  auto probe = d.h.Get<HandsProbe>("Probe");
  auto window = [&](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    d.Push(e);
  };
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);  // one background event for both
  d.h.Frames(1);
  EXPECT_EQ(probe->pauses, 1);
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  d.h.Frames(1);
  EXPECT_EQ(probe->resumes, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  d.Push(quit);
  d.h.Frames(1);
  EXPECT_TRUE(d.h.rt().quitRequested());
  EXPECT_EQ(probe->quits, 1);
}

TEST(DesktopInput, WhileAScriptDrivesTheHandsAreLeftOut) {
  DesktopHarness d(false);
  d.h.WriteScene("Buttons", kButtons);
  ASSERT_TRUE(d.Open(640, 360));
  ASSERT_TRUE(d.h.Load("Buttons"));
  d.window->SetPlayerInput(false);
  auto probe = d.h.Get<HandsProbe>("Probe");
  d.h.rt().input().touches = {{10, 10}};  // as the script's "touches" step sets them
  d.MouseDown({320, 180});
  d.Key(SDLK_ESCAPE, true);
  d.h.Frames(1);
  EXPECT_EQ(probe->touchCounts.back(), 1);
  EXPECT_EQ(probe->firstTouch.back().x, 10);
  EXPECT_FALSE(probe->back.back());
}

TEST(DesktopInput, AHeldPressSteersTheBallAndAClickOnTheMenuOpensTheSettings) {
  {
    DesktopHarness d;
    ASSERT_TRUE(d.Open(1280, 720));
    ASSERT_TRUE(d.h.Load("StartMap1_1"));
    d.h.Frames(20);
    auto ball = d.h.rt().FindWithTag("Player");
    ASSERT_TRUE(ball);
    const float start = ball->transform().position().x;
    d.MouseDown(d.Output({2400, 700}));  // the right half of the picture
    d.h.Seconds(1);
    EXPECT_GT(ball->transform().position().x, start + 1) << "followed the held press to the right";
    d.MouseUp(d.Output({2400, 700}));
  }
  {
    DesktopHarness d;
    ASSERT_TRUE(d.Open(1280, 720));
    ASSERT_TRUE(d.h.Load("Main"));
    d.h.Frames(1);
    SDL_Rect setting = d.OutputRect("Canvas/Setting");
    d.Click({setting.x + setting.w / 2, setting.y + setting.h / 2});
    d.h.Frames(2);
    EXPECT_EQ(d.h.rt().activeSceneName(), "Setting");
  }
}
