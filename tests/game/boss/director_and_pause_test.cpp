// The director's hearts and gauge, the boss pause on the back key and its buttons, and the portal pair.

#include <gtest/gtest.h>

#include "boss_fixture.h"
#include "engine/ui/image.h"
#include "game/boss/boss_potal.h"
#include "game/core/sound_manager.h"

using bosstest::BossTest;

namespace {
// Runs boss scenes in the test harness and checks how the director, the pause and the portals act
// on one ball, whose Hp, Stop, key and Bomb are read back through Record(). A test loads its boss
// scene first (the portal tests do so in SetUp), then sets state or input, and calls the component
// directly or lets frames run it. Steps that depend on a lock, a stay or a destroyed object need
// frames or seconds in between before their result can be read. Gauge reads the fill of the boss's
// bar, which the directors lower from 1 towards 0.
float Gauge(pwhtest::Harness& h) { return h.Find("Canvas/BossHP")->GetComponent<engine::Image>()->fillAmount(); }
}  // namespace

TEST_F(BossTest, EachHitPutsOutAHeartAndTheThirdEndsTheBall) {
  LoadBoss("Boss1", "Managing1", 8);
  auto ball = Record();
  // The rows run in order on one ball, so hearts and sounds add up: after 1 has put out the second
  // heart, the row with 4 does not light it again.
  struct Case { int hp; bool hp1, hp2, hp3; int sounds; };
  // Hp as the shot left it: 3 or more and below 0 change nothing.
  const Case cases[] = {{3, true, true, true, 0}, {2, true, true, false, 1}, {1, true, false, false, 2},
                        {4, true, false, false, 2}, {0, false, false, false, 3}, {-1, false, false, false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    ball->Hp = c.hp;
    Director()->HpDecrese();
    EXPECT_EQ(Shown("Canvas/Hp1"), c.hp1);
    EXPECT_EQ(Shown("Canvas/Hp2"), c.hp2);
    EXPECT_EQ(Shown("Canvas/Hp3"), c.hp3);
    EXPECT_EQ(Plays("PlayerHeat"), c.sounds);
    EXPECT_EQ(ball->Bomb, c.hp <= 0);
    // The frame lets the destruction asked for at 0 take place, so the row with -1 runs with the
    // ball gone while its fields can still be read.
    h.Frames(1);
  }
  EXPECT_TRUE(ball.IsGone()) << "the ball's object is destroyed at 0";
  EXPECT_FALSE(Pause()->delay) << "the back key is locked for the rest of the level";
  EXPECT_EQ(SoundManager::instance->BGMAudio->volume(), 0);
  EXPECT_TRUE(SoundManager::instance->BGMAudio->isPlaying()) << "muted, not stopped: the director does not restart it";
}

TEST_F(BossTest, TheGaugeFallsByEachDirectorsStep) {
  LoadBoss("Boss1", "Managing1", 8);
  // Steps to empty, and what is left one step before.
  struct Case { const char* director; int steps; float sliver; };
  // The sliver gives the step: Managing1 keeps 1 - 7 * 0.125 = 0.125, and Managing5 keeps 0.0004
  // after 12 steps of 0.0833. A sliver of 0 means the rest is only checked to be above zero.
  const Case cases[] = {{"Managing1", 8, 0.125f}, {"Managing2", 10, 0.001f}, {"Managing3", 11, 0.0f},
                        {"Managing4", 11, 0.0f}, {"Managing5", 13, 0.0004f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.director);
    auto holder = h.rt().CreateObject(c.director);
    auto director = holder->AddComponent(c.director).As<Managing>();
    h.Frames(1);  // its start step finds "BossHP"
    // The directors share one gauge, so it is refilled before the next one is measured.
    h.Find("Canvas/BossHP")->GetComponent<engine::Image>()->SetFillAmount(1);
    for (int i = 0; i < c.steps - 1; ++i) director->DecreaseBossHp();
    if (c.sliver > 0) {
      EXPECT_NEAR(Gauge(h), c.sliver, 0.00015f);
    } else {
      EXPECT_GT(Gauge(h), 0.0f);
    }
    director->DecreaseBossHp();
    // Only an upper bound is checked, because the last step can be larger than what is left: about
    // 0.0833 against 0.0004 for Managing5.
    EXPECT_LT(Gauge(h), 0.0001f);
  }
}

TEST_F(BossTest, WithTheMusicOffTheDirectorAsksForItEveryFrameAndNothingStarts) {
  LoadServices();
  // 1 turns the music off. It is set before the boss scene loads, which is why the services are
  // loaded first.
  data().BGMSound = 1;
  LoadBoss("Boss1", "Managing1", 8);
  SoundManager::instance->BGMAudio->Stop();
  h.Frames(5);
  EXPECT_FALSE(SoundManager::instance->BGMAudio->isPlaying());
  // A count of 0 shows that the request was refused, not that a clip started and was then
  // silenced.
  EXPECT_EQ(Plays("BossBGM1"), 0);
}

TEST_F(BossTest, TheBackKeyPausesAndResumesOnceEachLockEnds) {
  LoadBoss("Boss1", "Managing1", 8);
  auto pause = Pause();
  auto ball = Record();
  h.rt().input().backHeld = true;
  h.Frames(1);
  EXPECT_TRUE(pause->panel);
  EXPECT_TRUE(ball->Stop);
  EXPECT_FALSE(ball->key);
  EXPECT_EQ(ball->rigid->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
  EXPECT_EQ(SoundManager::instance->BGMAudio->volume(), 0);
  EXPECT_EQ(Plays("BackButton"), 1);
  EXPECT_EQ(Plays("Button"), 1) << "the back sound, then the pause's click";
  // delay is true while the back key is accepted and false during the lock that follows a press.
  EXPECT_FALSE(pause->delay);

  h.rt().input().backHeld = false;
  // Released and pressed again inside the lock, so what is tested is a new press and not the first
  // one still held.
  h.Frames(2);
  h.rt().input().backHeld = true;
  h.Frames(1);
  EXPECT_TRUE(pause->panel) << "a back key within the 0.1 s lock is ignored";

  // Held on: it resumes as soon as the lock ends, then pauses again at the next.
  h.Seconds(0.1);
  EXPECT_FALSE(pause->panel);
  EXPECT_FALSE(ball->Stop);
  EXPECT_TRUE(ball->key);
  // Resuming gives back movement but keeps the rotation frozen.
  EXPECT_EQ(ball->rigid->constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  EXPECT_FLOAT_EQ(SoundManager::instance->BGMAudio->volume(), SoundManager::kMusicVolume);
  h.Seconds(0.12);
  EXPECT_TRUE(pause->panel);
  // Pause, resume and pause make three sounds; the press inside the lock made none.
  EXPECT_EQ(Plays("BackButton"), 3);
}

TEST_F(BossTest, TheBackKeyIsAndroidOnly) {
  h.config.platform = "desktop";
  LoadBoss("Boss1", "Managing1", 8);
  h.rt().input().backHeld = true;
  h.Frames(3);
  EXPECT_FALSE(Pause()->panel);
  EXPECT_FALSE(Record()->Stop);
  EXPECT_EQ(Plays("BackButton"), 0);
}

TEST_F(BossTest, AButtonThatContinuesLeavesTheBackKeyStateAsItWas) {
  LoadBoss("Boss1", "Managing1", 8);
  h.rt().input().backHeld = true;
  h.Frames(1);
  h.rt().input().backHeld = false;
  Pause()->BossContinue();
  EXPECT_FALSE(Record()->Stop);
  // BossContinue starts the world again without touching panel, so panel can be true while nothing
  // is paused.
  EXPECT_TRUE(Pause()->panel) << "the next back key resumes again";
}

TEST_F(BossTest, WithTheBallGoneThePauseLeavesItAloneAndStillComesUp) {
  LoadBoss("Boss1", "Managing1", 8);
  auto ball = Record();
  engine::Destroy(Ball());
  h.Frames(1);
  ASSERT_TRUE(ball.IsGone());
  Pause()->BossStop();
  // Stop and key keep the values they had before the ball went, which shows that BossStop skipped
  // both writes.
  EXPECT_FALSE(ball->Stop) << "nothing is written to a ball that is gone";
  EXPECT_TRUE(ball->key);
  EXPECT_TRUE(Shown("Canvas/PausePanel")) << "the rest of the pause runs";
  EXPECT_EQ(SoundManager::instance->BGMAudio->volume(), 0);
  Pause()->BossContinue();
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
}

TEST_F(BossTest, AWonBattleCannotBeResumed) {
  // One hit point, so a single missile wins the battle.
  LoadBoss("Boss1", "Managing1", 1);
  h.rt().input().backHeld = true;
  h.Frames(1);  // paused, and its 0.1 s lock is still waiting
  h.rt().input().backHeld = false;
  // Resuming by the button lets the battle go on while the back key's lock is still counting, so
  // that the lock ends after the defeat.
  Pause()->BossContinue();
  TheBoss()->OnTriggerEnter2D(Missile(25));  // the boss falls
  ASSERT_TRUE(Shown("Canvas/ClearPanel"));
  h.Seconds(0.3);
  EXPECT_FALSE(Pause()->delay) << "the lock that ended after the defeat does not open the back key again";
  h.rt().input().backHeld = true;
  // The key is held over several frames, since a back key that was accepted would resume the world
  // here.
  h.Frames(3);
  Pause()->BossContinue();  // a button bound to it
  EXPECT_TRUE(Record()->Stop) << "the world stays halted";
  EXPECT_FALSE(Record()->key);
  EXPECT_EQ(Record()->rigid->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
  Pause()->BossStop();
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
}

TEST_F(BossTest, ALostBattleCannotBeResumed) {
  LoadBoss("Boss1", "Managing1", 8);
  Record()->Hp = 0;
  Director()->HpDecrese();
  // No frame runs between the defeat and this call, so the refusal must already hold when
  // HpDecrese returns.
  Pause()->BossStop();
  EXPECT_FALSE(Shown("Canvas/PausePanel"));
  EXPECT_FALSE(Pause()->delay);
}

// --- portals ---

class BossPortalTest : public BossTest {
 protected:
  void SetUp() override {
    // The entry is at x = -4 and the exit at x = 4, so the sign of the ball's x tells which side
    // it is on. The crate has no gravity and stays where a test puts it.
    LoadBoss("Boss1", "Managing1", 8, R"(
      {"name": "Potal1", "tag": "Potal", "position": [-4, 3], "components": [
         {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "BossPotal1"}]},
      {"name": "Potal1_1", "tag": "Potal", "position": [4, 3], "components": [
         {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "BossPotal1_1"}]},
      {"name": "Crate", "position": [0, 6], "components": [
         {"type": "Rigidbody2D", "mass": 1, "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.4, 0.4]}]})");
  }
  engine::Vec2 BallAt() { return Ball()->transform().position().xy(); }
};

TEST_F(BossPortalTest, TheBallCrossesAfterItsStayAndKeepsItsMotion) {
  Ball()->transform().SetPosition({-4, 3, 0});
  // Slow enough to stay in the entry (0.001 units in 0.1 s), yet not zero, so a velocity that was
  // reset would show.
  Record()->rigid->SetVelocity({0.01f, 0});
  int frames = 0;
  // The limit of 50 frames ends the loop if the ball never crosses.
  while (BallAt().x < 0 && frames < 50) {
    h.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(BallAt().x, 4, 0.05) << "put at the exit";
  EXPECT_GE(frames, 6) << "after 0.1 s in the entry";
  EXPECT_LE(frames, 8);
  EXPECT_NEAR(Record()->rigid->velocity().x, 0.01f, 1e-4) << "velocity is left as it was";
  // The exit sends it back after 3 s (and the entry then sends it on again 0.1 s later).
  h.Seconds(2.9);
  EXPECT_GT(BallAt().x, 3);
  frames = 0;
  // The loop stops on the first frame that finds the ball back on the left, before the entry can
  // send it on again.
  while (BallAt().x > 0 && frames < 20) {
    h.Frames(1);
    ++frames;
  }
  EXPECT_LT(BallAt().x, -3);
  EXPECT_LE(frames, 8);
}

TEST_F(BossPortalTest, AnythingButTheBallInAPortalLeavesTheBallWhereItIs) {
  Ball()->transform().SetPosition({0, -3, 0});
  h.Find("Crate")->transform().SetPosition({-4, 3, 0});
  // Five times the 0.1 s stay that would move the ball.
  h.Seconds(0.5);
  EXPECT_NEAR(BallAt().x, 0, 1e-4);
  EXPECT_NEAR(BallAt().y, -3, 1e-4);
  // The timer still holds its full 0.1 s, so the crate did not even start the count.
  EXPECT_FLOAT_EQ(h.Get<BossPotal>("Potal1")->timer, 0.1f) << "only the ball's stay runs the timer";
}
