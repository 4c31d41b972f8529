// The goal contact through real bodies: the ball falls into the flag's trigger in a fixture level.

#include <gtest/gtest.h>

#include "game/play/clear_particle.h"
#include "goal_level_run.h"

using goaltest::LevelRun;
using Changes = std::map<std::string, int>;

TEST(GoalFlag, FirstClearHaltsTheBallShowsThePanelPaysAndSaves) {
  LevelRun run(3);
  run.Start(2, 0, [](LevelRun& r) { r.first().Leaf = 10; });
  run.ReachFlag();

  auto ball = run.ball();
  EXPECT_EQ(ball->rigid->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
  EXPECT_FALSE(ball->key);
  EXPECT_TRUE(ball->Stop);
  EXPECT_EQ(ball->rigid->gravityScale(), 2.0f);
  float y = ball->rigid->position().y;
  run.h.Seconds(1);
  EXPECT_EQ(ball->rigid->position().y, y) << "stays halted at the flag";
  EXPECT_EQ(ball->rigid->velocity(), (engine::Vec2{0, 0}));

  EXPECT_EQ(run.OnShow(), (std::set<std::string>{"ClearPanel3"}));
  EXPECT_EQ(run.ClearEffects(), 1);
  EXPECT_EQ(run.SavedChanges(), (Changes{{"Leaf", 12}, {"ClearData", 1}, {"LeafCount3", 2}, {"Clear1_3", 1}}));
  EXPECT_EQ(run.Interstitials(), 0);
}

TEST(GoalFlag, SavesTheClearAndTheBestCountAtTheLevelsOwnFieldsOfItsRecord) {
  struct Case {
    int level;
    Changes saved;
  } cases[] = {
      {100, {{"Leaf", 3}, {"ClearData", 1}, {"LeafCount100", 3}, {"Clear5_20", 1}}},
      {101, {{"Leaf", 3}, {"ClearData", 1}, {"2:LeafCount106", 3}, {"2:Clear6_1", 1}}},
      {200, {{"Leaf", 3}, {"ClearData", 1}, {"2:LeafCount205", 3}, {"2:Clear10_20", 1}}},
      {201, {{"Leaf", 3}, {"ClearData", 1}, {"2:LeafCount206", 3}, {"2:Clear11_1", 1}}},
      {260, {{"Leaf", 3}, {"ClearData", 1}, {"2:LeafCount265", 3}, {"2:Clear13_20", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    LevelRun run(c.level);
    run.Start(3, 0);
    run.ReachFlag();
    EXPECT_EQ(run.OnShow(), (std::set<std::string>{"ClearPanel4"}));
    EXPECT_EQ(run.SavedChanges(), c.saved);
  }
}

TEST(GoalFlag, TheRunsLeavesAreReadFromTheLevelsRecordOnly) {
  // The first record's StageLeaf means nothing to a level of the second record, and the other way round.
  LevelRun second(120);
  second.Start(1, 0, [](LevelRun& r) { r.first().StageLeaf = 3; });
  second.ReachFlag();
  EXPECT_EQ(second.OnShow(), (std::set<std::string>{"ClearPanel2"}));

  LevelRun first(20);
  first.Start(1, 0, [](LevelRun& r) { r.second().StageLeaf = 3; });
  first.ReachFlag();
  EXPECT_EQ(first.OnShow(), (std::set<std::string>{"ClearPanel2"}));
}

TEST(GoalFlag, PanelAwardAndRecordingByLevelKind) {
  // What a clear with c leaves on best count b shows, pays and records, per kind of level.
  struct Case {
    int level;
    int leaves;
    int best;
    const char* panel;
    int paid;
    int bestAfter;
    bool recorded;  // clear flag written and saved
  } cases[] = {
      {16, 0, 0, "ClearPanel1", 0, 0, true},   {16, 1, 3, "ClearPanel2", 0, 3, true},
      {16, 3, 3, "ClearPanel4", 0, 3, false},  // the "end" row: nothing recorded
      {15, 3, 3, "ClearPanel4", 0, 3, true},   // level 15 records it all the same
      {116, 3, 1, "ClearPanel4", 3, 4, true},  // a best count above the level's three badges
      {116, 3, 5, "ClearPanel4", 0, 5, false}, {119, 3, 2, "ClearPanel4", 3, 5, true},
      {119, 4, 4, "ClearPanel5", 0, 4, false}, {131, 3, 3, "ClearPanel4", 1, 4, true},
      {131, 4, 4, "ClearPanel5", 0, 4, true},  {174, 4, 1, "ClearPanel5", 4, 5, true},
      {174, 5, 5, "ClearPanel6", 0, 5, true},  {199, 3, 1, "ClearPanel4", 3, 4, true},
      {194, 5, 2, "ClearPanel6", 3, 5, true},  {211, 3, 3, "ClearPanel4", 0, 3, false},
      {211, 4, 4, "ClearPanel5", 0, 4, true},  {214, 4, 1, "ClearPanel5", 4, 5, true},
      {214, 5, 0, "ClearPanel6", 5, 5, true},  {214, 3, 4, "ClearPanel4", 0, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.leaves) + " leaves on a best of " +
                 std::to_string(c.best));
    LevelRun run(c.level);
    run.Start(c.leaves, c.best, [](LevelRun& r) { r.first().Leaf = 50; });
    run.ReachFlag();
    EXPECT_EQ(run.OnShow(), (std::set<std::string>{c.panel}));
    EXPECT_EQ(run.first().Leaf, 50 + c.paid);
    EXPECT_EQ(*run.fields().leafCount, c.bestAfter);
    EXPECT_EQ(*run.fields().clear, c.recorded ? 1 : 0);
    EXPECT_EQ(run.SavedChanges().empty(), !c.recorded) << "saved only when recorded";
  }
}

TEST(GoalFlag, ClearCounterShowsTheInterstitialAtExactlyFive) {
  struct Case {
    int before;
    int after;
    int interstitials;
  } cases[] = {{4, 0, 1}, {3, 4, 0}, {5, 6, 0}, {0, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    LevelRun run(42);
    run.Start(0, 0, [&](LevelRun& r) { r.first().ClearData = c.before; });
    run.ReachFlag();
    EXPECT_EQ(run.first().ClearData, c.after);
    EXPECT_EQ(run.SavedFirst()["ClearData"], c.after) << "saved with the clear";
    EXPECT_EQ(run.Interstitials(), c.interstitials);
  }
}

TEST(GoalFlag, CharacterElevensBonusIsPaidAndSavedOnceThenNoticedAsTaken) {
  LevelRun run(24);
  run.Start(3, 0, [](LevelRun& r) {
    r.first().SelectElevenChar = 1;
    r.first().Leaf = 10;
  });
  auto& atPanel = run.SnapshotWhenShown("ClearPanel4");
  run.ReachFlag();
  EXPECT_EQ(run.OnShow(), (std::set<std::string>{"LeafPlus", "ClearPanel4"}));
  // The bonus step saved before the panel: its leaf and flag, not yet the award nor the clear flag.
  EXPECT_EQ(atPanel.first["Leaf"], 11);
  EXPECT_EQ(atPanel.first["Eleven24"], 1);
  EXPECT_EQ(atPanel.first["LeafCount24"], 0);
  EXPECT_EQ(atPanel.first["Clear2_4"], 0);
  EXPECT_EQ(run.SavedChanges(),
            (Changes{{"Leaf", 14}, {"ClearData", 1}, {"Eleven24", 1}, {"LeafCount24", 3}, {"Clear2_4", 1}}));

  // The same ball touches the flag again: counted and shown again, nothing more paid; three leaves
  // on a best of three is the row that records nothing, so nothing is saved.
  run.TouchAgain();
  EXPECT_EQ(run.first().ClearData, 2);
  EXPECT_EQ(run.ClearEffects(), 2);
  EXPECT_TRUE(run.Shown("AlreadyLeafPlus"));
  EXPECT_EQ(run.first().Leaf, 14);
  EXPECT_EQ(run.first().Eleven24, 1);
  EXPECT_EQ(run.SavedFirst()["ClearData"], 1);
}

TEST(GoalFlag, CharacterElevensBonusNeedsTheCharacterAndAFlagOfZeroOrOne) {
  struct Case {
    int selected;
    int eleven;
    std::set<std::string> shown;
    int leaf;
  } cases[] = {
      {0, 0, {"ClearPanel1"}, 0},
      {1, 1, {"AlreadyLeafPlus", "ClearPanel1"}, 0},
      {1, 2, {"ClearPanel1"}, 0},
      {2, 0, {"ClearPanel1"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.selected) + "/" + std::to_string(c.eleven));
    LevelRun run(214);
    run.Start(0, 0, [&](LevelRun& r) {
      r.first().SelectElevenChar = c.selected;
      *r.fields().eleven = c.eleven;
    });
    run.ReachFlag();
    EXPECT_EQ(run.OnShow(), c.shown);
    EXPECT_EQ(run.first().Leaf, c.leaf);
    EXPECT_EQ(*run.fields().eleven, c.eleven);
  }
  // Due on the second record, with every leaf of a five-leaf level: 1 + 5.
  LevelRun run(214);
  run.Start(5, 0, [](LevelRun& r) { r.first().SelectElevenChar = 1; });
  run.ReachFlag();
  EXPECT_EQ(run.OnShow(), (std::set<std::string>{"LeafPlus", "ClearPanel6"}));
  EXPECT_EQ(run.SavedChanges(),
            (Changes{{"Leaf", 6}, {"ClearData", 1}, {"2:Eleven219", 1}, {"2:LeafCount219", 5}, {"2:Clear11_14", 1}}));
}

TEST(GoalFlag, LevelsOneAndTwoMarkTheClearBeforeTheBonus) {
  // On the row that records nothing, levels 1 and 2 have already set their clear flag, and a paid
  // bonus saves it; level 3 leaves its flag alone.
  struct Case {
    int level;
    const char* clear;
    int clearAfter;
  } cases[] = {{1, "Clear1_1", 1}, {2, "Clear1_2", 1}, {3, "Clear1_3", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    LevelRun run(c.level);
    run.Start(3, 3, [](LevelRun& r) { r.first().SelectElevenChar = 1; });
    run.ReachFlag();
    EXPECT_TRUE(run.Shown("ClearPanel4"));
    EXPECT_EQ(*run.fields().clear, c.clearAfter);
    EXPECT_EQ(run.SavedFirst()[c.clear], c.clearAfter);
    EXPECT_EQ(run.SavedFirst()["Leaf"], 1) << "the bonus was saved";
  }
}

TEST(GoalFlag, OnlyTheBallStartsTheGoal) {
  // A stone falls through the flag first: nothing at all happens, not even on level 1.
  LevelRun run(1);
  run.Start(2, 0, [](LevelRun& r) { r.first().SelectElevenChar = 1; });
  run.ball()->rigid->SetGravityScale(0);  // the ball waits above the flag
  run.DropStone();
  run.h.Seconds(1);
  ASSERT_LT(run.h.Find("Stone")->transform().position().y, -1.0f) << "the stone fell through the flag";
  EXPECT_FALSE(run.ball()->Stop);
  EXPECT_TRUE(run.ball()->key);
  EXPECT_TRUE(run.OnShow().empty());
  EXPECT_EQ(run.ClearEffects(), 0);
  EXPECT_EQ(run.first().ClearData, 0);
  EXPECT_EQ(run.first().Clear1_1, 0);
  EXPECT_EQ(run.first().Eleven1, 0);
  EXPECT_TRUE(run.SavedChanges().empty());

  // Then the ball comes down and wins the level as usual.
  run.ball()->rigid->SetGravityScale(2);
  run.ReachFlag();
  EXPECT_EQ(run.OnShow(), (std::set<std::string>{"LeafPlus", "ClearPanel3"}));
  EXPECT_EQ(run.SavedChanges(),
            (Changes{{"Leaf", 3}, {"ClearData", 1}, {"Eleven1", 1}, {"LeafCount1", 2}, {"Clear1_1", 1}}));
}

TEST(GoalFlag, MoreLeavesThanTheLevelHoldsCountAsTheLevelsLeaves) {
  struct Case {
    int level;
    int leaves;
    const char* panel;
    Changes saved;
  } cases[] = {
      {3, 4, "ClearPanel4", {{"Leaf", 3}, {"ClearData", 1}, {"LeafCount3", 3}, {"Clear1_3", 1}}},
      {131, 6, "ClearPanel5", {{"Leaf", 4}, {"ClearData", 1}, {"2:LeafCount136", 4}, {"2:Clear7_11", 1}}},
      {254, 9, "ClearPanel6", {{"Leaf", 5}, {"ClearData", 1}, {"2:LeafCount259", 5}, {"2:Clear13_14", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    LevelRun run(c.level);
    run.Start(c.leaves, 0);
    run.ReachFlag();
    EXPECT_EQ(run.OnShow(), (std::set<std::string>{c.panel}));
    EXPECT_EQ(run.SavedChanges(), c.saved);
    EXPECT_EQ(run.h.log.Count("above the level's"), 1);
  }
}

TEST(GoalFlag, ANegativeRunCountShowsNoPanelAndSaysSo) {
  LevelRun run(3);
  run.Start(-1, 0);
  run.ReachFlag();
  EXPECT_TRUE(run.OnShow().empty());
  EXPECT_EQ(run.first().Clear1_3, 0);
  EXPECT_TRUE(run.SavedChanges().empty());
  EXPECT_EQ(run.h.log.Count("FlagScript3: StageLeaf is -1"), 1);
}

TEST(GoalFlag, MissingSceneObjectsStopTheClearWithOneLine) {
  // No clear effect: the ball is halted and the clear counted, then it stops.
  LevelRun noEffect(5);
  noEffect.Start(1, 0);
  noEffect.h.Frames(1);
  ClearParticle::Instance = {};  // as in a level scene that has none
  noEffect.ReachFlag();
  EXPECT_EQ(noEffect.first().ClearData, 1);
  EXPECT_TRUE(noEffect.OnShow().empty());
  EXPECT_EQ(noEffect.h.log.Count("FlagScript5: no clear effect in the scene"), 1);

  // No panel for the run's leaves: nothing paid, nothing recorded.
  LevelRun noPanel(5);
  noPanel.Start(1, 0);
  engine::Destroy(noPanel.h.Find("Canvas")->FindChild("ClearPanel2"));
  noPanel.ReachFlag();
  EXPECT_EQ(*noPanel.fields().leafCount, 0);
  EXPECT_EQ(noPanel.first().Clear1_5, 0);
  EXPECT_EQ(noPanel.h.log.Count("FlagScript5: no Panel2 to show"), 1);
}
