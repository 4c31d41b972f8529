// The chance bonuses of characters 10, 12 and 17: the level ball falls into a goal trigger through real
// bodies, with the random source seeded so the draw is known.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../play/level_fixture.h"
#include "engine/platform/random.h"
#include "engine/scene/registry.h"
#include "game/shop/character_bonus.h"
#include "game/shop/roster.h"

namespace {

constexpr const char* kGoal =
    R"({"name": "Goal", "tag": "Flag", "position": [0, -2], "components": [{"type": "BoxCollider2D", "size": [2, 1], "isTrigger": true}]})";
constexpr const char* kParticle = R"({"name": "Particle", "children": [
    {"name": "LeafPlus1", "active": false}, {"name": "GoldLeafPlus", "active": false}, {"name": "LeafPlus2", "active": false}]})";

// A seed whose first draw in [1, 100) is r.
uint64_t SeedDrawing(int r) {
  for (uint64_t seed = 1;; ++seed) {
    if (engine::Random(seed).Range(1, 100) == r) return seed;
  }
}

// One level run; a test builds as many as it has cases.
class BonusRun : public playtest::LevelTest {
 public:
  void TestBody() override {}
  // Plays character `n` into the goal with the draw `r`; returns the bonus behaviour.
  engine::Ref<CharacterBonus> Play(int n, int r, const std::string& extra = std::string(kGoal) + ",\n" + kParticle) {
    h.rt();
    data().SelectFreeChar = 0;
    *roster::ByNumber(n)->selected.Get() = 1;
    data().Leaf = 5;
    data().GoldLeaf = 3;
    LoadLevel(extra);
    auto bonus = BallObject()->GetComponent<CharacterBonus>();
    EXPECT_TRUE(bonus);
    h.Seconds(0.25);  // the item marker starts the level music 0.2 s in, with a draw of its own
    engine::Random::Of(h.rt()).Reseed(SeedDrawing(r));
    h.Frames(80);
    return bonus;
  }
  nlohmann::json Saved() { return nlohmann::json::parse(SavedFirstRecord()); }
  bool Shown(const char* path) { return h.Find(path).IsAlive(); }
};

}  // namespace

TEST(Bonus, PaysAndSavesAtOrUnderTheThresholdOnly) {
  struct Case {
    int character;
    int r;
    int leaf, goldLeaf;   // balances after the contact
    const char* effect;   // shown, or ""
  } cases[] = {
      {10, 20, 6, 3, "Particle/LeafPlus1"},    {10, 21, 5, 3, ""}, {10, 1, 6, 3, "Particle/LeafPlus1"},
      {12, 10, 5, 4, "Particle/GoldLeafPlus"}, {12, 11, 5, 3, ""},
      {17, 49, 7, 3, "Particle/LeafPlus2"},    {17, 50, 5, 3, ""}, {17, 99, 5, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.character) + " draws " + std::to_string(c.r));
    BonusRun t;
    t.Play(c.character, c.r);
    EXPECT_EQ(t.data().Leaf, c.leaf);
    EXPECT_EQ(t.data().GoldLeaf, c.goldLeaf);
    for (const char* effect : {"Particle/LeafPlus1", "Particle/GoldLeafPlus", "Particle/LeafPlus2"}) {
      EXPECT_EQ(t.Shown(effect), std::string(effect) == c.effect) << effect;
    }
    // A draw that does not pay saves nothing: the file keeps what the first load wrote.
    const bool paid = *c.effect != 0;
    EXPECT_EQ(t.Saved()["Leaf"], paid ? c.leaf : 0);
    EXPECT_EQ(t.Saved()["GoldLeaf"], paid ? c.goldLeaf : 0);
    EXPECT_EQ(t.h.log.Count("adf"), c.character == 17 ? 1 : 0) << "character 17 says so on every flag contact";
  }
}

TEST(Bonus, OtherTriggersDrawNothing) {
  BonusRun t;
  t.Play(17, 1, R"({"name": "Goal", "tag": "Untagged", "position": [0, -2], "components": [
    {"type": "BoxCollider2D", "size": [2, 1], "isTrigger": true}]})");
  EXPECT_EQ(t.data().Leaf, 5);
  EXPECT_EQ(t.h.log.Count("adf"), 0);
}

TEST(Bonus, WithoutTheParticleObjectTheBonusIsStillPaidAndSaved) {
  BonusRun t;
  auto bonus = t.Play(10, 5, kGoal);
  EXPECT_FALSE(bonus->Particle);
  EXPECT_EQ(t.data().Leaf, 6);
  EXPECT_EQ(t.Saved()["Leaf"], 6);
  EXPECT_EQ(t.h.log.Count("Character10: no effect object"), 1);
}

TEST(Bonus, AnEffectSetInTheTemplateIsKeptAndParticleStillLookedUp) {
  BonusRun t;
  t.h.WriteTemplate("Prefabs/ball13", R"({"name": "ball13", "tag": "Player", "components": [
    {"type": "Rigidbody2D", "mass": 1, "gravityScale": 2, "constraints": "FreezeRotation"},
    {"type": "CircleCollider2D", "radius": 0.25}, {"type": "SpriteRenderer"},
    {"type": "BallCtrl5", "bounce": 11.5, "sprites": ["Sprite/Ball/ball13_rest", "Sprite/Ball/ball13_bounce"]},
    {"type": "Character12", "GoldLeafPlus": "ball13/Own"}],
    "children": [{"name": "Own", "active": false}]})");
  auto bonus = t.Play(12, 10);
  EXPECT_EQ(bonus->effect->Path(), "StartPoint/ball13/Own");
  EXPECT_EQ(bonus->Particle->name(), "Particle");
  EXPECT_TRUE(t.Shown("StartPoint/ball13/Own"));
  EXPECT_FALSE(t.Shown("Particle/GoldLeafPlus"));
  EXPECT_EQ(t.data().GoldLeaf, 4);
}

TEST(Bonus, EachMemberNamesItsEffectField) {
  EXPECT_EQ(engine::Registry::Global().Find("Character10")->FindField("LeafPlus1") != nullptr, true);
  EXPECT_EQ(engine::Registry::Global().Find("Character12")->FindField("GoldLeafPlus") != nullptr, true);
  EXPECT_EQ(engine::Registry::Global().Find("Character17")->FindField("LeafPlus2") != nullptr, true);
}
