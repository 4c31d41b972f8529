#include "engine/scene/registry.h"
#include "game/play/potal.h"
#include "objects_fixture.h"

namespace {

using objtest::BallJson;

// Pair 3: an entrance zone at the origin, its exit at local (10, 0) under a parent at (0, 5) (shown at
// (10, 5)), and a rock (a second dynamic body) parked well away at (-10, 0).
std::string PotalLevel(float ballX) {
  return BallJson(ballX, 0) + R"(,
    {"name": "Potal3", "tag": "Potal", "components": [{"type": "BoxCollider2D", "isTrigger": true},
                                                      {"type": "Potal3"}]},
    {"name": "Exits", "position": [0, 5], "children": [
      {"name": "Potal3_1", "tag": "Potal", "position": [10, 0], "components": [
        {"type": "BoxCollider2D", "isTrigger": true}, {"type": "Potal3_1"}]}]},
    {"name": "Rock", "position": [-10, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                                                          {"type": "CircleCollider2D", "radius": 0.25}]})";
}

class Teleporters : public objtest::LevelTest {
 protected:
  engine::Ref<Potal> entrance() { return h.Get<Potal>("Potal3"); }
  engine::Ref<Potal> exit() { return h.Get<Potal>("Exits/Potal3_1"); }
  engine::Vec2 ballAt() { return ball()->transform().position().xy(); }
};

TEST_F(Teleporters, TheBallThatStaysTheHoldTimeIsSentToThePartnersLocalPosition) {
  LoadLevel(PotalLevel(0));
  EXPECT_FLOAT_EQ(entrance()->timer, 0.1f);
  EXPECT_FLOAT_EQ(exit()->timer, 3.0f);
  body()->SetVelocity({0.01f, 0});
  h.Frames(1);  // entry: the timer restarts
  EXPECT_FLOAT_EQ(entrance()->timer, 0);
  h.Frames(4);  // stays begin in the step after the entry: 0.06 s so far
  EXPECT_NEAR(ballAt().x, 0, 0.1);
  h.Frames(2);  // the stay that brings the timer to 0.1 (0.02 five times, give or take a rounding)
  EXPECT_EQ(ballAt(), engine::Vec2(10, 0)) << "the partner's local position, not its world one";
  EXPECT_FLOAT_EQ(body()->gravityScale(), 2);
  EXPECT_EQ(body()->velocity(), engine::Vec2(0, 0));
}

TEST_F(Teleporters, LeavingBeforeTheHoldSendsNothingAndTheExitSendsBackOnlyAfterThreeSeconds) {
  LoadLevel(PotalLevel(0));
  h.Frames(3);
  MoveBall(-4, 0);
  h.Frames(5);
  EXPECT_EQ(ballAt(), engine::Vec2(-4, 0));

  // Placed in the exit's zone (world (10, 5)) the ball waits 3 s there before it goes back.
  MoveBall(10, 5);
  h.Frames(1);
  EXPECT_FLOAT_EQ(exit()->timer, 0);
  h.Seconds(2.9);
  EXPECT_EQ(ballAt(), engine::Vec2(10, 5));
  h.Seconds(0.2);
  EXPECT_NEAR(ballAt().x, 0, 1e-4) << "the entrance's local position";
  EXPECT_NEAR(ballAt().y, 0, 0.1) << "falling from there with gravity scale 2";
}

// The mend: another body resting in a zone neither restarts nor advances the timer, and never moves
// the ball, wherever the ball is.
TEST_F(Teleporters, OnlyTheBallsOwnContactsCount) {
  LoadLevel(PotalLevel(-6));
  auto rock = h.Find("Rock");
  rock->transform().SetPosition({0, 0, 0});
  h.Frames(10);
  EXPECT_EQ(ballAt(), engine::Vec2(-6, 0)) << "a rock in the zone leaves the ball where it is";
  EXPECT_FLOAT_EQ(entrance()->timer, 0.1f) << "and does not touch the timer";

  MoveBall(0, 0);  // the ball joins the rock: its own hold applies, once
  h.Frames(4);
  EXPECT_EQ(ballAt(), engine::Vec2(0, 0));
  h.Frames(3);
  EXPECT_EQ(ballAt(), engine::Vec2(10, 0));
}

TEST_F(Teleporters, AMissingPartnerIsLoggedAndTheBallStays) {
  LoadLevel(BallJson(0, 0) + R"(,
    {"name": "Potal8", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "Potal8"}]})");
  h.Frames(10);
  EXPECT_EQ(h.log.Count("partner 'Potal8_1' not found"), 1);
  EXPECT_EQ(ballAt(), engine::Vec2(0, 0));
  EXPECT_GT(h.Get<Potal>("Potal8")->timer, 0.1f) << "its timer still runs";
}

TEST(TeleporterNames, EveryPairIsRegisteredWithItsPartnerAndHold) {
  for (const auto& row : Potal::kRows) {
    auto made = engine::Registry::Global().Create(row.name);
    auto potal = std::dynamic_pointer_cast<Potal>(made);
    ASSERT_TRUE(potal) << row.name;
    EXPECT_EQ(potal->className(), row.name);
    std::string name(row.name), partner(row.partner);
    EXPECT_EQ(row.entrance ? name + "_1" : name, row.entrance ? partner : partner + "_1");
    EXPECT_FLOAT_EQ(potal->timer, row.entrance ? 0.1f : 3.0f);
  }
}

}  // namespace
