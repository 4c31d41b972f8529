// Interactive play runs on real frame time, capped at the settings' frame rate when the renderer has no
// vsync, with the physics on its fixed step as always.

#include <gtest/gtest.h>

#include "desktop/desktop_fixture.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"

namespace {
class FrameClock : public engine::Behaviour {
 public:
  std::vector<float> deltas;
  int steps = 0;
  void FixedUpdate() override { ++steps; }
  void Update() override {
    deltas.push_back(engine::Time::deltaTime());
    if (deltas.size() == 30) engine::Runtime::Current().RequestQuit();
  }
};
}  // namespace

PWH_REGISTER(FrameClock) {}

TEST(DesktopPacing, InteractivePlayTakesRealFrameTimeAtTheCapAndKeepsTheFixedStep) {
  desktoptest::DesktopHarness d(false);
  d.h.WriteScene("Clock", R"({"objects": [{"name": "Clock", "components": [{"type": "FrameClock"}]}]})");
  ASSERT_TRUE(d.Open(320, 180));
  ASSERT_TRUE(d.h.Load("Clock"));
  const double nominal = d.h.rt().clock().frameDelta;
  const auto started = SDL_GetTicks64();
  engine::desktop::PlayInteractive(d.h.rt());
  const double seconds = static_cast<double>(SDL_GetTicks64() - started) / 1000.0;
  auto clock = d.h.Get<FrameClock>("Clock");
  ASSERT_EQ(clock->deltas.size(), 30u);
  double sum = 0;
  for (float dt : clock->deltas) {
    EXPECT_GT(dt, 0);
    EXPECT_LE(dt, 0.1f);
    sum += dt;
  }
  // Game time follows the real time (frames cut at a tenth of a second on a busy machine) and no
  // frame is shorter than the cap allows.
  EXPECT_LE(sum, seconds + 0.05);
  EXPECT_GT(sum, 29 * nominal * 0.9);
  EXPECT_NEAR(clock->steps, sum / d.h.rt().clock().fixedDelta, 2.0) << "physics on its fixed step";
  EXPECT_DOUBLE_EQ(d.h.rt().clock().frameDelta, nominal) << "the fixed frame length is back for scripts";
}
