// Deaths, leaves, the back-key pause, the camera and the music restarter, in level scenes.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/play/camera_ctrl.h"
#include "game/play/leaf_data.h"
#include "game/play/pause.h"
#include "level_fixture.h"

namespace {

using playtest::LevelTest;

// The zone is 1 high around y -4, so its top edge is at -3.5. Both panels start inactive, which
// makes h.Find on a panel the test of whether it was opened. The fragment has no outer commas, so
// tests join further objects with their own.
const std::string kKillZone = R"({"name": "DeadLine", "position": [0, -4], "components": [
    {"type": "BoxCollider2D", "size": [20, 1], "isTrigger": true}, {"type": "DeadLine", "Panel": "DiePanel"}]},
  {"name": "DiePanel", "active": false},
  {"name": "Pause", "components": [{"type": "Pause", "Panel": "PausePanel"}]},
  {"name": "PausePanel", "active": false})";

// The top edge is at y -0.75, so a ball falling from the origin meets the bomb long before the
// kill zone.
const std::string kBomb = R"({"name": "Bomb", "tag": "Bomb", "position": [0, -1],
    "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}]})";

// Gives -1 when no save was written or it lacks the field, which no expected count equals. The
// searched key is 10 characters long, and stoi stops at the first character after the digits.
int SavedDieData(LevelTest& t) {
  auto text = t.SavedFirstRecord();
  auto at = text.find("\"DieData\":");
  return at == std::string::npos ? -1 : std::stoi(text.substr(at + 10));
}

TEST_F(LevelTest, KillZoneDeathShowsThePanelSavesAndLocksTheBackKey) {
  LoadLevel(kKillZone);
  auto ball = Ball();
  h.Seconds(1.2);  // the ball falls into the zone
  EXPECT_TRUE(ball.IsGone());
  EXPECT_TRUE(h.Find("DiePanel"));
  EXPECT_FALSE(ball->Bomb);  // handled
  EXPECT_EQ(data().DieData, 1);
  EXPECT_EQ(SavedDieData(*this), 1);
  EXPECT_EQ(Plays("die"), 1);
  EXPECT_EQ(SoundManager::instance->BGMAudio->volume(), 0);
  // A false delay is the lock itself: the key held below finds it and neither sounds nor opens the
  // panel.
  EXPECT_FALSE(Pause::instance->delay);
  // The back key does nothing for the rest of the level.
  h.rt().input().backHeld = true;
  h.Seconds(0.5);
  EXPECT_FALSE(h.Find("PausePanel"));
  EXPECT_EQ(Plays("back"), 0);
}

TEST_F(LevelTest, BombDeathIsHandledByTheKillZoneCheckWithASecondDeathSound) {
  LoadLevel(kKillZone + "," + kBomb);
  auto ball = Ball();
  // Steps frame by frame, for at most 2 s, to stop in the very frame of the death. A fixed wait
  // would run past the single frame in which the flag is still set.
  for (int i = 0; i < 100 && !ball.IsGone(); ++i) h.Frames(1);
  ASSERT_TRUE(ball.IsGone());
  EXPECT_TRUE(ball->Bomb);  // until the next check runs
  EXPECT_EQ(Plays("die"), 1);
  // This one frame runs the check that clears the flag, sounds the second death, opens the panel
  // and saves the count.
  h.Frames(1);
  EXPECT_FALSE(ball->Bomb);
  EXPECT_EQ(Plays("die"), 2);
  EXPECT_TRUE(h.Find("DiePanel"));
  EXPECT_EQ(SavedDieData(*this), 1);
  // The pause is not locked by such a death: the back key still sounds and toggles its own record,
  // while the pause itself has no ball to stop.
  EXPECT_TRUE(Pause::instance->delay);
  h.rt().input().backHeld = true;
  h.Frames(1);
  EXPECT_EQ(Plays("back"), 1);
  EXPECT_TRUE(h.Find("LeafData")->GetComponent<LeafData>()->panel);
  EXPECT_FALSE(h.Find("PausePanel"));
}

