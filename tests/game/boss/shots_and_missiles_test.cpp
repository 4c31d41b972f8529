// The boss's shots and their spawners, and the player's missiles with their pads and spawn points.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "boss_fixture.h"
#include "engine/platform/random.h"
#include "game/boss/boss_attack.h"
#include "game/boss/boss_attack_position.h"
#include "engine/physics/physics_2d.h"
#include "game/boss/missaile.h"

using bosstest::BossTest;

namespace {

// Plays boss battles to check what the spawners fire and how the missiles are made, launched,
// spent and replaced. A spawner counts delta up to span and then instantiates its shot template,
// which the tests write before loading the scene. A spawn point holds a missile until a pad or a
// direct call launches it; a hit on the boss removes the missile and empties the point, which then
// counts down to its reload. Tests of random spawners reseed the shared generator just before the
// volley so that the draw is known. This shot has Speed 0, so it stays where it was fired and its
// place can be read.
constexpr const char* kShot = R"({"name": "TestShot", "tag": "BossAttack", "components": [
  {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}, {"type": "BossAttack1", "Speed": 0}]})";

// The text in more is spliced into the component right after span, so it has to start with a
// comma. The four marks are children of the spawner, so with the spawner at y = 0 they stand at
// heights 1 to 4.
std::string Spawner(const std::string& cls, float x, float y, const std::string& more = "") {
  return R"({"name": "Spawner", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "components": [{"type": ")" + cls + R"(", "Attack": "Prefabs/TestShot", "span": 1)" + more +
         R"(}], "children": [{"name": "Attack1", "position": [0, 1]}, {"name": "Attack2", "position": [0, 2]},
           {"name": "Attack3", "position": [0, 3]}, {"name": "Attack4", "position": [0, 4]}]})";
}

// The x, y of every shot in the scene, in creation order.
std::vector<engine::Vec2> Shots(pwhtest::Harness& h) {
  std::vector<engine::Vec2> at;
  for (const auto& o : h.rt().AllObjects()) {
    // Shots are told apart by name alone, so other templates need a different name to stay out of
    // the list.
    if (o->name() == "TestShot") at.push_back(o->transform().position().xy());
  }
  return at;
}

// A seed whose first draw of [min, max) is `value`.
uint64_t SeedDrawing(int min, int max, int value) {
  for (uint64_t seed = 1;; ++seed) {
    engine::Random probe(seed);
    if (probe.Range(min, max) == value) return seed;
  }
}

}  // namespace

class BossSpawnerTest : public BossTest {
 protected:
  void LoadSpawner(const std::string& cls, float x = 6, float y = -1, const std::string& more = "") {
    h.WriteTemplate("Prefabs/TestShot", kShot);
    LoadBoss("Boss1", "Managing1", 8, Spawner(cls, x, y, more));
    spawner = h.Get<BossAttackPosition>("Spawner");
  }
  // Runs frames until the spawner's next volley.
  void Volley() {
    // delta must go past span, not just reach it, so setting it equal makes the next frame's time
    // tip it over and fire.
    spawner->delta = spawner->span;
    h.Frames(1);
  }
  engine::Ref<BossAttackPosition> spawner;
};

TEST_F(BossSpawnerTest, AFixedSpawnerFiresAtItselfEverySpanWhileTheBattleRuns) {
  LoadSpawner("BossAttackPosition1_1");
  h.Seconds(0.9);
  EXPECT_TRUE(Shots(h).empty()) << "delta must pass span";
  h.Seconds(0.2);
  // Exactly one shot after 1.1 s also shows that delta starts again after firing; otherwise each
  // later frame would fire too.
  ASSERT_EQ(Shots(h).size(), 1u);
  EXPECT_NEAR(Shots(h)[0].x, 6, 1e-4);
  EXPECT_NEAR(Shots(h)[0].y, -1, 1e-4);
  EXPECT_EQ(Plays("Boss1Attack"), 1);
  Record()->Stop = true;
  float held = spawner->delta;
  // Long enough for two more shots if the count were still running.
  h.Seconds(2);
  EXPECT_EQ(spawner->delta, held) << "the count holds while the world is halted";
  EXPECT_EQ(Shots(h).size(), 1u);
}

