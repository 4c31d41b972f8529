// The ball's state record, its steering, rails and jumps, the spawner, and the first level as shipped.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/play/ball_skin_update.h"
#include "level_fixture.h"

namespace {

using playtest::LevelTest;

// 2560 x 1440 pixels: the middle is x 1280; the camera's half view of 5 makes A = 4.44 "pixels".
constexpr float kMiddle = 1280;
const std::string kNoFloor;

TEST_F(LevelTest, FreshBallDefaultsAndTheRecordOutlivesItsObject) {
  LoadLevel(kNoFloor);
  auto ball = Ball();
  ASSERT_TRUE(ball);
  EXPECT_TRUE(ball->key);
  EXPECT_EQ(ball->Hp, 3);
  EXPECT_FALSE(ball->Stop || ball->Bomb || ball->Item || ball->Item1 || ball->UpItem || ball->UpItem1);
  EXPECT_FALSE(ball->DoubleJump || ball->DoubleUpJump || ball->DoubleJumping || ball->BackButtonDefence);
  EXPECT_EQ(ball->DoubleJumpPower, 1300);
  EXPECT_EQ(ball->DoubleUpJumpPower, 6);
  EXPECT_EQ(ball->halfwidth, kMiddle);
  EXPECT_FLOAT_EQ(ball->screenRatio, 2560.0f / 1440.0f);
  EXPECT_TRUE(ball->GotTheItem);
  ball->UpItem = true;
  ball->BackButtonDefence = true;
  engine::Destroy(ball->gameObject());
  h.Frames(1);
  EXPECT_TRUE(ball.IsGone());
  EXPECT_TRUE(ball->UpItem);
  EXPECT_TRUE(ball->BackButtonDefence);
}

TEST_F(LevelTest, SteeringMovesThreeUnitsPerSecondBySide) {
  struct Case {
    float touchX, dx;
  };
  for (Case c : {Case{100, -1}, Case{kMiddle + 4, -1}, Case{kMiddle + 5, 1}, Case{2500, 1}}) {
    SCOPED_TRACE(c.touchX);
    LoadLevel(kNoFloor);
    auto ball = Ball();
    ball->rigid->SetGravityScale(2);
    float x0 = ball->transform().position().x;
    Touch({{c.touchX, 500}});
    h.Frames(10);  // 10 physics steps of 0.02 s
    Touch({});
    EXPECT_NEAR(ball->transform().position().x - x0, c.dx * 3 * 0.2f, 1e-4);
    ball->key = false;
    Touch({{c.touchX, 500}});
    h.Frames(5);
    EXPECT_NEAR(ball->transform().position().x - x0, c.dx * 3 * 0.2f, 1e-4);  // no input while key is off
    Touch({});
  }
}

TEST_F(LevelTest, RailGlideMovesATenthPerFrameUntilATouchDropsTheBall) {
  for (float scale : {0.0f, 0.001f}) {
    SCOPED_TRACE(scale);
    LoadLevel(kNoFloor);
    auto ball = Ball();
    ball->rigid->SetVelocity({0, 0});
    ball->rigid->SetGravityScale(scale);
    float x0 = ball->transform().position().x;
    h.Frames(5);
    EXPECT_NEAR(ball->transform().position().x - x0, (scale == 0 ? 0.5f : -0.5f), 1e-4);
    ball->key = false;  // the touch must not also steer, to see the glide's own end
    Touch({{100, 100}});
    h.Frames(1);
    Touch({});
    EXPECT_EQ(ball->rigid->gravityScale(), 2);
    float x1 = ball->transform().position().x;
    h.Frames(3);
    EXPECT_EQ(ball->transform().position().x, x1);
  }
}

TEST_F(LevelTest, DoubleAndUpJumpBothFireInOneStepFromTheMiddleBand) {
  LoadLevel(kNoFloor);
  auto ball = Ball();
  ball->DoubleJump = ball->DoubleUpJump = true;
  ball->rigid->SetVelocity({0, -3});
  ball->transform().SetPosition({0, 0, 0});
  Touch({{kMiddle, 500}, {kMiddle, 600}});  // d = 0: inside [B, A], so both sides of the double jump
  h.Frames(1);
  Touch({});
  EXPECT_FALSE(ball->DoubleJump);
  EXPECT_FALSE(ball->DoubleUpJump);
  EXPECT_TRUE(ball->DoubleJumping);
  // The up jump zeroed the velocity after both forces were asked for; the forces (-3,1)P and (3,1)P
  // act over the step: x cancels, y gains 2P * 0.02 / mass, plus the up impulse 6.
  float mass = ball->rigid->mass();
  EXPECT_NEAR(ball->rigid->velocity().x, 0, 1e-3);
  EXPECT_NEAR(ball->rigid->velocity().y, (2 * 1300 * 0.02f + 6) / mass - 2 * 9.81f * 0.02f, 0.05);
}

TEST_F(LevelTest, DoubleJumpSideAndTheBrakeOnTheOppositeTouch) {
  LoadLevel(kNoFloor);
  auto ball = Ball();
  ball->DoubleJump = true;
  Touch({{2000, 500}, {2000, 600}});
  h.Frames(1);
  EXPECT_GT(ball->rigid->velocity().x, 10);  // thrown right
  EXPECT_TRUE(ball->DoubleJumping);
  Touch({{2000, 500}});
  h.Frames(1);
  EXPECT_TRUE(ball->DoubleJumping);  // same side: no brake
  Touch({{100, 500}});
  h.Frames(1);
  EXPECT_FALSE(ball->DoubleJumping);
  EXPECT_NEAR(ball->rigid->velocity().x, 0.5f, 1e-4);
  Touch({});
}

TEST_F(LevelTest, SpawnerMakesTheFirstSelectedCharactersBallAsAChildOfItsMark) {
  struct Case {
    const char* first;
    const char* second;
    std::string expected;
  };
  for (const Case& c : {Case{"SelectFreeChar", nullptr, "ball1"}, Case{"SelectTwelveChar", "Select17Char", "ball13"},
                        Case{nullptr, "Select15Char", "ball16"}, Case{nullptr, nullptr, ""}}) {
    SCOPED_TRACE(c.expected);
    LoadServices();
    auto dc = DataController::Instance();
    dc->gameData().SelectFreeChar = 0;
    if (c.first) *dc->gameData().Int(c.first) = 1;
    if (c.second) *dc->gameData2().Int(c.second) = 1;
    LoadLevel(kNoFloor, {2, 3});
    auto ball = BallObject();
    if (c.expected.empty()) {
      EXPECT_FALSE(ball);
      EXPECT_TRUE(h.log.Contains("no character is selected"));
      continue;
    }
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->name(), c.expected);
    EXPECT_EQ(ball->parent()->name(), "StartPoint");
    EXPECT_EQ(ball->transform().localPosition().x, 0);
    if (c.first) *dc->gameData().Int(c.first) = 0;
    if (c.second) *dc->gameData2().Int(c.second) = 0;
  }
}