TEST_F(LevelTest, EverySixthDeathShowsAnInterstitialAndResetsTheCountBeforeTheSave) {
  struct Case {
    int before, after, interstitials;
  };
  // The count starts at the deaths already recorded: 4 becomes 5 with no ad, while 5 makes the
  // sixth death, which shows one ad and leaves 0. The save must hold the same value, so the reset
  // has to come before it.
  for (Case c : {Case{0, 1, 0}, Case{4, 5, 0}, Case{5, 0, 1}}) {
    SCOPED_TRACE(c.before);
    // The services come up first so that the count can be set before the level runs.
    LoadServices();
    data().DieData = c.before;
    // The ads of earlier cases are still in the history, so only the difference counts.
    int shownBefore = Interstitials();
    LoadLevel(kKillZone);
    h.Seconds(1.2);
    EXPECT_EQ(data().DieData, c.after);
    EXPECT_EQ(SavedDieData(*this), c.after);
    EXPECT_EQ(Interstitials() - shownBefore, c.interstitials);
  }
}

TEST_F(LevelTest, LeavesRaiseBothRecordsByTheirOwnAmountsUnsaved) {
  LoadServices();
  // The second record's amount is set to 3 while the first keeps its own, so a leaf that raised
  // both by one amount would fail the checks below.
  DataController::Instance()->gameData2().GetTheLeaf = 3;
  LoadLevel(R"({"name": "Leaf", "position": [0, -1], "components": [
      {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}, {"type": "GetTheLeaf"}]},
    {"name": "Floor", "tag": "Ground", "position": [0, -3], "components": [{"type": "BoxCollider2D", "size": [4, 0.5]}]})");
  h.Seconds(1);
  EXPECT_FALSE(h.Find("Leaf"));
  EXPECT_EQ(data().StageLeaf, 1);
  EXPECT_EQ(DataController::Instance()->gameData2().StageLeaf, 3);
  EXPECT_EQ(Plays("leaf"), 1);
  // The comma in the pattern ends the number, so a value such as 10 could not pass for 1. The file
  // still holds 0 here although the record in memory is already 1.
  EXPECT_NE(SavedFirstRecord().find("\"StageLeaf\":0,"), std::string::npos);
  DataController::Instance()->SaveGameData();
  EXPECT_NE(SavedFirstRecord().find("\"StageLeaf\":1,"), std::string::npos);
}

TEST_F(LevelTest, HeldBackKeyPausesAndResumesInTurnOncePerLock) {
  // The floor's top at y -2.75 lies above the zone's top at -3.5, so the ball lands and stays
  // alive through the whole test.
  LoadLevel(kKillZone + R"(, {"name": "Floor", "tag": "Ground", "position": [0, -3],
      "components": [{"type": "BoxCollider2D", "size": [4, 0.5]}]})");
  auto ball = Ball();
  auto pause = Pause::instance;
  auto leafData = h.Find("LeafData")->GetComponent<LeafData>();
  h.rt().input().backHeld = true;
  h.Frames(1);
  EXPECT_TRUE(ball->Stop);
  EXPECT_FALSE(ball->key);
  EXPECT_TRUE(h.Find("PausePanel"));
  EXPECT_TRUE(leafData->panel);
  EXPECT_FALSE(pause->delay);
  h.Frames(4);  // 0.08 s: still locked
  EXPECT_TRUE(ball->Stop);
  h.Frames(2);  // the lock ends, and the next frame with the key held resumes
  EXPECT_FALSE(ball->Stop);
  EXPECT_TRUE(ball->key);
  EXPECT_FALSE(h.Find("PausePanel"));
  // One sound for the pause and one for the resume; the locked frames in between add none.
  EXPECT_EQ(Plays("back"), 2);
  // After the goal the key is ignored.
  h.rt().input().backHeld = false;
  // These 0.2 s with the key up outlast the lock, so it cannot be what silences the next press.
  h.Frames(10);
  ball->BackButtonDefence = true;
  h.rt().input().backHeld = true;
  h.Frames(10);
  EXPECT_FALSE(ball->Stop);
  EXPECT_EQ(Plays("back"), 2);
}