TEST_F(BossSpawnerTest, AnAimedSpawnerFollowsTheBallsHeightAFrameBehind) {
  LoadSpawner("BossAttackPosition2_1");
  // One frame is enough to bring the spawner from its own y of -1 to the ball's 0.
  h.Frames(1);
  EXPECT_NEAR(spawner->transform().position().y, 0, 1e-4) << "the ball's height";
  Ball()->transform().SetPosition({0, 2.5f, 0});
  Volley();
  ASSERT_EQ(Shots(h).size(), 1u);
  // The spawner fires first and follows the ball afterwards, so this shot leaves from 0 although
  // the ball is already at 2.5.
  EXPECT_NEAR(Shots(h)[0].y, 0, 1e-4) << "from where the ball was when the spawner last ran";
  EXPECT_NEAR(spawner->transform().position().y, 2.5f, 1e-4);
  EXPECT_EQ(Plays("Boss2Attack"), 1);
}

TEST_F(BossSpawnerTest, AimedSpawnerThreeOneWatchesItsPlayerObject) {
  LoadSpawner("BossAttackPosition3_1");
  engine::Destroy(Ball());
  h.Frames(1);
  // delta is at span here, so with the ball still present this frame would have fired.
  Volley();
  EXPECT_TRUE(Shots(h).empty());
}

TEST_F(BossSpawnerTest, ARandomHeightShotStartsAtXZeroOnAWholeHeight) {
  // Placed at (8, 3) so that a shot fired from the spawner's own position could not pass for one
  // at x = 0 and a drawn height.
  LoadSpawner("BossAttackPosition3_2", 8, 3);
  // The two ends of the draw: the upper bound of 3 is excluded, so 2 is the highest row.
  for (int r : {-4, 2}) {
    engine::Random::Current().Reseed(SeedDrawing(-4, 3, r));
    Volley();
    EXPECT_NEAR(Shots(h).back().x, 0, 1e-4);
    EXPECT_NEAR(Shots(h).back().y, r, 1e-4);
  }
}

TEST_F(BossSpawnerTest, PickFiresAtItsOwnXAndYOnTheFlat) {
  // The height of 2 differs from the ball's 0, so a shot aimed at the ball would be noticed.
  LoadSpawner("BossAttackPositionPick", 5, 2);
  Volley();
  ASSERT_EQ(Shots(h).size(), 1u);
  EXPECT_NEAR(Shots(h)[0].x, 5, 1e-4);
  EXPECT_NEAR(Shots(h)[0].y, 2, 1e-4);
}

TEST_F(BossSpawnerTest, ThreeRowsFireTwoOfThreeRowsTwoShotsEach) {
  LoadSpawner("BossAttackPosition2_2", 6, 0,
              R"(, "Attack1": "Spawner/Attack1", "Attack2": "Spawner/Attack2", "Attack3": "Spawner/Attack3")");
  // r: the rows (mark heights 1 to 3), each shot at the mark's x and 2 to its right.
  const std::pair<int, std::vector<float>> cases[] = {
      {3, {1, 1, 2, 2}}, {4, {2, 2, 3, 3}}, {6, {2, 2, 3, 3}}, {7, {1, 1, 3, 3}}, {10, {1, 1, 3, 3}}};
  for (const auto& [r, rows] : cases) {
    SCOPED_TRACE(r);
    // Earlier shots are cleared, and a frame is run to remove them, so that the volley's four
    // shots are the whole list and start at index 0.
    for (const auto& o : h.rt().AllObjects()) {
      if (o->name() == "TestShot") engine::Destroy(o);
    }
    h.Frames(1);
    // Reseeded after that frame and right before the volley, so that no other draw can come in
    // between.
    engine::Random::Current().Reseed(SeedDrawing(1, 11, r));
    Volley();
    auto shots = Shots(h);
    ASSERT_EQ(shots.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(shots[i].y, rows[i], 1e-4);
      // Even indexes are the shot at the mark's own x of 6, odd ones its partner 2 further right.
      EXPECT_NEAR(shots[i].x, i % 2 == 0 ? 6 : 8, 1e-4);
    }
  }
  // One sound for each volley, not for each shot: five volleys fired twenty shots.
  EXPECT_EQ(Plays("Boss2Attack1"), 5);
}

