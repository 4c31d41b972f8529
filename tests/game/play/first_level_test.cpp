// The first level played from a fresh data folder with the game's own assets, as the runner plays it:
// one run steered into the kill zone, one run steered to the flag.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/runner/runner.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

using engine::Json;

namespace {

struct Played {
  std::vector<Json> dumps;
  Json savedFirst;
  Json savedSecond;
};

Played PlayShipped(const std::string& scriptName) {
  Played played;
  pwhtest::Harness h;
  h.config.assetDirs = {engine::DefaultAssetsDir()};
  std::ifstream in(engine::DefaultAssetsDir().parent_path() / "tools" / "scripts" / scriptName);
  Json script = Json::parse(in);
  EXPECT_EQ(engine::CheckScript(script), "");
  EXPECT_TRUE(h.Load("Start"));
  std::ostringstream out;
  EXPECT_EQ(engine::PlayScript(h.rt(), script, out), "");
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) played.dumps.push_back(Json::parse(line));
  played.savedFirst = Json::parse(std::ifstream(h.dataDir() / "Purlwickhopper.json"));
  played.savedSecond = Json::parse(std::ifstream(h.dataDir() / "Purlwickhopper2.json"));
  return played;
}

const Json* Object(const Json& dump, const std::string& path) {
  for (const auto& o : dump["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

const Json* Ball(const Json& dump) {
  for (const auto& o : dump["objects"]) {
    if (o["tag"] == "Player") return &o;
  }
  return nullptr;
}

const Json& Component(const Json& object, const std::string& type) {
  for (const auto& c : object["components"]) {
    if (c["type"] == type) return c;
  }
  static const Json none;
  return none;
}

}  // namespace

TEST(FirstLevel, SteeredOffTheGroundTheBallDiesAndTheDeathIsSaved) {
  Played run = PlayShipped("first-level-death.json");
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
  const Json& records = Component(*controller, "DataController");
  EXPECT_EQ(records["gameData"]["StageLeaf"], 1) << "the leaf on the way";
  EXPECT_EQ(records["gameData2"]["StageLeaf"], 1) << "counted in both records";
  EXPECT_EQ(run.savedFirst["DieData"], 1);
}

TEST(FirstLevel, SteeredRightTheBallTakesTwoLeavesAndWinsAtTheFlag) {
  Played run = PlayShipped("first-level-clear.json");
  ASSERT_EQ(run.dumps.size(), 4u);
  const Json* ball = Ball(run.dumps[1]);
  ASSERT_TRUE(ball);
  const Json& record = Component(*ball, "BallCtrl5");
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
