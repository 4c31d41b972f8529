// The ball's reactions to what it strikes and enters, through real contacts: the velocity is zeroed
// for every collision, then the other object's tag picks the reaction.

#include <gtest/gtest.h>

#include <functional>

#include "level_fixture.h"
#include "engine/core/time.h"

namespace {

using playtest::LevelTest;

// Makes the JSON of one box, 4 wide and 0.5 high, centred on (x, y): with y = -1 its top lies at
// -0.75. Name and tag go in unescaped, so neither may hold a quote or a backslash.
std::string BlockAt(const std::string& name, const std::string& tag, float x, float y, bool trigger = false) {
  return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + ", " +
         std::to_string(y) + R"(], "components": [{"type": "BoxCollider2D", "size": [4, 0.5], "isTrigger": )" +
         (trigger ? "true" : "false") + R"(}, {"type": "PlayHitCounter"}]})";
}

// The check gets the fixture as well as the ball, so a case can play more frames after the hit,
// for reactions that end later.
struct TagCase {
  std::string tag;
  std::function<void(LevelTest&, BallCtrl5&)> expect;
};

class BallCollision : public LevelTest, public ::testing::WithParamInterface<TagCase> {};

// The ball starts at x 0 straight above the block, so sideways speed or a shift in x afterwards
// comes from the reaction. DoubleJumping is preset to true so that a tag which clears it can be
// told from one which leaves it alone.
TEST_P(BallCollision, ZeroesTheVelocityThenReactsByTag) {
  LoadLevel(BlockAt("Block", GetParam().tag, 0, -1), {0, 1});
  auto ball = Ball();
  ASSERT_TRUE(ball);
  ball->DoubleJumping = true;
  ball->rigid->SetVelocity({0, -1});
  // The check must run on the frame of the hit: later, gravity or the glide has already changed
  // the values it compares.
  ASSERT_TRUE(FramesUntilHit("Block"));
  GetParam().expect(*this, *ball);
}

// The tolerance of 1e-4 holds only before gravity acts on the new speed: at scale 2 one step of
// 0.02 s takes off about 0.39.
void ExpectBounce(LevelTest&, BallCtrl5& ball, float vy) {
  EXPECT_FLOAT_EQ(ball.rigid->velocity().x, 0);
  EXPECT_NEAR(ball.rigid->velocity().y, vy, 1e-4);
  EXPECT_EQ(ball.sprite->sprite, ball.sprites[1]);
  EXPECT_FALSE(ball.DoubleJumping);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, BallCollision,
    ::testing::Values(
        TagCase{"Ground", [](LevelTest& lv, BallCtrl5& b) { ExpectBounce(lv, b, b.bounce); EXPECT_EQ(lv.Plays("jump"), 1); }},
        TagCase{"Button", [](LevelTest& lv, BallCtrl5& b) { ExpectBounce(lv, b, b.bounce); EXPECT_EQ(lv.Plays("jump"), 1); }},
        TagCase{"Double",
                [](LevelTest& lv, BallCtrl5& b) {
                  ExpectBounce(lv, b, 2 * b.bounce);
                  EXPECT_EQ(b.rigid->gravityScale(), 2);
                  EXPECT_EQ(lv.Plays("double"), 1);
                }},
        TagCase{"Mash",
                [](LevelTest& lv, BallCtrl5& b) {
                  ExpectBounce(lv, b, b.bounce);
                  EXPECT_EQ(lv.Plays("broken"), 1);
                  // The hit alone does not remove the block, so it must still be found on this
                  // frame.
                  EXPECT_TRUE(lv.h.Find("Block"));
                  lv.h.Frames(10);  // the ball leaves it: the block breaks
                  EXPECT_FALSE(lv.h.Find("Block"));
                }},
        // The glide of the same frame has already carried the ball 0.1 further, and at rest its look is
        // back to index 0 by then.
        TagCase{"Straight",
                [](LevelTest& lv, BallCtrl5& b) {
                  // The scale is also the glide's switch: 0 carries the ball right, 0.001 left.
                  // The block's centre is (0, -1), so the ball is set 1.3 beside and 0.2 below it
                  // before the glide's step.
                  EXPECT_EQ(b.rigid->gravityScale(), 0);
                  EXPECT_NEAR(b.transform().position().x, 1.3f + 0.1f, 1e-4);
                  EXPECT_NEAR(b.transform().position().y, -1.2f, 1e-4);
                  EXPECT_FALSE(b.DoubleJumping);
                  EXPECT_EQ(lv.Plays("straight"), 1);
                }},
        TagCase{"!Straight",
                [](LevelTest& lv, BallCtrl5& b) {
                  EXPECT_EQ(b.rigid->gravityScale(), 0.001f);
                  EXPECT_NEAR(b.transform().position().x, -1.3f - 0.1f, 1e-4);
                  EXPECT_NEAR(b.transform().position().y, -1.2f, 1e-4);
                  EXPECT_EQ(lv.Plays("straight"), 1);
                }},
        TagCase{"Wall",
                [](LevelTest& lv, BallCtrl5& b) {
                  // The push is sideways only, away from zero speed to exactly 2. Input stays
                  // locked after it: still off at 0.2 s, back on by 0.26 s.
                  EXPECT_EQ(b.rigid->velocity(), (engine::Vec2{2, 0}));
                  EXPECT_EQ(b.rigid->gravityScale(), 2);
                  EXPECT_FALSE(b.DoubleJumping);
                  EXPECT_FALSE(b.key);
                  lv.h.Seconds(0.2);
                  EXPECT_FALSE(b.key);
                  lv.h.Seconds(0.06);
                  EXPECT_TRUE(b.key);
                }},
        TagCase{"!Wall", [](LevelTest&, BallCtrl5& b) { EXPECT_EQ(b.rigid->velocity(), (engine::Vec2{-2, 0})); }},
        TagCase{"Untagged",
                [](LevelTest& lv, BallCtrl5& b) {
                  // The baseline for the other tags: the speed is zeroed, while look,
                  // DoubleJumping and sound stay as they were.
                  EXPECT_EQ(b.rigid->velocity(), (engine::Vec2{0, 0}));
                  EXPECT_EQ(b.sprite->sprite, b.sprites[0]);
                  EXPECT_TRUE(b.DoubleJumping);
                  EXPECT_EQ(lv.Plays("jump"), 0);
                }},
        TagCase{"Bomb",
                [](LevelTest& lv, BallCtrl5& b) {
                  // The ball's object is destroyed here, yet its fields can still be read through
                  // the reference, which the checks below rely on.
                  EXPECT_TRUE(b.IsGone());
                  EXPECT_FALSE(lv.h.Find("Block"));
                  EXPECT_TRUE(b.Bomb);
                  EXPECT_FALSE(b.DoubleJumping);
                  EXPECT_EQ(lv.Plays("die"), 1);
                  EXPECT_EQ(SoundManager::instance->BGMAudio->volume(), 0);
                }}),
    [](const auto& tagInfo) {
      // Test names may hold only letters, digits and underscores, so "!Wall" becomes
      // "ReverseWall", which also keeps it distinct from "Wall".
      std::string name = tagInfo.param.tag;
      if (name[0] == '!') name = "Reverse" + name.substr(1);
      return name;
    });

// Trigger zones: items, cannon, teleporter, goal flag and a pressed button.
class BallTrigger : public LevelTest {
 protected:
  // Drops the ball through a zone with this tag onto an untagged floor; stops early once `done` holds.
  void Enter(const std::string& tag, std::function<bool()> done = [] { return false; }) {
    // The zone spans y -0.75 to -0.25 and the floor's top is at -2.75, so the ball passes through
    // the zone first. The floor is untagged because landing on it then changes no flag and plays
    // no jump sound.
    LoadLevel(BlockAt("Zone", tag, 0, -0.5f, true) + "," + BlockAt("Floor", "Untagged", 0, -3), {0, 1});
    ASSERT_TRUE(Ball());
    Ball()->DoubleJumping = true;
    // The condition is tested before each frame, and 60 frames are the limit whether or not it
    // ever holds, so the caller has to check the outcome itself.
    for (int i = 0; i < 60 && !done(); ++i) h.Frames(1);
  }
};

TEST_F(BallTrigger, ItemsSetTheirFlagsAndTheMarker) {
  Enter("DoubleJump");
  auto ball = Ball();
  EXPECT_TRUE(ball->Item && ball->DoubleJump && ball->Item1);
  EXPECT_FALSE(ball->DoubleUpJump);
  EXPECT_FALSE(h.Find("Zone"));
  auto marker = h.Find("LeafData")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(marker->sprite, h.Find("LeafData")->GetComponent<LeafData>()->sprites[1]);
  EXPECT_EQ(Plays("double"), 1);
}

TEST_F(BallTrigger, UpItemSetsItsFlags) {
  Enter("UpDoubleJump");
  auto ball = Ball();
  EXPECT_TRUE(ball->DoubleUpJump && ball->UpItem && ball->UpItem1);
  EXPECT_FALSE(ball->DoubleJump || ball->Item);
  EXPECT_EQ(Plays("double"), 1);
}

TEST_F(BallTrigger, CannonHidesTheBallsLookAndFlagTurnsTheBackKeyOff) {
  Enter("Cannon");
  EXPECT_FALSE(Ball()->sprite->visible());
  EXPECT_FALSE(Ball()->BackButtonDefence);
}

TEST_F(BallTrigger, FlagTurnsTheBackKeyOff) {
  Enter("Flag");
  EXPECT_TRUE(Ball()->BackButtonDefence);
}

TEST_F(BallTrigger, TeleporterLocksInputFor015Seconds) {
  // Stopping on the first locked frame matters: the full 60 frames would outlast the lock. The
  // probes at 0.12 s and 0.16 s then lie on both sides of 0.15 s.
  Enter("Potal", [this] { return Ball() && !Ball()->key; });
  auto ball = Ball();
  EXPECT_FALSE(ball->key);
  h.Seconds(0.12);
  EXPECT_FALSE(ball->key);
  h.Seconds(0.04);
  EXPECT_TRUE(ball->key);
}

TEST_F(BallTrigger, PressedButtonBounces) {
  // Stops as soon as the jump sounds, while the speed still equals the bounce. This zone is a
  // trigger, so the bounce comes without a solid contact.
  Enter("Button", [this] { return Plays("jump") > 0; });
  auto ball = Ball();
  EXPECT_NEAR(ball->rigid->velocity().y, ball->bounce, 1e-4);
  EXPECT_FALSE(ball->DoubleJumping);
  EXPECT_EQ(Plays("jump"), 1);
}

}  // namespace