TEST_F(BossSpawnerTest, FourRowsFireOneMarkByTheDraw) {
  LoadSpawner("BossAttackPosition4_2", 6, 0,
              R"(, "Attack1": "Spawner/Attack1", "Attack2": "Spawner/Attack2", "Attack3": "Spawner/Attack3",
                  "Attack4": "Spawner/Attack4")");
  // Rows 1, 4 and 2 each answer to two of the seven draws, row 3 only to the draw of 7.
  const std::pair<int, float> cases[] = {{1, 1}, {2, 1}, {3, 4}, {4, 4}, {5, 2}, {6, 2}, {7, 3}};
  for (const auto& [r, row] : cases) {
    SCOPED_TRACE(r);
    // Shots from earlier rows stay in the scene here, so the volley is measured as one more than
    // before and read from the end of the list.
    size_t before = Shots(h).size();
    engine::Random::Current().Reseed(SeedDrawing(1, 8, r));
    Volley();
    auto shots = Shots(h);
    ASSERT_EQ(shots.size(), before + 1);
    EXPECT_NEAR(shots.back().y, row, 1e-4);
  }
}

TEST_F(BossTest, AShotMovesItsSpeedPerFrameAlongItsOwnAxisAndGoesPastTheLeftBound) {
  h.WriteTemplate("Prefabs/TestShot", R"({"name": "TestShot", "components": [
    {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}, {"type": "BossAttack1", "Speed": -0.5}]})");
  h.WriteTemplate("Prefabs/TurnedShot", R"({"name": "TurnedShot", "rotation": 90, "components": [
    {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}, {"type": "BossAttack1", "Speed": 0.5}]})");
  LoadBoss("Boss1", "Managing1", 8);
  // Two moves of -0.5 take it from -14 to exactly -15, the last place where it is kept.
  auto shot = engine::Instantiate("Prefabs/TestShot", engine::Vec3{-14, 5, 0});
  // Turned by 90 degrees, its own x axis points up, so two moves of 0.5 raise y from 5 to 6.
  auto turned = engine::Instantiate("Prefabs/TurnedShot", engine::Vec3{0, 5, 0});
  h.Frames(2);  // the start step and a move in the first, a move in the second: the frame time is not used
  EXPECT_EQ(shot->transform().position().x, -15) << "exactly at -15 it stays";
  EXPECT_NEAR(turned->transform().position().y, 6, 1e-4) << "along its own x axis, turned up";
  h.Frames(1);
  EXPECT_FALSE(shot) << "removed once below -15";
}

TEST_F(BossTest, ThreeShotsEndTheBallAndTheDeathPanelShows) {
  h.WriteTemplate("Prefabs/TestShot", kShot);
  // The death line lies at y = -20, far from the ball, so it has to act on the ball's Bomb flag
  // and not on a contact.
  LoadBoss("Boss1", "Managing1", 8, R"({"name": "DeadLine", "position": [0, -20], "components": [
      {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "DeadLine", "Panel": "Canvas/DiePanel"}]},
    {"name": "Spare", "components": [], "children": [{"name": "DiePanel", "active": false}]})");
  auto ball = Record();
  for (int hit = 1; hit <= 3; ++hit) {
    // The shot appears on top of the ball and does not move, so the two frames are enough for the
    // contact to be reported.
    engine::Instantiate("Prefabs/TestShot", engine::Vec3{0, 0, 0});
    h.Frames(2);
    EXPECT_EQ(ball->Hp, 3 - hit);
  }
  EXPECT_EQ(Plays("PlayerHeat"), 3);
  EXPECT_TRUE(ball.IsGone());
  h.Seconds(0.4);
  EXPECT_FALSE(ball->Bomb) << "handled by the death line";
  EXPECT_EQ(data().DieData, 1);
}

