/*
 * Checks respawners, which place items when the level starts and again once a flag on the ball's
 * record has been set for their span. Each test loads marks and a respawner, sets the flag the way
 * a taken item would, runs just past the span and compares the list of item positions. Where a
 * respawner draws at random, the shared generator is seeded, read once to learn the draw, then
 * seeded again so that the respawner meets the same number. Frames are 0.02 s.
 */
#include "engine/platform/random.h"
#include "game/play/item_respawner.h"
#include "objects_fixture.h"

namespace {

using objtest::BallJson;

class Respawners : public objtest::LevelTest {
 protected:
  // The two templates carry different object names, so a search by name also tells which template
  // an item was made from.
  Respawners() {
    h.WriteTemplate("Prefabs/DoubleJumpItem", R"({"name": "Jump", "tag": "DoubleJump"})");
    h.WriteTemplate("Prefabs/UpJumpItem", R"({"name": "Up", "tag": "UpDoubleJump"})");
  }
  // Marks at x = 1, 2, 3 (y = 10, 20, 30).
  static std::string Marks() {
    // Each mark has its own x, so an item's x alone shows which mark was used. M1 also has z 7,
    // which makes an item at z 0 differ from a plain copy of the mark's position.
    return R"({"name": "M1", "position": [1, 10, 7]}, {"name": "M2", "position": [2, 20]},
              {"name": "M3", "position": [3, 30]})";
  }
  // Positions come in the order the objects are listed, and the draw tests rely on new items
  // standing at the end.
  std::vector<engine::Vec3> Where(const std::string& name) {
    std::vector<engine::Vec3> out;
    for (const auto& o : h.rt().AllObjects()) {
      if (o->name() == name) out.push_back(o->transform().position());
    }
    return out;
  }
  void Reseed(uint64_t seed) { engine::Random::Current().Reseed(seed); }
};

