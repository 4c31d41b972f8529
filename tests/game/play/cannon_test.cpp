#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/physics/physics_2d.h"
#include "game/play/cannon.h"
#include "game/play/ready.h"
#include "game/play/shoot.h"
#include "objects_fixture.h"

namespace {

using objtest::BallJson;

// A cannon at the origin (trigger 1 x 1, tag "Cannon") swinging between marks at +30 and -30 degrees,
// its launcher on the barrel (a child trigger), and the sound service with the cannon's clip.
std::string CannonLevel(float rotation, float shootSpeed = 60) {
  return BallJson(0, 0.2f) + R"(,
    {"name": "LeftMark", "rotation": 30}, {"name": "RightMark", "rotation": -30},
    {"name": "Cannon", "tag": "Cannon", "rotation": )" + std::to_string(rotation) + R"(, "components": [
      {"type": "BoxCollider2D", "isTrigger": true},
      {"type": "Cannon", "Left": "LeftMark", "Right": "RightMark"}],
     "children": [{"name": "Launcher", "components": [{"type": "BoxCollider2D", "isTrigger": true},
                                                      {"type": "shoot", "Shoot": )" +
         std::to_string(shootSpeed) + R"(}]}]},
    {"name": "SoundManager", "components": [{"type": "SoundManager", "myAudio": "SoundManager/Effect",
                                             "cannon": "Sound/cannon"}],
     "children": [{"name": "Effect", "components": [{"type": "AudioSource"}]}]})";
}

class CannonTest : public objtest::LevelTest {
 protected:
  CannonTest() { h.WriteAsset("Resources/Sound/cannon.ogg", "OggS headless never decodes it"); }
  engine::Ref<Cannon> cannon() { return h.Get<Cannon>("Cannon"); }
  float angle() { return h.Find("Cannon")->transform().eulerZ(); }
  int cannonSounds() { return engine::AudioSystem::Of(h.rt()).headless()->PlayCount("Sound/cannon"); }
};

TEST_F(CannonTest, CatchesTheBallHoldsItAndSwingsBetweenTheMarks) {
  LoadLevel(CannonLevel(0));
  record()->DoubleJumping = true;
  body()->SetGravityScale(2);
  body()->SetVelocity({1, 1});
  h.Frames(1);  // the start steps switch the cannon off; the first physics step brings the ball in
  ASSERT_TRUE(cannon()->enabled());
  EXPECT_FLOAT_EQ(body()->gravityScale(), 0);
  EXPECT_FALSE(record()->DoubleJumping);
  EXPECT_EQ(ball()->transform().position(), engine::Vec3(0, 0, 0));

  h.Frames(9);  // 0.2 s at 50 degrees per second (the frame of the catch turns too), toward Right
  EXPECT_NEAR(angle(), -10, 0.01);
  EXPECT_EQ(ball()->transform().position(), engine::Vec3(0, 0, 0)) << "held at the centre";

  h.Frames(20);  // past -30 by at most one frame's turn, then back toward Left
  EXPECT_FALSE(cannon()->RightRotation);
  EXPECT_TRUE(cannon()->LeftRotation);
  float lowest = angle();
  EXPECT_GE(lowest, -31.01f);
  h.Frames(10);
  EXPECT_GT(angle(), lowest);
}

TEST_F(CannonTest, AHaltedWorldHoldsTheBallWithoutSwinging) {
  LoadLevel(CannonLevel(0));
  h.Frames(6);
  float before = angle();
  record()->Stop = true;
  MoveBall(0.1f, 0.1f);  // still inside; the hold puts it back
  h.Frames(10);
  EXPECT_FLOAT_EQ(angle(), before);
  EXPECT_EQ(ball()->transform().position(), engine::Vec3(0, 0, 0));
  record()->Stop = false;
  h.Frames(1);
  EXPECT_LT(angle(), before);
}

// The swing compares quaternion z components, so a cannon already past Right's angle never turns;
// 320 degrees is -40 and counts as past it too.
TEST(CannonSwing, ACannonPlacedPastTheRightMarkNeverSwings) {
  struct Case {
    float rotation;
    bool swings;
  };
  for (Case c : {Case{-40, false}, Case{320, false}, Case{-20, true}, Case{340, true}}) {
    pwhtest::Harness h;
    objtest::Configure(h);
    ASSERT_TRUE(objtest::LoadLevel(h, CannonLevel(c.rotation)));
    h.Frames(5);
    float now = h.Find("Cannon")->transform().eulerZ();
    EXPECT_EQ(now != c.rotation, c.swings) << "placed at " << c.rotation << ", now " << now;
  }
}

// The shot leaves both triggers in the step that launches it, before the cannon's per-frame hold.
TEST_F(CannonTest, TheLauncherArmsAfterAPauseAndFiresAlongTheBarrel) {
  LoadLevel(CannonLevel(0));
  auto launcher = h.Get<shoot>("Cannon/Launcher");
  auto display = ball()->GetComponent<engine::SpriteRenderer>();
  record()->sprite = display;
  display->SetEnabled(false);  // the ball hides itself on the cannon's trigger
  h.Frames(4);
  record()->Stop = true;  // hold the barrel still for the shot
  float barrel = angle();
  ASSERT_LT(barrel, 0) << "it has swung";
  Touch(true);  // held from before the launcher is armed
  EXPECT_FALSE(launcher->enabled());
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(8, 23));

  const double entered = 0.02;  // the first physics step
  while (!launcher->enabled() && h.rt().clock().time < 1) {
    EXPECT_EQ(body()->velocity(), engine::Vec2(0, 0));
    h.Frames(1);
  }
  ASSERT_TRUE(launcher->enabled());
  EXPECT_NEAR(h.rt().clock().time - entered, 0.3, 0.041) << "armed 0.3 s after the entry";
  h.Frames(1);  // fires and leaves both triggers
  float radians = barrel * engine::kDegToRad;
  EXPECT_NEAR(body()->velocity().x, -60 * std::sin(radians), 1e-3);
  EXPECT_NEAR(body()->velocity().y, 60 * std::cos(radians), 1e-3);
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(8, 23)) << "the cannon's walls let the shot through";
  EXPECT_FALSE(launcher->enabled());
  EXPECT_FALSE(cannon()->enabled());
  EXPECT_FLOAT_EQ(angle(), 0) << "upright again";
  EXPECT_FLOAT_EQ(body()->gravityScale(), 2);
  EXPECT_TRUE(display->enabled()) << "the launcher shows the ball again";
  EXPECT_EQ(cannonSounds(), 1);
  h.Seconds(0.4);
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(8, 23));
  h.Seconds(0.12);
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(8, 23)) << "back 0.5 s after the ball left";
}