TEST_F(BossTest, AShotReportsOnlyToItsOwnDirector) {
  h.WriteTemplate("Prefabs/TestShot", kShot);  // BossAttack1, for Managing1
  LoadBoss("Boss2", "Managing2", 8);
  engine::Instantiate("Prefabs/TestShot", engine::Vec3{0, 0, 0});
  h.Frames(2);
  // A hit works in two steps: the shot lowers Hp itself and then tells the director of its own
  // class. Here the second step finds Managing2, so Hp falls to 2 while the third heart stays lit.
  EXPECT_EQ(Record()->Hp, 2) << "the hit itself counts";
  EXPECT_TRUE(Shown("Canvas/Hp3")) << "another class's director is not told";
  EXPECT_TRUE(h.log.Contains("\"GameDirector\" holds Managing2, not Managing1"));
}

// --- missiles ---

class BossMissileTest : public BossTest {
 protected:
  // Gives the first missile of that set, or an empty reference if there is none. A reloaded
  // missile has the same name, so a test that must tell old from new keeps its own reference to
  // the old one.
  engine::Ref<engine::GameObject> MissileOf(const std::string& set) {
    for (const auto& o : h.rt().AllObjects()) {
      if (o->name() == "Missaile" + set) return o;
    }
    return {};
  }
};

TEST_F(BossMissileTest, APadStruckByTheBallLaunchesItsMissileAtFiveOverMass) {
  LoadBoss("Boss1", "Managing1", 8, SpawnPoint("1_1", -5, 2) + R"(,
    {"name": "Pad", "tag": "Ground", "position": [0, -1], "components": [
       {"type": "BoxCollider2D", "size": [2, 0.5]}, {"type": "MissaileCtrl1_1"}]})");
  h.Frames(1);
  auto missile = MissileOf("1_1");
  ASSERT_TRUE(missile);
  EXPECT_EQ(missile->tag(), "Missaile");
  EXPECT_EQ(missile->layer(), 25);
  EXPECT_NEAR(missile->transform().position().x, -5, 1e-4) << "waits at its spawn point";
  // At 5 units per second the ball covers 1 unit in 0.2 s, enough to reach the pad, whose top is
  // at -0.75.
  Record()->rigid->SetVelocity({0, -5});
  h.Seconds(0.2);
  auto body = missile->GetComponent<engine::Rigidbody2D>();
  // The launch speed depends on the body's mass, so it is worked out from the missile itself.
  EXPECT_NEAR(body->velocity().x, 5 / body->mass(), 1e-3);
  EXPECT_NEAR(body->velocity().y, 0, 1e-4);
}