// Each class watches its own flag: only that flag starts its count, and the respawn clears only it.
TEST_F(Respawners, EachClassWatchesItsFlagAndRespawnsAfterItsSpan) {
  // The flag is held as a pointer to member, so one test body can set and read a different flag
  // for each class.
  struct Case {
    const char* type;
    bool BallCtrl5::*flag;
    const char* templ;
  };
  const Case cases[] = {{"UpItemGenerator1", &BallCtrl5::Item, "DoubleJumpItem"},
                        {"UpItemGenerator1_1", &BallCtrl5::Item1, "DoubleJumpItem"},
                        {"UpDouble1", &BallCtrl5::UpItem1, "UpJumpItem"},
                        {"UpDouble2", &BallCtrl5::UpItem, "UpJumpItem"}};
  bool BallCtrl5::*all[] = {&BallCtrl5::Item, &BallCtrl5::Item1, &BallCtrl5::UpItem, &BallCtrl5::UpItem1};
  for (const auto& c : cases) {
    // Every case gets a world of its own, so items and flags from one class cannot reach the next.
    // Both templates are named "Item" here, which lets one search serve all four cases.
    pwhtest::Harness run;
    objtest::Configure(run);
    run.WriteTemplate("Prefabs/DoubleJumpItem", R"({"name": "Item", "tag": "DoubleJump"})");
    run.WriteTemplate("Prefabs/UpJumpItem", R"({"name": "Item", "tag": "UpDoubleJump"})");
    ASSERT_TRUE(objtest::LoadLevel(run, BallJson(0, 0) + "," + Marks() + R"(,
      {"name": "Gen", "components": [{"type": ")" + std::string(c.type) + R"(", "Item": "Prefabs/)" + c.templ +
                                                   R"(", "ItemPosition1": "M1", "span": 0.5}]})"));
    auto items = [&] {
      std::vector<engine::Vec3> out;
      for (const auto& o : run.rt().AllObjects()) {
        if (o->name() == "Item") out.push_back(o->transform().position());
      }
      return out;
    };
    run.Frames(1);
    ASSERT_EQ(items().size(), 1u) << c.type << ": the start item";
    EXPECT_EQ(items()[0], engine::Vec3(1, 10, 0)) << "at the mark's x and y, z 0";
    auto ball = run.Get<BallCtrl5>("Ball");
    for (auto other : all) {
      if (other != c.flag) (*ball).*other = true;
    }
    // Twice the span with the other three flags set: a respawner listening to a wrong flag would
    // have placed an item by now.
    run.Seconds(1);
    EXPECT_EQ(items().size(), 1u) << c.type << " ignores the other flags";
    (*ball).*(c.flag) = true;
    // 24 frames, 0.48 s, fall short of the 0.5 s span; 3 more make 0.54 s. Since the other flags
    // waited a full second, this also shows that no time was counted before the right flag was
    // set.
    run.Seconds(0.48);
    EXPECT_EQ(items().size(), 1u) << c.type << ": not before the span";
    run.Seconds(0.06);
    EXPECT_EQ(items().size(), 2u) << c.type << ": one more after the span";
    EXPECT_FALSE((*ball).*(c.flag));
    for (auto other : all) {
      if (other != c.flag) {
        EXPECT_TRUE((*ball).*other) << c.type << " clears only its own flag";
      }
    }
  }
}

// Both respawners count on the same flag. Fast is done after 0.3 s and clears it, which leaves
// Slow with about 0.3 of its 1 s.
TEST_F(Respawners, TwoOnTheSameFlagTheFirstClearsItAndTheOtherKeepsItsCount) {
  LoadLevel(BallJson(0, 0) + "," + Marks() + R"(,
    {"name": "Fast", "components": [{"type": "UpItemGenerator1", "Item": "Prefabs/DoubleJumpItem",
                                     "ItemPosition1": "M1", "span": 0.3}]},
    {"name": "Slow", "components": [{"type": "UpItemGenerator1", "Item": "Prefabs/DoubleJumpItem",
                                     "ItemPosition1": "M2", "span": 1}]})");
  h.Frames(1);
  record()->Item = true;
  h.Seconds(0.4);
  EXPECT_FALSE(record()->Item);
  auto slow = h.Get<ItemRespawner>("Slow");
  float kept = slow->delta;
  EXPECT_GT(kept, 0.25f);
  // Had Slow gone on counting, it would have reached about 1.3 s, past its span, and placed an
  // item.
  h.Seconds(1);
  EXPECT_FLOAT_EQ(slow->delta, kept) << "no count while the flag is clear";
  // Two start items and the one from Fast.
  EXPECT_EQ(Where("Jump").size(), 3u);
}

TEST_F(Respawners, DrawAPicksOneMarkByTheSeededDraw) {
  LoadLevel(BallJson(0, 0) + "," + Marks() + R"(,
    {"name": "Gen", "components": [{"type": "ItemGenerator", "Item": "Prefabs/DoubleJumpItem",
      "ItemPosition1": "M1", "ItemPosition2": "M2", "ItemPosition3": "M3", "span": 0.1}]})");
  h.Frames(1);
  ASSERT_EQ(Where("Jump").size(), 1u);
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Reseed(seed);
    // This draw is only a look ahead. Seeding again with the same value makes the respawner's own
    // draw come out equal, provided that it draws with the same range and that nothing else draws
    // first.
    int r = engine::Random::Current().Range(1, 11);
    Reseed(seed);
    size_t before = Where("Jump").size();
    record()->Item = true;
    // 7 frames are enough for one span of 0.1 s but not for two, so at most one draw falls inside
    // the wait.
    h.Seconds(0.14);
    auto now = Where("Jump");
    ASSERT_EQ(now.size(), before + 1) << "seed " << seed;
    // Up to 3 gives M1, from 7 on gives M2, and what lies between gives M3: a draw of 5 expects x
    // 3.
    float expectedX = r <= 3 ? 1 : r >= 7 ? 2 : 3;
    EXPECT_FLOAT_EQ(now.back().x, expectedX) << "r = " << r;
    EXPECT_FALSE(record()->Item);
  }
}

// Draw B places two items; with ratio2 a whole number, r equal to it places nothing and keeps the flag.
TEST_F(Respawners, DrawBPlacesTwoAndSkipsTheDrawEqualToRatio2) {
  LoadLevel(BallJson(0, 0) + "," + Marks() + R"(,
    {"name": "Gen", "components": [{"type": "ItemGenerator2", "Item": "Prefabs/DoubleJumpItem",
      "UpItemPosition1": "M1", "UpItemPosition2": "M2", "UpItemPosition3": "M3", "span": 0.1, "ratio2": 7}]})");
  h.Frames(1);
  auto start = Where("Jump");
  // Three items stand at the start, at M1, M3 and M1 again, so the first mark holds two.
  ASSERT_EQ(start.size(), 3u);
  EXPECT_FLOAT_EQ(start[0].x, 1);
  EXPECT_FLOAT_EQ(start[1].x, 3);
  EXPECT_FLOAT_EQ(start[2].x, 1);
  // Keeps the test honest: if no seed drew 7, the skipping branch would never have run and the
  // test would pass without checking it.
  bool sawSeven = false;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Reseed(seed);
    int r = engine::Random::Current().Range(1, 11);
    Reseed(seed);
    size_t before = Where("Jump").size();
    record()->Item = true;
    h.Seconds(0.14);
    auto now = Where("Jump");
    if (r == 7) {
      sawSeven = true;
      EXPECT_EQ(now.size(), before);
      EXPECT_TRUE(record()->Item) << "the flag stays set for another draw";
      record()->Item = false;
      continue;
    }
    ASSERT_EQ(now.size(), before + 2) << "r = " << r;
    // The last two entries are the new pair in the order they were placed. A draw of 2 gives M1
    // and M3, 5 gives M2 and M3, and 9 gives M1 and M2.
    float a = now[now.size() - 2].x, b = now.back().x;
    if (r <= 3) EXPECT_TRUE(a == 1 && b == 3) << r;
    else if (r < 7) EXPECT_TRUE(a == 2 && b == 3) << r;
    else EXPECT_TRUE(a == 1 && b == 2) << r;
  }
  EXPECT_TRUE(sawSeven) << "pick more seeds";
}

