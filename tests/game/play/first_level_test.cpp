// The first level played from a fresh data folder with the game's own assets, as the runner plays it:
// one run steered into the kill zone, one run steered to the flag.

#include <gtest/gtest.h>

#include "support/replay.h"

using engine::Json;
using pwhtest::Played;

namespace {

// Looks an object up by its full path, such as "Canvas/DiePanel". A null result means the dump
// holds no match, so callers assert the pointer before they read through it.
const Json* Object(const Json& dump, const std::string& path) { return pwhtest::FindInDump(dump, "path", path); }
// Searches by tag because the ball is made during play; null is itself a result here, since the
// death run uses it to show that no ball is left.
const Json* Ball(const Json& dump) { return pwhtest::FindInDump(dump, "tag", "Player"); }
using pwhtest::ComponentIn;

// The harness lives only for this call, so the tests can check only what Played carries out of it:
// the dumps and the saved values.
Played PlayShipped(const std::string& scriptName) {
  pwhtest::Harness h;
  return pwhtest::PlayShipped(h, scriptName);
}

}  // namespace

TEST(FirstLevel, SteeredOffTheGroundTheBallDiesAndTheDeathIsSaved) {
  Played run = PlayShipped("first-level-death.json");
  // The indexes below follow the order in which the script takes its dumps, so a dump added to or
  // dropped from the script shifts what each check looks at.
  ASSERT_EQ(run.dumps.size(), 4u);
  const Json* start = Ball(run.dumps[0]);
  ASSERT_TRUE(start);
  EXPECT_EQ((*start)["path"], "StartPoint/ball1") << "made at the start mark, as its child";
  EXPECT_NEAR((*start)["position"][0].get<double>(), -4, 0.01);
  const Json* right = Ball(run.dumps[1]);
  ASSERT_TRUE(right);
  EXPECT_GT((*right)["position"][0].get<double>(), 0) << "followed the touch on the right";
  EXPECT_EQ(run.dumps[2]["scene"], "StartMap1_1");
  const Json* panel = Object(run.dumps[2], "Canvas/DiePanel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE((*panel)["active"].get<bool>()) << "the death panel is shown";
  EXPECT_FALSE(Ball(run.dumps[2])) << "the ball is gone";
  const Json* controller = Object(run.dumps[3], "DataController");
  ASSERT_TRUE(controller);
  const Json& records = ComponentIn(*controller, "DataController");
  EXPECT_EQ(records["gameData"]["StageLeaf"], 1) << "the leaf on the way";
  EXPECT_EQ(records["gameData2"]["StageLeaf"], 1) << "counted in both records";
  EXPECT_EQ(run.savedFirst["DieData"], 1);
}

TEST(FirstLevel, SteeredRightTheBallTakesTwoLeavesAndWinsAtTheFlag) {
  Played run = PlayShipped("first-level-clear.json");
  ASSERT_EQ(run.dumps.size(), 4u);
  const Json* ball = Ball(run.dumps[1]);
  ASSERT_TRUE(ball);
  // The run must still have its ball here: the win freezes it, while the death run ends with no
  // ball at all.
  const Json& record = ComponentIn(*ball, "BallCtrl5");
  EXPECT_TRUE(record["Stop"].get<bool>()) << "the ball is frozen at the flag";
  EXPECT_FALSE(record["key"].get<bool>());
  const Json* panel = Object(run.dumps[2], "Canvas/ClearPanel3");
  ASSERT_TRUE(panel);
  EXPECT_TRUE((*panel)["active"].get<bool>()) << "two leaves show the third panel";
  EXPECT_EQ(run.savedFirst["Clear1_1"], 1);
  EXPECT_EQ(run.savedFirst["LeafCount1"], 2);
  EXPECT_EQ(run.savedFirst["Leaf"], 2);
  EXPECT_EQ(run.savedFirst["ClearData"], 1);
}