TEST_F(LevelTest, AMissingStartMarkOrTemplateLogsOneLine) {
  h.WriteScene("NoMark", R"({"objects": [{"name": "S", "components": [{"type": "BallSkinUpdate"}]}]})");
  LoadServices();
  EXPECT_TRUE(h.Load("NoMark"));
  EXPECT_EQ(h.log.Count("has no StartPosition"), 1);
  // A template whose sprite list lacks the bounce look: one line, and the ball still bounces.
  h.WriteTemplate("Prefabs/ball1", R"({"name": "ball1", "tag": "Player", "components": [
      {"type": "Rigidbody2D", "gravityScale": 2}, {"type": "CircleCollider2D", "radius": 0.25},
      {"type": "SpriteRenderer"}, {"type": "BallCtrl5", "bounce": 5, "sprites": ["Sprite/Level/leaf"]}]})");
  LoadLevel(R"({"name": "Floor", "tag": "Ground", "position": [0, -2], "components": [
      {"type": "BoxCollider2D", "size": [4, 0.5]}]})");
  h.Seconds(3);
  EXPECT_GE(Plays("jump"), 2);
  EXPECT_EQ(h.log.Count("index 1 is missing"), 1);
}

// The shipped templates and the first level: every template is a complete ball, the level loads clean
// with the services present, and a ball on the ground bounces about a third of the screen high.
TEST_F(LevelTest, ShippedTemplatesAndTheFirstLevel) {
  LoadServices();
  for (int n = 1; n <= 18; ++n) {
    auto ball = h.rt().Instantiate("Prefabs/ball" + std::to_string(n));
    ASSERT_TRUE(ball) << n;
    EXPECT_EQ(ball->tag(), "Player");
    auto ctrl = ball->GetComponent<BallCtrl5>();
    ASSERT_TRUE(ctrl && ctrl->rigid);
    EXPECT_EQ(ctrl->sprites.size(), 2u);
    EXPECT_NE(ctrl->sprites[0], ctrl->sprites[1]);
    engine::Destroy(ball);
  }
  h.log.Clear();
  ASSERT_TRUE(h.Load("StartMap1_1"));
  h.Frames(1);
  auto ball = Ball();
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->gameObject()->parent()->name(), "StartPoint");
  float ground = h.Find("Ground")->transform().position().y + 0.5f;
  float top = -100;
  int bounces = 0;
  for (int i = 0; i < 300; ++i) {
    float before = ball->rigid->velocity().y;
    h.Frames(1);
    if (before < 0 && ball->rigid->velocity().y > 0) ++bounces;
    if (bounces >= 2) top = std::max(top, ball->transform().position().y - 0.25f);
  }
  float screen = 2 * engine::Camera::main()->orthographicSize;
  EXPECT_NEAR((top - ground) / screen, 1.0f / 3, 0.03);
  // The clear panels' next and retry buttons are bound to the stage select screens' handlers, which
  // log until those screens exist; nothing else may be wrong with the level.
  int otherErrors = 0;
  for (const auto& [level, line] : h.log.lines) {
    otherErrors += level == engine::LogLevel::Error &&
                   line.find("'Stage1StartManager' is not a registered behaviour class") == std::string::npos;
  }
  EXPECT_EQ(otherErrors, 0) << h.log.All();
}

}  // namespace