// Only the mark's height is used: M1 is at x 1, but the first item stands at x -5 and the next at
// a drawn x, both at y 10.
TEST_F(Respawners, ItemGenerator3StartsAtMinus5AndRespawnsAtARandomX) {
  LoadLevel(BallJson(0, 0) + "," + Marks() + R"(,
    {"name": "Gen", "components": [{"type": "ItemGenerator3", "Item": "Prefabs/DoubleJumpItem",
                                    "ItemPosition1": "M1", "span": 0.1}]})");
  h.Frames(1);
  ASSERT_EQ(Where("Jump").size(), 1u);
  EXPECT_EQ(Where("Jump")[0], engine::Vec3(-5, 10, 0));
  Reseed(3);
  // The range must match the respawner's own, or the same seed would lead to a different x.
  int x = engine::Random::Current().Range(-11, -1);
  Reseed(3);
  record()->Item = true;
  h.Seconds(0.14);
  ASSERT_EQ(Where("Jump").size(), 2u);
  EXPECT_EQ(Where("Jump")[1], engine::Vec3(float(x), 10, 0));
}

TEST_F(Respawners, UpDouble3UsesTheUpItemTemplateAndStillRespawnsAfterTheBallIsGone) {
  LoadLevel(BallJson(0, 0) + "," + Marks() + R"(,
    {"name": "Gen", "components": [{"type": "UpDouble3", "UpItem": "Prefabs/UpJumpItem",
      "UpItemPosition1": "M1", "UpItemPosition2": "M2", "UpItemPosition3": "M3", "span": 0.1}]})");
  h.Frames(1);
  EXPECT_EQ(Where("Up").size(), 3u);
  // The flag has to be set and the reference taken before the ball is destroyed, since the flag is
  // read again afterwards.
  auto kept = record();
  kept->UpItem = true;
  engine::Destroy(ball());
  // Lets the destruction take effect. It uses up only 0.02 s of the 0.1 s span, so the draw still
  // comes after the seeding below.
  h.Frames(1);
  ASSERT_TRUE(kept.IsGone());
  Reseed(1);  // any draw but one equal to ratio2 (6.6 never is)
  h.Seconds(0.14);
  // Three start items and the two of one draw; the flag is cleared as well, although the ball that
  // owned it is gone.
  EXPECT_EQ(Where("Up").size(), 5u);
  EXPECT_FALSE(kept->UpItem);
}

// The two broken respawners watch different flags, Item and Item1, so each runs its own count and
// neither clears the other's flag.
TEST_F(Respawners, AMissingMarkOrTemplateIsLoggedAndSkipped) {
  LoadLevel(BallJson(0, 0) + "," + Marks() + R"(,
    {"name": "NoMark", "components": [{"type": "UpItemGenerator1", "Item": "Prefabs/DoubleJumpItem",
                                       "span": 0.1}]},
    {"name": "NoTemplate", "components": [{"type": "UpItemGenerator1_1", "Item": "Prefabs/Nothing",
                                           "ItemPosition1": "M1", "span": 0.1}]})");
  h.Frames(1);
  EXPECT_EQ(Where("Jump").size(), 0u);
  // One message from the start item; the respawn below tries again and brings the count to two, so
  // the failure is logged at each attempt.
  EXPECT_EQ(h.log.Count("mark ItemPosition1 missing"), 1);
  EXPECT_EQ(h.log.Count("template 'Prefabs/Nothing' not found"), 1);
  record()->Item = true;
  record()->Item1 = true;
  h.Seconds(0.14);
  EXPECT_FALSE(record()->Item) << "the flag is still cleared after the skipped placing";
  EXPECT_FALSE(record()->Item1);
  EXPECT_EQ(h.log.Count("mark ItemPosition1 missing"), 2);
  EXPECT_EQ(h.log.Count("template 'Prefabs/Nothing' not found"), 2);
}

}  // namespace
