// The boss: its countdowns, its hits by layer, its defeat with the first-clear value, the leaves and the
// character bonuses, and the defeat's once-only rule; BossClear's rewrite of a stored 1.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "boss_fixture.h"
#include "engine/platform/random.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boss/battle.h"
#include "game/boss/missaile.h"
#include "game/core/sound_manager.h"

using bosstest::BossTest;

namespace {

// A seed whose first draw of [1, 100) is (or is not) at most `limit`.
uint64_t SeedDrawing(bool atMost, int limit) {
  // Tries seeds from 1 upwards on a generator of its own, so the game's current one is not
  // advanced. The wanted outcome must be possible: with a limit of 99 and atMost false, the loop
  // would never end. The seed is useful only if the draw under test is the first one after
  // reseeding.
  for (uint64_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    if ((probe.Range(1, 100) <= limit) == atMost) return seed;
  }
}

// The object must exist and carry a Text component.
std::string Label(pwhtest::Harness& h, const std::string& path) {
  return h.Find(path)->GetComponent<engine::Text>()->text;
}

}  // namespace

TEST(BossCountdownLabel, RoundsHalvesAwayFromZeroAndNeverShowsMinusZero) {
  // 2.5 must give 3, where rounding to even would give 2. -0.02 rounds to negative zero, which
  // plain formatting could print as "-0". -0.5 goes away from zero to -1.
  const std::pair<float, const char*> cases[] = {{2.7f, "보스 공격 3초 전"}, {2.5f, "보스 공격 3초 전"},
                                                 {0.4f, "보스 공격 0초 전"}, {-0.02f, "보스 공격 0초 전"},
                                                 {-0.5f, "보스 공격 -1초 전"}, {1.5f, "보스 공격 2초 전"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(battle::CountdownLabel("보스 공격 ", seconds), text) << seconds;
}

TEST_F(BossTest, ACountdownRunsDownOnItsLabelAndRestartsBelowZeroWithTheAttackLook) {
  LoadBoss("Boss2", "Managing2", 10);
  auto boss = TheBoss();
  EXPECT_EQ(Label(h, "Canvas/BossAttackGage"), "파워 공격 5초 전");
  EXPECT_EQ(Label(h, "Canvas/BossPowerAttackTime"), "조준 공격 4초 전");
  // Countdown 2 (4 s) restarts first: in the frame it falls below 0 its label shows that value.
  float before = boss->ttime;
  int frames = 0;
  // The value falls each frame, so the first rise marks the restart. 4 s at 0.02 s a frame is
  // about 200 frames; the limit of 300 ends the loop if no restart comes.
  while (boss->ttime <= before && frames < 300) {
    before = boss->ttime;
    h.Frames(1);
    ++frames;
  }
  EXPECT_EQ(boss->ttime, 4.0f) << "restarts at exactly its period";
  EXPECT_EQ(Label(h, "Canvas/BossPowerAttackTime"), "조준 공격 0초 전");
  // The label was written before the restart, so the new period appears one frame later, when 4 -
  // 0.02 = 3.98 rounds to 4.
  h.Frames(1);
  EXPECT_EQ(Label(h, "Canvas/BossPowerAttackTime"), "조준 공격 4초 전");
  EXPECT_FLOAT_EQ(boss->ttime, 3.98f);

  // Between two blinks the attack look stays until the next one.
  h.Seconds(0.2);
  // The next frame takes off 0.02 and leaves -0.01, which is below zero and sets off the attack.
  boss->ttime = 0.01f;
  h.Frames(1);
  EXPECT_EQ(Look("Boss"), "Sprite/Boss/boss1_attack");

  Record()->Stop = true;  // the world halts: values and labels hold
  float time = boss->time;
  std::string label = Label(h, "Canvas/BossAttackGage");
  h.Seconds(1);
  EXPECT_EQ(boss->time, time);
  EXPECT_EQ(Label(h, "Canvas/BossAttackGage"), label);
}

TEST_F(BossTest, TheBossBlinksEverySecondWhateverTheBattleDoes) {
  LoadBoss("Boss1", "Managing1", 8);
  // Halts the battle first, to show that the blink does not depend on it. The checks fall at about
  // 0.2, 0.7 and 1.2 s, in successive half-second looks.
  Record()->Stop = true;
  h.Seconds(0.2);
  EXPECT_EQ(Look("Boss"), "Sprite/Boss/boss1_idle0");
  h.Seconds(0.5);
  EXPECT_EQ(Look("Boss"), "Sprite/Boss/boss1_idle1");
  h.Seconds(0.5);
  EXPECT_EQ(Look("Boss"), "Sprite/Boss/boss1_idle0");
}

TEST_F(BossTest, AHitOnACountedLayerUnloadsItsSpawnPointAndCostsTheBossAPoint) {
  LoadBoss("Boss2", "Managing2", 10, SpawnPoint("2_1", -5, 1) + ", " + SpawnPoint("2_3", -3, 2));
  auto boss = TheBoss();
  auto first = h.Get<MissailePosition>("MissailePosition2_1");
  auto third = h.Get<MissailePosition>("MissailePosition2_3");
  // Both start unloaded, so they are set by hand to give the hit something to clear.
  first->loaded = third->loaded = true;
  auto gauge = h.Find("Canvas/BossHP")->GetComponent<engine::Image>();

  // Layer 27 belongs to spawn point 2_3 for this boss, so 2_1 must keep its missile.
  auto missile = Missile(27);
  boss->OnTriggerEnter2D(missile);
  EXPECT_FALSE(third->loaded);
  EXPECT_TRUE(first->loaded);
  EXPECT_EQ(boss->Bosshp, 9);
  EXPECT_FLOAT_EQ(gauge->fillAmount(), 1 - 0.111f);
  EXPECT_EQ(Plays("BossHeat"), 1);
  EXPECT_EQ(Look("Boss"), "Sprite/Boss/boss1_hit");
  h.Seconds(0.1);
  EXPECT_TRUE(missile->gameObject()) << "removed 0.2 s after the contact";
  // 0.1 + 0.14 = 0.24 s after the contact, just past the delay.
  h.Seconds(0.14);
  EXPECT_FALSE(missile->gameObject());

  boss->OnTriggerEnter2D(Missile(25));
  EXPECT_FALSE(first->loaded);
  EXPECT_EQ(boss->Bosshp, 8);

  auto other = Missile(26);  // a layer this boss does not count
  boss->OnTriggerEnter2D(other);
  h.Seconds(0.3);
  EXPECT_EQ(boss->Bosshp, 8);
  EXPECT_TRUE(other->gameObject()) << "not removed";
  EXPECT_EQ(Plays("BossHeat"), 2);
}

TEST_F(BossTest, TheFirstDefeatEndsTheBattleRecordsTheClearAndPaysItsLeaves) {
  // With one hit point left, a single contact defeats the boss; the defeat tests below start the
  // same way.
  LoadBoss("Boss1", "Managing1", 1);
  // One clear short of the count that shows an interstitial: 3 becomes 4 and no ad appears.
  data().ClearData = 3;
  data().Leaf = 2;
  TheBoss()->OnTriggerEnter2D(Missile(25));
  auto ball = Record();
  EXPECT_EQ(data().ClearData, 4);
  EXPECT_EQ(Interstitials(), 0);
  // The stored value is the stage plus 4, here 1 + 4 = 5, and the same number is paid in leaves: 2
  // + 5 = 7.
  EXPECT_EQ(data().Clear1_Boss, 5);
  EXPECT_EQ(data().Leaf, 7);
  EXPECT_TRUE(Shown("Canvas/ClearPanel"));
  for (const char* notice : {"Canvas/HeartPlus", "Canvas/GoldLeafPlus", "Canvas/LeafPlus", "Canvas/AlreadyLeafPlus"}) {
    EXPECT_FALSE(Shown(notice)) << notice;
  }
  EXPECT_TRUE(ball->Stop);
  EXPECT_FALSE(ball->key);
  EXPECT_EQ(ball->rigid->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
  EXPECT_FALSE(Pause()->delay);
  EXPECT_TRUE(h.Find("ClearParticle")->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_EQ(Plays("BossClearSound"), 2) << "the effect's clear sound and the boss's own";
  EXPECT_EQ(SoundManager::instance->BGMAudio->volume(), 0);
  // Reads the file back from disk, which shows that the defeat wrote the record and did not only
  // change it in memory.
  std::ifstream saved(h.dataDir() / "Purlwickhopper.json");
  std::stringstream text;
  text << saved.rdbuf();
  EXPECT_EQ(engine::Json::parse(text.str())["Clear1_Boss"], 5) << "saved";
}

TEST_F(BossTest, AClearValueInTheSecondRecordStillPaysItsLeavesToTheFirst) {
  LoadBoss("Boss4", "Managing4", 1);
  data().Leaf = 0;
  TheBoss()->OnTriggerEnter2D(Missile(26));
  // Stage 6 gives 6 + 4 = 10, kept in the second record, while the leaves stay in the first. The
  // Clear5_Boss check makes sure the value did not land in a neighbouring field.
  EXPECT_EQ(data2().Clear6_Boss, 10);
  EXPECT_EQ(data().Clear5_Boss, 0);
  EXPECT_EQ(data().Leaf, 10);
}

TEST_F(BossTest, ASecondClearOfABeatenBossPaysNoLeavesAndCountsTheClearAgain) {
  LoadBoss("Boss1_1", "Managing1", 1);
  // 2 + 4 = 6 is what a first clear of stage 2 stores, so this boss counts as beaten.
  data().Clear2_Boss = 6;
  data().Leaf = 3;
  data().ClearData = 4;
  // Without this wait there would be no loaded ad to show when the count reaches five.
  h.Seconds(0.6);  // the interstitial has loaded
  TheBoss()->OnTriggerEnter2D(Missile(25));
  EXPECT_EQ(data().Clear2_Boss, 6);
  EXPECT_EQ(data().Leaf, 3);
  EXPECT_EQ(data().ClearData, 0) << "the fifth clear shows the interstitial";
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_TRUE(Shown("Canvas/ClearPanel"));
}

TEST_F(BossTest, CharacterTenDrawsAFifthChanceOfALeaf) {
  LoadBoss("Boss1", "Managing1", 1);
  data().SelectFreeChar = 0;
  data().SelectTenChar = 1;
  // Reseeded right before the hit, so that the bonus takes the first draw. A draw from 1 to 20
  // wins the leaf, added to the five for the first clear.
  engine::Random::Current().Reseed(SeedDrawing(true, 20));
  TheBoss()->OnTriggerEnter2D(Missile(25));
  EXPECT_EQ(data().Leaf, 5 + 1);
  EXPECT_TRUE(Shown("Canvas/HeartPlus"));
}

TEST_F(BossTest, CharacterTenMissesAboveTwenty) {
  LoadBoss("Boss1", "Managing1", 1);
  data().SelectFreeChar = 0;
  data().SelectTenChar = 1;
  // The same setup with a first draw of 21 or more, so only the five leaves of the clear are paid.
  engine::Random::Current().Reseed(SeedDrawing(false, 20));
  TheBoss()->OnTriggerEnter2D(Missile(25));
  EXPECT_EQ(data().Leaf, 5);
  EXPECT_FALSE(Shown("Canvas/HeartPlus"));
}

TEST_F(BossTest, CharacterTwelveDrawsATenthChanceOfAGoldLeaf) {
  LoadBoss("Boss1", "Managing1", 1);
  data().SelectFreeChar = 0;
  data().SelectTwelveChar = 1;
  // The limit is 10 here, and the prize goes to GoldLeaf, leaving Leaf at the five from the clear.
  engine::Random::Current().Reseed(SeedDrawing(true, 10));
  TheBoss()->OnTriggerEnter2D(Missile(25));
  EXPECT_EQ(data().GoldLeaf, 1);
  EXPECT_EQ(data().Leaf, 5);
  EXPECT_TRUE(Shown("Canvas/GoldLeafPlus"));
}

TEST_F(BossTest, CharacterElevenIsPaidOncePerBossKind) {
  LoadBoss("Boss1_1", "Managing1", 1);
  data().SelectFreeChar = 0;
  data().SelectElevenChar = 1;
  // Boss1 and Boss1_1 are of one kind and share this flag, so a bonus taken at stage 1 is also
  // spent for stage 2. The leaves are then 2 + 4 = 6 with nothing added.
  data().Eleven101 = 1;  // taken at stage 1's boss
  TheBoss()->OnTriggerEnter2D(Missile(25));
  EXPECT_EQ(data().Leaf, 6) << "only the first clear's leaves";
  EXPECT_TRUE(Shown("Canvas/AlreadyLeafPlus"));
  EXPECT_FALSE(Shown("Canvas/LeafPlus"));
}

TEST_F(BossTest, CharacterElevenFirstClearOfAKind) {
  LoadBoss("Boss1", "Managing1", 1);
  data().SelectFreeChar = 0;
  data().SelectElevenChar = 1;
  TheBoss()->OnTriggerEnter2D(Missile(25));
  // Five for the first clear plus one for the character. The total matches the test above, so the
  // flag and the notice tell the two cases apart.
  EXPECT_EQ(data().Leaf, 6);
  EXPECT_EQ(data().Eleven101, 1);
  EXPECT_TRUE(Shown("Canvas/LeafPlus"));
}

TEST_F(BossTest, TheDefeatRunsOncePerBattle) {
  LoadBoss("Boss1", "Managing1", 1);
  data().SelectFreeChar = 0;
  data().SelectTenChar = 1;
  // The first defeat is made to miss. The later reseed would win, so a second run of the defeat
  // would show as a sixth leaf.
  engine::Random::Current().Reseed(SeedDrawing(false, 20));
  auto boss = TheBoss();
  boss->OnTriggerEnter2D(Missile(25));
  ASSERT_EQ(data().ClearData, 1);
  // A second missile in flight: the hit counts, the defeat does not run again.
  engine::Random::Current().Reseed(SeedDrawing(true, 20));
  boss->OnTriggerEnter2D(Missile(25));
  // The hit points go 1, 0, -1; they are not held at zero.
  EXPECT_EQ(boss->Bosshp, -1);
  EXPECT_EQ(Plays("BossHeat"), 2);
  EXPECT_EQ(data().ClearData, 1);
  EXPECT_EQ(data().Leaf, 5) << "no second draw of character 10's leaf";
  EXPECT_EQ(Plays("BossClearSound"), 2);
}

TEST_F(BossTest, AMissileThatArrivesAfterTheBallsDeathWinsNothing) {
  LoadBoss("Boss1", "Managing1", 1);
  // The ball's death comes first and gets a frame to take effect; only then does the winning hit
  // arrive.
  Record()->Hp = 0;
  Director()->HpDecrese();
  h.Frames(1);
  TheBoss()->OnTriggerEnter2D(Missile(25));
  EXPECT_EQ(TheBoss()->Bosshp, 0) << "the hit itself counts";
  EXPECT_EQ(data().Clear1_Boss, 0);
  EXPECT_EQ(data().Leaf, 0);
  EXPECT_EQ(data().ClearData, 0);
  EXPECT_FALSE(Shown("Canvas/ClearPanel"));
}

TEST_F(BossTest, MissingSceneObjectsAreLoggedAndTheirStepsSkipped) {
  LoadScene(R"(
    {"name": "Ball", "tag": "Player", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
       {"type": "CircleCollider2D", "radius": 0.25}, {"type": "BallCtrl5", "enabled": false}]},
    {"name": "GameDirector", "components": [{"type": "Managing3"}]},
    {"name": "Boss", "tag": "Boss", "components": [{"type": "SpriteRenderer"}, {"type": "Boss1", "Bosshp": 1,
       "sprites": []}]})");
  // These three messages come from the load and its first frame, before the boss is hit.
  EXPECT_TRUE(h.log.Contains("no BossPause on an object \"PauseManager\""));
  EXPECT_TRUE(h.log.Contains("no MissailePosition1_1"));
  EXPECT_TRUE(h.log.Contains("no text object \"BossAttackGage\""));
  // Long enough for a blink to come due with the empty sprite list. The hit then reaches the
  // director, which is of the wrong class for Boss1.
  h.Seconds(0.6);
  TheBoss()->OnTriggerEnter2D(Missile(25));
  EXPECT_TRUE(h.log.Contains("\"GameDirector\" holds Managing3, not Managing1"));
  EXPECT_TRUE(h.log.Contains("sprites has 0 entries"));
  EXPECT_EQ(data().Clear1_Boss, 5) << "the rest of the defeat runs";
  EXPECT_TRUE(Record()->Stop);
}

TEST_F(BossTest, BossClearRewritesAStoredOneOfTheFirstFiveStages) {
  LoadServices();
  // Set before the scene with BossClear loads, since the rewrite happens as that scene starts. A
  // stored 1 becomes the stage plus 4, so stage 1 gives 5 and stage 4 gives 8; the 7 and the 0 are
  // kept.
  data().Clear1_Boss = 1;
  data().Clear3_Boss = 7;
  data().Clear4_Boss = 1;
  data2().Clear6_Boss = 1;
  LoadScene(R"({"name": "Main", "components": [{"type": "BossClear"}]})");
  EXPECT_EQ(data().Clear1_Boss, 5);
  EXPECT_EQ(data().Clear2_Boss, 0);
  EXPECT_EQ(data().Clear3_Boss, 7);
  EXPECT_EQ(data().Clear4_Boss, 8);
  EXPECT_EQ(data2().Clear6_Boss, 1) << "stages 6 to 10 are left alone";
}