TEST_F(LevelTest, CameraStaysInsideItsMarksAndStopsWhenTheBallDies) {
  LoadLevel(kKillZone + R"(, {"name": "L", "position": [-1, 0]}, {"name": "R", "position": [3, 0]},
      {"name": "Hi", "position": [0, 2]}, {"name": "Lo", "position": [0, -1.5]},
      {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "CameraCtrl",
        "farLeft": "L", "farRight": "R", "farHigh": "Hi", "farLow": "Lo"}]})",
            {-3, 1});
  auto cam = h.Find("Cam");
  auto ball = BallObject();
  h.Frames(1);
  // Exact, because a clamped camera takes the mark's own value. The height is inside the marks, so
  // there it follows the ball.
  EXPECT_EQ(cam->transform().position().x, -1);  // the ball at x -3 is left of the bound
  EXPECT_FLOAT_EQ(cam->transform().position().y, ball->transform().position().y);
  ball->transform().SetPosition({10, 5, 0});
  h.Frames(1);
  EXPECT_EQ(cam->transform().position().x, 3);
  EXPECT_EQ(cam->transform().position().y, 2);
  ball->transform().SetPosition({1, 0, 0});
  // Clears the fall speed gained so far, so the ball is still near y 0 when the camera is read.
  ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 0});
  h.Frames(1);
  EXPECT_NEAR(cam->transform().position().x, 1, 1e-5);
  h.Seconds(1.5);  // into the kill zone
  ASSERT_TRUE(ball.IsGone());
  // The ball fell on to the zone near y -3.5, but the low mark holds the camera at -1.5, and it
  // stays there once the ball is gone.
  EXPECT_NEAR(cam->transform().position().y, -1.5, 1e-5);
  EXPECT_NEAR(cam->transform().position().x, 1, 1e-5);
  EXPECT_EQ(cam->transform().position().z, -10);
}

TEST(LeafDataMusic, StaysOffOnlyAtBuildIndex37Plus21j) {
  for (int j = 0; j <= 9; ++j) EXPECT_TRUE(LeafData::MusicStaysOff(37 + 21 * j)) << j;
  // The quiet indexes run from 37 to 37 + 21 * 9 = 226. The list tries neighbours of 37 and 58,
  // the index after 226, and 247, which would be the next in the series.
  for (int i : {-1, 0, 16, 17, 36, 38, 57, 59, 37 + 21 * 9 + 1, 37 + 21 * 10, 248}) EXPECT_FALSE(LeafData::MusicStaysOff(i)) << i;
}

// The level at build index `index`; the music is stopped and 0.3 s pass.
bool MusicRestartedAt(LevelTest& t, int index) {
  // Puts "Level" last after `index` other entries, so its position is the index: 17 gives 18
  // entries with "Level" at 17.
  std::vector<std::string> order(index + 1, "Other");
  order.back() = "Level";
  t.h.WriteBuildOrder(order);
  t.LoadLevel("");
  auto music = SoundManager::instance->BGMAudio;
  music->Stop();
  t.h.Seconds(0.3);
  // The component's own flag has to agree with the audio source, whichever way the restart went.
  EXPECT_EQ(t.h.Find("LeafData")->GetComponent<LeafData>()->Play, music->isPlaying());
  return music->isPlaying();
}

TEST_F(LevelTest, MusicRestartsWhenItStopsButNotMutedAndNotInTheQuietScenes) {
  EXPECT_TRUE(MusicRestartedAt(*this, 17));
  auto music = SoundManager::instance->BGMAudio;
  music->SetVolume(0);  // muted but playing: nothing new starts
  // Compares play counts, since isPlaying alone would not show a restart of the same clip.
  int plays = Plays("tune");
  h.Seconds(0.5);
  EXPECT_EQ(Plays("tune"), plays);
}

// 58 is 37 + 21 * 1, one of the quiet indexes.
TEST_F(LevelTest, MusicStaysOffAtBuildIndex58) { EXPECT_FALSE(MusicRestartedAt(*this, 58)); }

}  // namespace
