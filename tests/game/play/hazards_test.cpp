/*
 * Checks the things that can kill the ball or warn of it: falling stones, the generator that drops
 * them, and a pan that flashes on timers. The fixture writes one stone template, which the
 * generator copies during play and a level can also place directly. Halting goes through the
 * ball's record, and destroying the ball stops stones and generator alike. Time advances in frames
 * of 0.02 s, so waits are chosen a few frames to either side of a span.
 */
#include "game/play/down_stone.h"
#include "game/play/down_stone_generator.h"
#include "game/play/pan.h"
#include "objects_fixture.h"

namespace {

using objtest::BallJson;

class Hazards : public objtest::LevelTest {
 protected:
  Hazards() {
    h.WriteTemplate("Prefabs/DownStone", R"({"name": "Stone", "tag": "EndLine", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true},
        {"type": "SpriteRenderer"}, {"type": "DownStone", "sprites": ["Sprite/A", "Sprite/B"]}]})");
  }
  // Collects stones by object name, whether dropped or placed by the level. The list is a
  // snapshot: take it again to see new stones, or keep the old one to ask whether a stone is gone.
  std::vector<engine::Ref<engine::GameObject>> Stones() {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const auto& o : h.rt().AllObjects()) {
      if (o->name() == "Stone") out.push_back(o);
    }
    return out;
  }
};

// The generator drops a stone at its mark (z 0) each time the count passes `span`; a stone falls
// 0.04 a frame; both stand still while the world is halted and for good once the ball is gone.
TEST_F(Hazards, TheGeneratorDropsStonesThatFallAFixedStepPerFrame) {
  LoadLevel(BallJson(50, 50) + R"(,
    {"name": "Mark", "position": [3, 10, 4]},
    {"name": "Gen", "components": [{"type": "DownStoneGenerator", "stone": "Prefabs/DownStone",
                                    "span": 0.5, "DropPosition": "Mark"}]})");
  // 24 frames stay just under the 0.5 s span; the 3 frames added below bring the count to 0.54 s,
  // past it once but far from twice.
  h.Seconds(0.48);
  EXPECT_TRUE(Stones().empty());
  h.Seconds(0.06);
  ASSERT_EQ(Stones().size(), 1u);
  auto stone = Stones()[0];
  auto at = stone->transform().position();
  EXPECT_FLOAT_EQ(at.x, 3);
  EXPECT_FLOAT_EQ(at.z, 0) << "z 0, whatever the mark's";
  EXPECT_GT(at.y, 10 - 2 * 0.04f - 1e-4) << "at the mark, a frame's fall at most below it";
  EXPECT_EQ(objtest::LookOf(stone), "Sprite/A");
  float y = stone->transform().position().y;
  h.Frames(10);
  EXPECT_NEAR(stone->transform().position().y, y - 0.4f, 1e-4);

  record()->Stop = true;
  auto gen = h.Get<DownStoneGenerator>("Gen");
  // Both the stone's height and the generator's count are kept, because a count that ran on during
  // the halt would drop a stone soon after the release.
  float delta = gen->delta;
  y = stone->transform().position().y;
  h.Seconds(1);
  EXPECT_FLOAT_EQ(stone->transform().position().y, y);
  EXPECT_FLOAT_EQ(gen->delta, delta);
  EXPECT_EQ(Stones().size(), 1u);
  record()->Stop = false;

  engine::Destroy(ball());
  h.Frames(1);
  // The baseline is taken one frame after the ball is destroyed; the 2 s that follow would
  // otherwise be enough for several more stones.
  size_t count = Stones().size();
  y = stone->transform().position().y;
  h.Seconds(2);
  EXPECT_EQ(Stones().size(), count);
  EXPECT_FLOAT_EQ(stone->transform().position().y, y);
}

// A stone touching the ball ends both and marks the death; a "change" zone swaps its look once;
// the generator's own zone removes objects tagged "EndLine".
TEST_F(Hazards, StonesKillTheBallChangeTheirLookAndEndInTheGeneratorsZone) {
  // A span of 100 s keeps the generator from adding stones, so the three placed ones are all there
  // is. Each starts at y 0.9, above the ball, the change zone and the generator's zone in turn,
  // and the indexes below rely on that order.
  LoadLevel(BallJson(0, 0) + R"(,
    {"name": "Change", "tag": "change", "position": [5, 0], "components": [
      {"type": "BoxCollider2D", "isTrigger": true}]},
    {"name": "Gen", "position": [10, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true},
      {"type": "DownStoneGenerator", "stone": "Prefabs/DownStone", "span": 100}]},
    {"template": "Prefabs/DownStone", "position": [0, 0.9]},
    {"template": "Prefabs/DownStone", "position": [5, 0.9]},
    {"template": "Prefabs/DownStone", "position": [10, 0.9]})");
  // Fetched while the ball exists, because its Bomb flag is read after the ball has been
  // destroyed.
  auto kept = record();
  auto stones = Stones();
  ASSERT_EQ(stones.size(), 3u);
  // 20 frames make a fall of 0.8. A zone's top is at 0.5 and a stone's radius is 0.25, so contact
  // comes below y 0.75, on the fourth frame.
  h.Seconds(0.4);  // each falls 0.04 a frame into what lies below it
  EXPECT_TRUE(stones[0].IsGone());
  EXPECT_TRUE(kept.IsGone()) << "the ball's object is destroyed";
  EXPECT_TRUE(kept->Bomb);
  EXPECT_EQ(objtest::LookOf(stones[1]), "Sprite/B");
  EXPECT_TRUE(stones[2].IsGone()) << "an EndLine object in the generator's zone is removed";
}

TEST_F(Hazards, PanFlashesOnItsThreeTimers) {
  LoadLevel(BallJson(50, 50) + R"(,
    {"name": "Pan", "components": [{"type": "SpriteRenderer"},
                                   {"type": "Pan", "sprites": ["Sprite/A", "Sprite/B"]}]})");
  auto pan = h.Find("Pan");
  auto flashing = [&] { return objtest::LookOf(pan) == "Sprite/B"; };
  std::vector<int> flashStarts;  // whole seconds in which a flash begins
  bool was = false;
  int firstFlashFrames = 0;
  h.Frames(1);
  EXPECT_EQ(objtest::LookOf(pan), "Sprite/A");
  // 21 s at 50 frames a second, long enough to take in the flash that starts at 20 s.
  for (int frame = 0; frame < 50 * 21; ++frame) {
    h.Frames(1);
    bool now = flashing();
    // Only the change from plain to flashing is recorded, so timers that fall due together, as at
    // 20 s, give one entry and not two.
    if (now && !was) flashStarts.push_back(static_cast<int>(h.rt().clock().time));
    // Comes after the push so that the first frame of the flash is counted too; the count ends
    // when a second flash is recorded.
    if (now && flashStarts.size() == 1) ++firstFlashFrames;
    was = now;
  }
  EXPECT_NEAR(firstFlashFrames / 50.0, 0.2, 0.021) << "each flash lasts 0.2 s";
  EXPECT_EQ(flashStarts, (std::vector<int>{4, 5, 8, 10, 12, 15, 16, 20}));
}

}  // namespace
