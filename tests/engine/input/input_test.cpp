/*
 * Checks what Input and Screen answer to behaviours at different moments of their life. The two
 * probes are registered so that scene JSON can attach them by type name; they store what they were
 * told, and the tests compare those records afterwards. One test drives the input through a runner
 * script, another writes touches straight into the runtime without loading a scene.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/runner/runner.h"
#include "engine/scene/registry.h"
#include "support/harness.h"

namespace {

// What one Update saw; first means something only when touches is above 0.
struct FrameInput {
  int touches;
  engine::Vec2 first;
  bool back;
};

// Records what Input answers in each frame and in each physics step (the ball steers from FixedUpdate).
class InputProbe : public engine::Behaviour {
 public:
  std::vector<FrameInput> frames;
  std::vector<int> stepTouches;
  void Update() override {
    // GetTouch is asked only when a touch exists, because an index past the end writes to the log.
    int n = engine::Input::touchCount();
    frames.push_back({n, n > 0 ? engine::Input::GetTouch(0).position : engine::Vec2{},
                      engine::Input::GetKey(engine::KeyCode::Escape)});
  }
  void FixedUpdate() override { stepTouches.push_back(engine::Input::touchCount()); }
};

// Works out the aspect ratio in a field initialiser, before any callback, as the ball does.
class AspectProbe : public engine::Behaviour {
 public:
  // The casts keep the division in floating point: 1920 by 1080 gives about 1.78.
  float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  float halfwidth = engine::Screen::width() * 0.5f;
};

}  // namespace

PWH_REGISTER(InputProbe) {}
PWH_REGISTER(AspectProbe) {}

TEST(Input, TouchesAndBackKeyFollowTheRunnerSteps) {
  pwhtest::Harness h;
  h.WriteScene("Level", R"({"objects": [{"name": "Probe", "components": [{"type": "InputProbe"}]}]})");
  ASSERT_TRUE(h.Load("Level"));
  // Touch and key steps set a state that holds until a later step changes it, and the frames steps
  // let time pass. 1 + 2 + 2 + 1 frames give the six Updates expected below, and the touches set
  // before the second frames step are still down in the third.
  auto script = engine::Json::parse(R"([
    {"frames": 1},
    {"touches": [[100, 200], [2000, 50]]}, {"frames": 2},
    {"back": true}, {"frames": 2},
    {"back": false}, {"touches": []}, {"frames": 1}
  ])");
  ASSERT_EQ(engine::CheckScript(script), "");
  std::ostringstream out;
  ASSERT_EQ(engine::PlayScript(h.rt(), script, out), "");

  auto probe = h.Get<InputProbe>("Probe");
  ASSERT_EQ(probe->frames.size(), 6u);
  const FrameInput expected[] = {
      {0, {}, false}, {2, {100, 200}, false}, {2, {100, 200}, false},
      {2, {100, 200}, true}, {2, {100, 200}, true},  // a held key answers in every frame it is held
      {0, {}, false},
  };
  for (size_t i = 0; i < probe->frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(probe->frames[i].touches, expected[i].touches);
    EXPECT_EQ(probe->frames[i].first, expected[i].first);
    EXPECT_EQ(probe->frames[i].back, expected[i].back);
  }
  // Physics steps see the touches too.
  EXPECT_NE(std::find(probe->stepTouches.begin(), probe->stepTouches.end(), 2), probe->stepTouches.end());
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(Input, SecondTouchAndOutOfRangeTouch) {
  pwhtest::Harness h;
  h.rt().input().touches = {{10, 20}, {30, 40}};
  EXPECT_EQ(engine::Input::GetTouch(1).position, (engine::Vec2{30, 40}));
  EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 1);

  // With two touches, index 2 is one past the end: the caller still gets a touch, at (0, 0), and
  // one log line tells of it.
  engine::Touch missing = engine::Input::GetTouch(2);
  EXPECT_EQ(missing.position, (engine::Vec2{0, 0}));
  EXPECT_EQ(h.log.Count("GetTouch(2)"), 1);
}

TEST(Screen, SizeIsKnownWhenABehaviourIsConstructed) {
  pwhtest::Harness h;
  // The size must be set before Load, since the probe's field initialisers run while the scene is
  // being built.
  h.config.screenWidth = 1920;
  h.config.screenHeight = 1080;
  h.WriteScene("Level", R"({"objects": [{"name": "Ball", "components": [{"type": "AspectProbe"}]}]})");
  ASSERT_TRUE(h.Load("Level"));
  auto probe = h.Get<AspectProbe>("Ball");
  ASSERT_TRUE(probe);
  EXPECT_FLOAT_EQ(probe->ratio, 1920.0f / 1080.0f);
  EXPECT_FLOAT_EQ(probe->halfwidth, 960.0f);
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(engine::Screen::height(), 1080);
}
