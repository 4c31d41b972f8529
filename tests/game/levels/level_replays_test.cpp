// The level replays in tools/replays, one test each: played from the start scene with the save that
// opens the level and nothing more, with the replays' fixed seed and clock, each wins the level with
// every leaf on the right record, logs no warning or error, and still does with everything after the
// level's load a frame earlier or later.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/log.h"
#include "engine/runner/runner.h"
#include "game/core/level_numbering.h"
#include "game/goals/goal_levels.h"
#include "support/harness.h"
#include "tools/replay_search/level_run.h"

using engine::Json;
using levelrun::LevelId;

namespace levelrun {
void PrintTo(const LevelId& level, std::ostream* out) { *out << level.replayName(); }
}  // namespace levelrun

namespace {

std::vector<LevelId> ShippedReplays() {
  std::vector<LevelId> found;
  const std::regex pattern(R"(level-(\d+)-(\d+)\.json)");
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(levelrun::ReplayDir(), missing)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, pattern)) found.push_back({std::stoi(m[1]), std::stoi(m[2])});
  }
  std::sort(found.begin(), found.end(), [](auto a, auto b) { return a.number() < b.number(); });
  return found;
}

// The steps a player can take, and the one load of a stage nothing opens.
void ExpectOnlyPlayerSteps(const Json& replay, LevelId level) {
  int loads = 0;
  for (const auto& step : replay) {
    const std::string kind = step.begin().key();
    if (kind == "load") {
      ++loads;
      EXPECT_GE(level.stage, 11) << "a load where a button leads";
      EXPECT_EQ(step["load"], "Stage" + std::to_string(level.stage));
    } else {
      EXPECT_TRUE(kind == "frames" || kind == "seconds" || kind == "touches" || kind == "back" || kind == "click")
          << step.dump();
    }
  }
  EXPECT_LE(loads, 1);
}

class LevelReplay : public testing::TestWithParam<LevelId> {};

TEST_P(LevelReplay, WinsWithEveryLeafAndSurvivesAOneFrameShift) {
  const LevelId level = GetParam();
  std::ifstream in(levelrun::ReplayDir() / level.replayName());
  const Json replay = Json::parse(in);
  ASSERT_EQ(engine::CheckScript(replay), "");
  ExpectOnlyPlayerSteps(replay, level);
  ASSERT_GE(levelrun::FirstLevelStep(replay, level), 0) << "the level's button, then a wait of a frame or more";
  const GoalLevel* row = GoalLevelOf(level.number());
  ASSERT_TRUE(row);

  for (int shift : {0, -1, 1}) {
    SCOPED_TRACE("shifted by " + std::to_string(shift));
    pwhtest::LogCapture log;
    pwhtest::TempDir data("pwh-replay");
    levelrun::WriteOpeningSave(data.path(), level);
    {
      auto rt = levelrun::MakeRuntime(data.path());
      ASSERT_TRUE(rt->LoadSceneNow("Start"));
      std::ostringstream out;
      EXPECT_EQ(engine::PlayScript(*rt, levelrun::Shifted(replay, level, shift), out), "");
      EXPECT_EQ(rt->Find("Canvas/ClearPanel" + std::to_string(row->leaves + 1)).IsNull(), false)
          << "the panel of every leaf is shown";
    }
    std::string problems;
    for (const auto& [at, line] : log.lines) {
      if (at >= engine::LogLevel::Warning) problems += line + "\n";
    }
    EXPECT_EQ(problems, "") << "logged while playing";
    std::ifstream saved(data.path() / levelrun::RecordFileOf(level));
    ASSERT_TRUE(saved) << "nothing saved";
    const Json record = Json::parse(saved);
    const LevelNumber number{level.stage, level.level};
    EXPECT_EQ(record.value(number.ClearName(), 0), 1);
    EXPECT_EQ(record.value(number.LeafCountName(), 0), row->leaves);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, testing::ValuesIn(ShippedReplays()),
                         [](const testing::TestParamInfo<LevelId>& param) {
                           return "Level" + std::to_string(param.param.stage) + "_" + std::to_string(param.param.level);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplay);

}  // namespace