TEST_F(CannonTest, ATouchBeforeTheLauncherIsArmedDoesNothing) {
  LoadLevel(CannonLevel(0));
  h.Frames(2);
  Touch(true);
  h.Seconds(0.2);
  Touch(false);
  h.Seconds(0.3);
  EXPECT_EQ(body()->velocity(), engine::Vec2(0, 0));
  EXPECT_TRUE(cannon()->enabled()) << "still held";
}

using StartPoint = objtest::LevelTest;

TEST_F(StartPoint, ParksTheBallBelowItWithGravityOff) {
  LoadLevel(BallJson(3, 5.2f) + R"(,
    {"name": "Start", "position": [3, 5], "components": [{"type": "BoxCollider2D", "isTrigger": true,
                                                          "size": [1, 2]}, {"type": "Ready"}]})");
  auto ready = h.Get<Ready>("Start");
  body()->SetGravityScale(2);
  body()->SetVelocity({0, -3});
  h.Frames(1);
  EXPECT_TRUE(ready->enabled());
  EXPECT_FLOAT_EQ(body()->gravityScale(), 0);
  EXPECT_EQ(body()->velocity(), engine::Vec2(0, 0));
  EXPECT_NEAR(ball()->transform().position().y, 4.3f, 1e-5);
  EXPECT_NEAR(ball()->transform().position().x, 3, 1e-5);
  MoveBall(10, 10);
  h.Frames(1);
  EXPECT_FALSE(ready->enabled());
}

}  // namespace
