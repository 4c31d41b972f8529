// The shipped boss replays, played as the runner plays them (seed 0, the game's own assets, from the start
// scene) on a save whose only progress is level 20 of the stage cleared: the player waits for "Main",
// opens the stage, closes its first-visit panel where one opens, presses the boss button and wins the
// battle by steering alone; and stage 1's battle lost.

#include <gtest/gtest.h>

#include <fstream>

#include "support/replay.h"

using engine::Json;
using pwhtest::Played;

namespace {

Played PlayShipped(const std::string& scriptName, int stage) {
  pwhtest::Harness h;
  // The one field of progress, in the record that holds it; the rest of the record takes its defaults.
  const std::string key = "Clear" + std::to_string(stage) + "_20";
  std::ofstream(h.dataDir() / (stage <= 5 ? "Purlwickhopper.json" : "Purlwickhopper2.json")) << Json{{key, 1}}.dump();
  h.config.seed = 0;  // the runner's default
  return pwhtest::PlayShipped(h, scriptName);
}

const Json* Find(const Json& dump, const std::string& key, const std::string& value) {
  return pwhtest::FindInDump(dump, key, value);
}
using pwhtest::ComponentIn;

}  // namespace

class BossReplay : public ::testing::TestWithParam<int> {};

TEST_P(BossReplay, SteeringAloneBeatsTheBossAndTheFirstClearIsSaved) {
  const int s = GetParam();
  Played run = PlayShipped("boss-" + std::to_string(s) + ".json", s);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& scene = run.dumps[0];
  EXPECT_EQ(scene["scene"], "StartMap" + std::to_string(s) + "_Boss");
  const Json* panel = Find(scene, "path", "Canvas/ClearPanel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE((*panel)["active"].get<bool>()) << "Panel1, the clear panel, is shown";
  const Json* ball = Find(scene, "tag", "Player");
  ASSERT_TRUE(ball) << "the ball lives";
  EXPECT_TRUE(ComponentIn(*ball, "BallCtrl5")["Stop"].get<bool>()) << "and is stopped";
  const Json* boss = Find(scene, "tag", "Boss");
  ASSERT_TRUE(boss);
  const Json& record = (*boss)["components"].back();
  EXPECT_LT(record["Bosshp"].get<int>(), 1);
  const Json& saved = s <= 5 ? run.savedFirst : run.savedSecond;
  EXPECT_EQ(saved["Clear" + std::to_string(s) + "_Boss"], s + 4);
  EXPECT_EQ(run.savedFirst["Leaf"], s + 4) << "the first clear pays as many leaves";
  EXPECT_EQ(run.savedFirst["ClearData"], 1);
  EXPECT_EQ(saved["Clear" + std::to_string(s) + "_20"], 1) << "the progress it started from is kept";
}

INSTANTIATE_TEST_SUITE_P(Stages, BossReplay, ::testing::Range(1, 11));

TEST(BossReplayLost, ThreeShotsEndTheBallAndTheDeathPanelShows) {
  Played run = PlayShipped("boss-1-lost.json", 1);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Json& scene = run.dumps[0];
  EXPECT_FALSE(Find(scene, "tag", "Player")) << "the ball is gone";
  const Json* panel = Find(scene, "path", "Canvas/DiePanel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE((*panel)["active"].get<bool>());
  for (const char* heart : {"Canvas/Hearts/Hp1", "Canvas/Hearts/Hp2", "Canvas/Hearts/Hp3"}) {
    EXPECT_FALSE((*Find(scene, "path", heart))["active"].get<bool>()) << heart;
  }
  const Json* boss = Find(scene, "tag", "Boss");
  ASSERT_TRUE(boss);
  EXPECT_GE((*boss)["components"].back()["Bosshp"].get<int>(), 1) << "the boss stands";
  EXPECT_EQ(run.savedFirst["DieData"], 1);
  EXPECT_EQ(run.savedFirst["Clear1_Boss"], 0);
  EXPECT_EQ(run.savedFirst["Leaf"], 0);
}
