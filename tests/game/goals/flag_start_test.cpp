// The goal flag's start step: panels and notices found under the canvas unless the scene presets them,
// and the levels whose start steps fill Panel5 and LeafPlus their own way.

#include <gtest/gtest.h>

#include "goal_level_run.h"

using goaltest::LevelRun;

namespace {

// Root objects a scene can preset the flag's fields with.
const char* kPresetObjects =
    R"(  {"name": "MyPanel2", "active": false}, {"name": "MyPanel5", "active": false},
  {"name": "MyPanel6", "active": false}, {"name": "MyLeafPlus", "active": false},
  {"name": "MyAlready", "active": false})";

std::string Holds(const engine::Ref<engine::GameObject>& field) { return field ? field->Path() : "empty"; }

}  // namespace

TEST(GoalFlagStart, FillsWhatTheSceneLeftEmptyByPreset) {
  struct Case {
    int level;
    std::string presets;  // fields of the flag's component entry
    std::string panel5;
    std::string leafPlus;
  } cases[] = {
      // Levels with the common start step keep every preset.
      {111, "", "Canvas/ClearPanel5", "Canvas/LeafPlus"},
      {111, R"("Panel5": "MyPanel5", "LeafPlus": "MyLeafPlus")", "MyPanel5", "MyLeafPlus"},
      {211, R"("Panel5": "MyPanel5")", "MyPanel5", "Canvas/LeafPlus"},
      // Level 139: Panel5 only when LeafPlus was not preset either; LeafPlus always the canvas's.
      {139, "", "Canvas/ClearPanel5", "Canvas/LeafPlus"},
      {139, R"("Panel5": "MyPanel5")", "MyPanel5", "Canvas/LeafPlus"},
      {139, R"("LeafPlus": "MyLeafPlus")", "empty", "Canvas/LeafPlus"},
      {139, R"("Panel5": "MyPanel5", "LeafPlus": "MyLeafPlus")", "MyPanel5", "Canvas/LeafPlus"},
      // Level 114: a preset LeafPlus stays only beside a preset AlreadyLeafPlus.
      {114, R"("Panel5": "MyPanel5")", "MyPanel5", "Canvas/LeafPlus"},
      {114, R"("LeafPlus": "MyLeafPlus")", "empty", "Canvas/LeafPlus"},
      {114, R"("LeafPlus": "MyLeafPlus", "AlreadyLeafPlus": "MyAlready")", "empty", "MyLeafPlus"},
      // Level 154: LeafPlus always the canvas's.
      {154, R"("LeafPlus": "MyLeafPlus", "AlreadyLeafPlus": "MyAlready")", "empty", "Canvas/LeafPlus"},
      {154, R"("Panel5": "MyPanel5", "LeafPlus": "MyLeafPlus")", "MyPanel5", "Canvas/LeafPlus"},
      // Levels 231, 251, 254 and 259 look Panel5 up over a preset.
      {231, R"("Panel5": "MyPanel5")", "Canvas/ClearPanel5", "Canvas/LeafPlus"},
      {254, R"("Panel5": "MyPanel5", "Panel6": "MyPanel6")", "Canvas/ClearPanel5", "Canvas/LeafPlus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " with " + c.presets);
    std::string entry =
        R"({"type": "FlagScript)" + std::to_string(c.level) + "\"" + (c.presets.empty() ? "" : ", " + c.presets) + "}";
    LevelRun run(c.level, entry, kPresetObjects);
    run.Start(0, 0);
    run.h.Frames(1);
    auto flag = run.flag();
    EXPECT_EQ(Holds(flag->Panel5), c.panel5);
    EXPECT_EQ(Holds(flag->LeafPlus), c.leafPlus);
    EXPECT_EQ(Holds(flag->Panel1), "Canvas/ClearPanel1");
    if (c.level == 254) {
      EXPECT_EQ(Holds(flag->Panel6), "MyPanel6");
    }
    bool presetAlready = c.presets.find("AlreadyLeafPlus") != std::string::npos;
    EXPECT_EQ(Holds(flag->AlreadyLeafPlus), presetAlready ? "MyAlready" : "Canvas/AlreadyLeafPlus");
  }
}

TEST(GoalFlagStart, AThreeLeafLevelKeepsAPresetPanelAndShowsIt) {
  LevelRun run(3, R"({"type": "FlagScript3", "Panel2": "MyPanel2"})", kPresetObjects);
  run.Start(1, 0);
  run.ReachFlag();
  EXPECT_EQ(Holds(run.flag()->Panel2), "MyPanel2");
  EXPECT_TRUE(run.h.Find("MyPanel2")->activeSelf());
  EXPECT_TRUE(run.OnShow().empty()) << "the canvas's own ClearPanel2 stays hidden";
  EXPECT_EQ(run.first().Clear1_3, 1);
}

TEST(GoalFlagStart, Level139WithAPresetLeafPlusHasNoPanelForFourLeaves) {
  LevelRun run(139, R"({"type": "FlagScript139", "LeafPlus": "MyLeafPlus"})", kPresetObjects);
  run.Start(4, 0);
  run.ReachFlag();
  EXPECT_TRUE(run.OnShow().empty());
  EXPECT_EQ(run.second().LeafCount144, 0);
  EXPECT_EQ(run.second().Clear7_19, 0);
  EXPECT_EQ(run.h.log.Count("FlagScript139: no Panel5 to show"), 1);
}

TEST(GoalFlagStart, Level231LeavesPanel5EmptyWhenTheCanvasHasNone) {
  LevelRun run(231, R"({"type": "FlagScript231", "Panel5": "MyPanel5"})", kPresetObjects);
  run.Start(0, 0);
  run.h.Find("Canvas")->FindChild("ClearPanel5")->SetName("Elsewhere");
  run.h.Frames(1);
  EXPECT_EQ(Holds(run.flag()->Panel5), "empty");
  EXPECT_EQ(run.h.log.Count("FlagScript231: the canvas has no child \"ClearPanel5\""), 1);
}

TEST(GoalFlagStart, WithoutACanvasTheStartStepStopsAndTheFlagDoesNothing) {
  LevelRun run(3);
  run.Start(2, 0);
  run.h.Find("Canvas")->SetTag("Untagged");
  run.h.Seconds(1.5);  // the ball falls through the flag
  EXPECT_FALSE(run.ball()->Stop);
  EXPECT_EQ(run.first().ClearData, 0);
  EXPECT_TRUE(run.SavedChanges().empty());
  EXPECT_EQ(run.h.log.Count("FlagScript3: no object tagged \"Canvas\""), 1);
  EXPECT_EQ(run.h.log.Count("FlagScript3: no ball to halt"), 1);
}
