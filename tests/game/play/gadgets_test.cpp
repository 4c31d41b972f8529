/*
 * Loads small levels around one kind of gadget each and checks where things stand after a counted
 * number of frames. Platforms, block respawners and barriers are built from JSON, and the ball's
 * record supplies the halt flag that the platforms obey. The ball is parked at (50, 50), out of
 * reach, and is moved in only when a test wants a contact. A frame is 0.02 s, and the expected
 * positions and waits are worked out from that.
 */
#include "engine/physics/rigidbody_2d.h"
#include "game/play/barrier_ctrl.h"
#include "game/play/broken_block_rezen.h"
#include "game/play/move_block_ctrl.h"
#include "game/play/up_down_block_ctrl.h"
#include "objects_fixture.h"

namespace {

using objtest::BallJson;
using Gadgets = objtest::LevelTest;

// Both platforms head for their first mark, turn there, and stand still while the world is halted.
TEST_F(Gadgets, PlatformsSlideBetweenTheirMarksAndHaltWithTheWorld) {
  LoadLevel(BallJson(50, 50) + R"(,
    {"name": "L", "position": [-1, 0]}, {"name": "R", "position": [1, 0]},
    {"name": "D", "position": [0, -1]}, {"name": "U", "position": [0, 1]},
    {"name": "Side", "components": [{"type": "BoxCollider2D"},
      {"type": "MoveBlockCtrl", "Left": "L", "Right": "R", "moveSpeed": 2}]},
    {"name": "Lift", "position": [5, 0], "components": [
      {"type": "UpDownBlockCtrl", "Up": "U", "Down": "D", "moveSpeed": 2}]},
    {"name": "Still", "position": [3, 0], "components": [
      {"type": "MoveBlockCtrl", "Left": "L", "Right": "R", "moveSpeed": 2}]})");
  auto side = h.Find("Side");
  auto lift = h.Find("Lift");
  h.Frames(10);  // 0.2 s at 2 units per second
  EXPECT_NEAR(side->transform().position().x, 0.4f, 1e-4);
  EXPECT_NEAR(lift->transform().position().y, 0.4f, 1e-4);
  EXPECT_FLOAT_EQ(h.Find("Still")->transform().position().x, 3) << "placed past Right, it never moves";

  // 25 frames at 0.04 units each make 1.0, which is Right's x, so the direction flags should have
  // swapped by now.
  h.Frames(15);  // reached 1 and turned
  EXPECT_FALSE(h.Get<MoveBlockCtrl>("Side")->RightPosition);
  EXPECT_TRUE(h.Get<MoveBlockCtrl>("Side")->LeftPosition);
  EXPECT_FALSE(h.Get<UpDownBlockCtrl>("Lift")->UpPosition);
  float x = side->transform().position().x, y = lift->transform().position().y;
  // The platform moves in whole steps, so it may pass the mark by up to one step of 0.04 before it
  // turns; the last term covers rounding.
  EXPECT_LT(x, 1.0f + 0.04f + 1e-4);

  record()->Stop = true;
  h.Frames(10);
  EXPECT_FLOAT_EQ(side->transform().position().x, x);
  EXPECT_FLOAT_EQ(lift->transform().position().y, y);
  record()->Stop = false;
  h.Frames(1);
  EXPECT_LT(side->transform().position().x, x);

  engine::Destroy(ball());
  h.Frames(1);
  // Read again after the frame in which the ball goes, so that any movement in that frame does not
  // count against the standstill.
  x = side->transform().position().x;
  h.Frames(10);
  EXPECT_FLOAT_EQ(side->transform().position().x, x) << "still for good once the ball is gone";
}

// The zone counts from the first entry; entries while counting add nothing; each idle entry brings
// one block `span` seconds later, broken or not.
TEST_F(Gadgets, BlockRespawnersBringABlockBackAfterTheirSpan) {
  h.WriteTemplate("Prefabs/BrokenBlock", R"({"name": "Block", "tag": "Mash",
                                             "components": [{"type": "BoxCollider2D"}]})");
  LoadLevel(BallJson(50, 50) + R"(,
    {"name": "Zone", "position": [4, 2, 3], "components": [{"type": "BoxCollider2D", "isTrigger": true},
      {"type": "BrokenBlockRezen2", "BrokenBlock": "Prefabs/BrokenBlock", "span": 0.5}]})");
  // The level names the component BrokenBlockRezen2, yet it is found here as BrokenBlockRezen.
  auto rezen = h.Get<BrokenBlockRezen>("Zone");
  h.Frames(1);
  EXPECT_FALSE(rezen->enabled());
  MoveBall(4, 2);
  h.Frames(1);
  EXPECT_TRUE(rezen->enabled());
  EXPECT_TRUE(rezen->counting);
  MoveBall(50, 50);
  h.Seconds(0.2);
  // Shows that the count is not restarted. From the first entry to the check for one block there
  // are 1 + 10 + 1 + 10 + 5 = 27 frames, or 0.54 s, just over the span. Counted from this second
  // entry there would be only 16 frames, or 0.32 s, and no block yet.
  MoveBall(4, 2);  // a second entry while counting
  h.Frames(1);
  MoveBall(50, 50);
  h.Seconds(0.2);
  EXPECT_EQ(Count("Block"), 0);
  h.Seconds(0.1);
  ASSERT_EQ(Count("Block"), 1) << "one block, span seconds after the first entry";
  // The zone stands at z 3, so this also shows that the block takes the zone's x and y but lies at
  // z 0.
  EXPECT_EQ(rezen->BrokenBlockUpdate->transform().position(), engine::Vec3(4, 2, 0));
  EXPECT_FALSE(rezen->enabled());
  EXPECT_FALSE(rezen->counting);
  // Two more spans go by, so a block owed to the second entry would have shown up by now.
  h.Seconds(1);
  EXPECT_EQ(Count("Block"), 1);