TEST_F(BossMissileTest, AMissileStopsAtTheBossWhichRemovesItAndItsSpawnPointReloads) {
  LoadBoss("Boss1", "Managing1", 8, SpawnPoint("1_1", 0, 2));
  h.Frames(1);
  auto point = h.Get<MissailePosition>("MissailePosition1_1");
  EXPECT_TRUE(point->loaded) << "set 1_1 is loaded from its start step";
  auto missile = MissileOf("1_1");
  missile->GetComponent<MissaileAttack>()->StartMissaile();
  // The count stops the loop after 200 frames, so a missile that never hits fails the next check
  // and does not hang the test.
  int frames = 0;
  while (TheBoss()->Bosshp == 8 && frames++ < 200) h.Frames(1);
  ASSERT_EQ(TheBoss()->Bosshp, 7);
  EXPECT_FALSE(point->loaded);
  EXPECT_NEAR(missile->GetComponent<engine::Rigidbody2D>()->velocity().x, 0, 1e-4) << "stopped at the boss";
  EXPECT_EQ(Look(missile->Path()), "Sprite/Boss/missile_hit");
  h.Seconds(0.24);
  EXPECT_FALSE(missile) << "removed 0.2 s after the contact";
  EXPECT_FALSE(MissileOf("1_1"));
  // With the 0.24 s before it this makes 2.94 s since the hit, just short of the 3 s reload; the
  // next 0.1 s goes past it.
  h.Seconds(2.7);
  EXPECT_FALSE(MissileOf("1_1")) << "reloading";
  h.Seconds(0.1);
  EXPECT_TRUE(MissileOf("1_1")) << "reloaded 3 s after the hit";
  EXPECT_TRUE(point->loaded);
  // The countdown is back at its full 3 s, ready for the next hit.
  EXPECT_FLOAT_EQ(point->ICtime, 3);
}

TEST_F(BossMissileTest, AMissileThatMissesLeavesThePlayAreaAndItsSpawnPointReloads) {
  LoadBoss("Boss1", "Managing1", 8, SpawnPoint("1_1", 0, 6));  // above the boss
  h.Frames(1);
  auto missile = MissileOf("1_1");
  missile->GetComponent<MissaileAttack>()->StartMissaile();
  // Together with the next wait this places the crossing of x = 15 between 1.45 and 1.65 s, a
  // speed of roughly 10 units per second from x = 0.
  h.Seconds(1.45);
  EXPECT_TRUE(missile) << "still inside x <= 15";
  h.Seconds(0.2);
  EXPECT_FALSE(missile) << "removed past x = 15";
  // A miss does not empty the point, so the replacement comes at once and not after the 3 s
  // reload.
  auto next = MissileOf("1_1");
  ASSERT_TRUE(next) << "the loaded spawn point makes the next one";
  EXPECT_NEAR(next->transform().position().x, 0, 1e-4);
}

TEST_F(BossMissileTest, ASpawnPointCountsDownFromItsFirstFrameUnlessItIsSetOneOne) {
  LoadBoss("Boss2", "Managing2", 8, SpawnPoint("2_1", -5, 2));
  auto point = h.Get<MissailePosition>("MissailePosition2_1");
  EXPECT_FALSE(point->loaded);
  EXPECT_TRUE(MissileOf("2_1")) << "its first missile waits all the same";
  Record()->Stop = true;
  // As long as the whole countdown, so a count that ran on during the halt would have loaded the
  // point.
  h.Seconds(3);
  EXPECT_FALSE(point->loaded) << "held while the world is halted";
  Record()->Stop = false;
  h.Seconds(2.9);
  EXPECT_FALSE(point->loaded);
  // Now 3.05 s of running time have passed, just over the countdown.
  h.Seconds(0.15);
  EXPECT_TRUE(point->loaded);
  EXPECT_EQ(MissileOf("2_1")->transform().position().z, 0);
}

TEST_F(BossMissileTest, MissilesMeetOnlyTheBossLayer) {
  LoadBoss("Boss1", "Managing1", 8, SpawnPoint("1_1", 0, 0) + R"(,
    {"name": "Layers", "components": [{"type": "LayerCollisionMatrix", "layers": [25, 26, 27], "meetOnly": [24]}]})");
  h.Frames(2);  // the missile waits on top of the ball
  EXPECT_EQ(TheBoss()->Bosshp, 8);
  // True means that the two layers pass through each other, so 25 and 24 must give false for a
  // missile to hit the boss.
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(25, 0));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(25, 24));
  EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(26, 27));
  // The layer pairs belong to the physics as a whole and not to a scene, so loading another scene
  // has to undo them.
  ASSERT_TRUE(h.Load("Services"));
  EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(25, 0)) << "put back when the scene goes";
}