  // The ball stays inside this time, which is still a single entry and so brings a single block.
  MoveBall(4, 2);  // the block still stands: another comes anyway
  h.Seconds(0.6);
  EXPECT_EQ(Count("Block"), 2);
}

// A layer-10 striker makes the barrier log and push its own body by -barrier x its position; another
// layer does nothing; without a body it only logs.
TEST_F(Gadgets, TheBarrierPushesItsOwnBodyOnlyForLayer10) {
  // Strikers weigh 0.001 against the barrier's 1, so the collision itself hardly moves the barrier
  // and what is measured is the force it applies to itself. They all start at y -1, the barrier's
  // height.
  auto striker = [](const char* name, float x, int layer) {
    return std::string(R"({"name": ")") + name + R"(", "layer": )" + std::to_string(layer) +
           R"(, "position": [)" + std::to_string(x) + R"(, -1], "components": [
      {"type": "Rigidbody2D", "mass": 0.001, "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.25}]})";
  };
  LoadLevel(BallJson(50, 50) + R"(,
    {"name": "Barrier", "position": [2, -1], "components": [
      {"type": "Rigidbody2D", "mass": 1, "gravityScale": 0, "fixedRotation": true},
      {"type": "BoxCollider2D"}, {"type": "BarrierCtrl", "barrier": 5}]},
    {"name": "Bare", "position": [0, 10], "components": [{"type": "BoxCollider2D"},
                                                         {"type": "BarrierCtrl", "barrier": 5}]},)" +
            striker("Other", 1.3f, 3) + "," + striker("Strike", 0, 10) + "," + striker("StrikeBare", -2, 10));
  auto barrier = h.Find("Barrier")->GetComponent<engine::Rigidbody2D>();
  EXPECT_FALSE(h.Get<BarrierCtrl>("Bare")->rigid) << "no body of its own";
  auto other = h.Find("Other")->GetComponent<engine::Rigidbody2D>();
  other->SetVelocity({1, 0});
  h.Frames(2);
  // The loss of speed proves that the contact took place; without it the empty log below would
  // prove nothing.
  EXPECT_LT(other->velocity().x, 0.5f) << "struck";
  EXPECT_EQ(h.log.Count("Barrier"), 0) << "layer 3 strikes silently";
  EXPECT_NEAR(barrier->velocity().x, 0, 1e-3);
  // Clears what little the first contact left, so that the next reading holds the barrier's own
  // force alone.
  barrier->SetVelocity({0, 0});

  // The first striker has to go because the next one is put in the same spot, x 1.3, where its
  // edge at 1.55 overlaps the barrier's left side at 1.5.
  h.Find("Other")->SetActive(false);
  h.Find("Strike")->transform().SetPosition({1.3f, -1, 0});
  h.Frames(2);  // the strike, then the force over one step: (-10, 5) x 0.02 / 1 kg
  EXPECT_EQ(h.log.Count("Barrier"), 1);
  EXPECT_NEAR(barrier->velocity().x, -0.2f, 0.01f);
  EXPECT_NEAR(barrier->velocity().y, 0.1f, 0.01f);

  // The bare box reaches down to y 9.5 and the striker's top is at 9.55, so the two touch at once.
  h.Find("StrikeBare")->transform().SetPosition({0, 9.3f, 0});
  h.Frames(2);
  EXPECT_EQ(h.log.Count("Barrier"), 2) << "without a body it still logs, and applies nothing";
}

}  // namespace
