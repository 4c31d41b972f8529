// Each family's table walked against the game's own member tables, transcribed here: names, the values
// each row carries and the order of the fields the scene data and dumps show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_table.h"
#include "game/boss/boss.h"
#include "game/boss/boss_attack.h"
#include "game/boss/boss_attack_position.h"
#include "game/boss/managing.h"
#include "game/boss/missaile.h"

namespace {

// Keeps the registration order, which the comparisons below depend on. An unknown class gives a
// single readable entry instead of a null access, so the comparison fails with the class name in
// its message.
std::vector<std::string> FieldsOf(const std::string& cls) {
  std::vector<std::string> names;
  const auto* info = engine::Registry::Global().Find(cls);
  if (!info) return {"<" + cls + " not registered>"};
  for (const auto& f : info->fields) names.push_back(f.name);
  return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(BossTables, DirectorsStepTheGaugeByTheirOwnConstant) {
  struct Expected { const char* name; float step; };
  // The step is the share of the gauge one hit removes. From a full gauge of 1, 0.125 empties it
  // in eight hits and 0.0833 in about twelve.
  const Expected expected[] = {{"Managing1", 0.125f}, {"Managing2", 0.111f}, {"Managing3", 0.091f},
                               {"Managing4", 0.091f}, {"Managing5", 0.0833f}};
  // Checked with ASSERT because the loop indexes both tables; a row added to only one of them
  // stops the test here.
  ASSERT_EQ(Managing::kRows.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(Managing::kRows[i].name, expected[i].name);
    // The comparison is exact: 0.0909f in place of 0.091f would fail.
    EXPECT_EQ(Managing::kRows[i].gaugeStep, expected[i].step) << expected[i].name;
    EXPECT_EQ(FieldsOf(expected[i].name), (Names{"BosshpGage", "playerHp", "player", "Hp1", "Hp2", "Hp3", "BossPause"}));
  }
}

TEST(BossTables, BossesMatchTheirStageKindAndFields) {
  // One countdown of a boss: the scene object that shows it, the boss field that refers to that
  // object, the text before the number, and the period in seconds.
  struct Countdown { const char* textObject; const char* textField; const char* label; float period; };
  // One row per boss class. Classes of the same kind repeat the same counted, countdown and field
  // lists and differ in name and stage.
  struct Expected {
    const char* name; int stage; const char* director; const char* eleven;
    std::vector<std::pair<std::string, int>> counted;
    std::vector<Countdown> countdowns;
    Names fields;
  };
  // The block of fields that each boss class carries in the middle of its list.
  const Names looks = {"Panel1", "HeartPlus", "GoldLeafPlus", "LeafPlus", "AlreadyLeafPlus", "sprite", "sprites"};
  // Takes the head by value, since it is extended and returned. For f1 that makes 3 + 7 + 4 = 14
  // names.
  auto fields = [&looks](Names head, Names tail) {
    head.insert(head.end(), looks.begin(), looks.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // The tails are spelled out per kind because their order differs as well as their content: this
  // one opens with BossAttackTime, f2 has both deltas before ttime, and f3 has ttime before both
  // deltas.
  const Names f1 = fields({"Bosshp", "MissailePosition1_1", "Ball"}, {"BossAttackTime", "time", "delta", "BossPause"});
  const Names f2 = fields({"Bosshp", "MissailePosition2_1", "MissailePosition2_3", "Ball"},
                          {"time", "delta", "delta1", "ttime", "BossAttackTime", "BossPowerAttackTime", "BossPause"});
  const Names f3 = fields({"Bosshp", "MissailePosition3_2", "MissailePosition3_3", "Ball"},
                          {"time", "ttime", "delta", "delta1", "BossAttackTime", "BossAttackTime1", "BossPause"});
  const Names f4 = fields({"Bosshp", "MissailePosition4_1", "MissailePosition4_2", "Ball"},
                          {"time", "delta", "BossAttackTime", "BossPause"});
  const Names f5 = fields({"Bosshp", "MissailePosition5_1", "Ball"},
                          {"time", "delta", "ttime", "delta1", "tttime", "delta2", "BossAttackTime", "BossAttackTime1",
                           "BossAttackTime2", "BossPause"});
  // The object and the field have different names here: the field BossAttackTime refers to the
  // object BossAttackGage. The label ends in a space because the number is appended straight after
  // it.
  const std::vector<Countdown> c1 = {{"BossAttackGage", "BossAttackTime", "보스 공격 ", 3}};
  const std::vector<Countdown> c2 = {{"BossAttackGage", "BossAttackTime", "파워 공격 ", 5},
                                     {"BossPowerAttackTime", "BossPowerAttackTime", "조준 공격 ", 4}};
  const std::vector<Countdown> c4 = {{"BossAttackGage", "BossAttackTime", "조준 공격 + 랜덤 위치 공격 ", 5}};
  const std::vector<Countdown> c3 = {{"BossAttackGage", "BossAttackTime", "조준 공격 ", 5},
                                     {"BossAttackTime1", "BossAttackTime1", "랜덤 위치 공격 ", 8}};
  const std::vector<Countdown> c5 = {{"BossAttackGage", "BossAttackTime", "조준 공격 ", 5},
                                     {"BossAttackTime1", "BossAttackTime1", "고정 위치 공격 ", 4},
                                     {"BossAttackTime2", "BossAttackTime2", "랜덤 위치 공격", 8}};
  // Pairs of a spawn point and the layer its missiles hit on. A layer means something only within
  // one boss: 25 stands for 1_1, 2_1, 4_1 or 5_1 depending on who is hit.
  const std::vector<std::pair<std::string, int>> s1 = {{"MissailePosition1_1", 25}};
  const std::vector<std::pair<std::string, int>> s2 = {{"MissailePosition2_1", 25}, {"MissailePosition2_3", 27}};
  const std::vector<std::pair<std::string, int>> s4 = {{"MissailePosition4_1", 25}, {"MissailePosition4_2", 26}};
  const std::vector<std::pair<std::string, int>> s3 = {{"MissailePosition3_2", 26}, {"MissailePosition3_3", 27}};
  const std::vector<std::pair<std::string, int>> s5 = {{"MissailePosition5_1", 25}};
  // The rows follow the stage number, not the class name, so the Boss4 classes (stages 6 and 7)
  // come before the Boss3 classes (8 and 9).
  const Expected expected[] = {
      {"Boss1", 1, "Managing1", "Eleven101", s1, c1, f1},   {"Boss1_1", 2, "Managing1", "Eleven101", s1, c1, f1},
      {"Boss2", 3, "Managing2", "Eleven102", s2, c2, f2},   {"Boss2_1", 4, "Managing2", "Eleven102", s2, c2, f2},
      {"Boss2_2", 5, "Managing2", "Eleven102", s2, c2, f2}, {"Boss4", 6, "Managing4", "Eleven104", s4, c4, f4},
      {"Boss4_1", 7, "Managing4", "Eleven104", s4, c4, f4}, {"Boss3", 8, "Managing3", "Eleven103", s3, c3, f3},
      {"Boss3_1", 9, "Managing3", "Eleven103", s3, c3, f3}, {"Boss5", 10, "Managing5", "Eleven105", s5, c5, f5},
  };
  ASSERT_EQ(Boss::kRows.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& row = Boss::kRows[i];
    const auto& e = expected[i];
    // Adds the class name to each failure message inside the loop, which would otherwise not say
    // which row failed.
    SCOPED_TRACE(e.name);
    EXPECT_EQ(row.name, e.name);
    EXPECT_EQ(row.stage, e.stage);
    EXPECT_EQ(row.kind->director, e.director);
    EXPECT_EQ(row.kind->elevenFlag, e.eleven);
    // A wrong length ends the whole test, as the inner loop indexes both lists.
    ASSERT_EQ(row.kind->counted.size(), e.counted.size());
    for (size_t k = 0; k < e.counted.size(); ++k) {
      EXPECT_EQ(row.kind->counted[k].spawnPoint, e.counted[k].first);
      EXPECT_EQ(row.kind->counted[k].layer, e.counted[k].second);
    }
    ASSERT_EQ(row.kind->countdowns.size(), e.countdowns.size());
    for (size_t k = 0; k < e.countdowns.size(); ++k) {
      EXPECT_EQ(row.kind->countdowns[k].textObject, e.countdowns[k].textObject);
      EXPECT_EQ(row.kind->countdowns[k].textField, e.countdowns[k].textField);
      EXPECT_EQ(row.kind->countdowns[k].label, e.countdowns[k].label);
      EXPECT_EQ(row.kind->countdowns[k].period, e.countdowns[k].period);
    }
    EXPECT_EQ(FieldsOf(e.name), e.fields);
    // The countdowns start at their periods.
    Boss boss(row);
    // Countdown k runs on the k-th of these fields, so the order matters. For Boss5 they hold 5, 4
    // and 8. A boss with fewer countdowns has only its first ones compared, and a fourth would
    // need another entry here.
    const float starts[] = {boss.time, boss.ttime, boss.tttime};
    for (size_t k = 0; k < e.countdowns.size(); ++k) EXPECT_EQ(starts[k], e.countdowns[k].period);
  }
}

TEST(BossTables, ShotsReportToTheirDirector) {
  // The same three names in two orders; the first two shot classes use one and the remaining three
  // the other.
  const Names refsFirst = {"playerHp", "HeatManager", "Speed"}, speedFirst = {"Speed", "playerHp", "HeatManager"};
  const std::pair<const char*, const char*> expected[] = {{"BossAttack1", "Managing1"}, {"BossAttack2", "Managing2"},
                                                          {"BossAttack3", "Managing3"}, {"BossAttack4", "Managing4"},
                                                          {"BossAttack5", "Managing5"}};
  ASSERT_EQ(BossAttack::kRows.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(BossAttack::kRows[i].name, expected[i].first);
    EXPECT_EQ(BossAttack::kRows[i].director, expected[i].second);
    EXPECT_EQ(FieldsOf(expected[i].first), i < 2 ? refsFirst : speedFirst) << expected[i].first;
  }
}

TEST(BossTables, SpawnersByKindSoundAndFields) {
  using K = BossAttackPosition::Kind;
  // An aimed spawner has the fields of a plain one with Player in front.
  const Names plain = {"Attack", "span", "delta", "Ball"}, aimed = {"Player", "Attack", "span", "delta", "Ball"};
  const Names rows3 = {"Attack1", "Attack2", "Attack3", "Attack", "span", "delta", "ratio", "ratio2", "Ball"};
  const Names rows4 = {"Attack1", "Attack2", "Attack3", "Attack4", "Attack", "span", "delta", "ratio", "ratio2", "ratio3",
                       "Ball"};
  // The sound is a pointer to a SoundManager method, and the fields are a pointer to one of the
  // lists above, which must therefore outlive the table.
  struct Expected { const char* name; K kind; void (SoundManager::*sound)(); const Names* fields; };
  const Expected expected[] = {
      {"BossAttackPosition1_1", K::Fixed, &SoundManager::Boss1AttacK, &plain},
      {"BossAttackPosition2_1", K::Aimed, &SoundManager::Boss2AttacK, &aimed},
      {"BossAttackPosition2_2", K::ThreeRows, &SoundManager::Boss2AttacK1, &rows3},
      {"BossAttackPosition3_1", K::Aimed, &SoundManager::Boss3AttacK, &aimed},
      {"BossAttackPosition3_2", K::RandomHeight, &SoundManager::Boss3AttacK, &plain},
      {"BossAttackPosition4_1", K::Aimed, &SoundManager::Boss4AttacK, &aimed},
      {"BossAttackPosition4_2", K::FourRows, &SoundManager::Boss4AttacK, &rows4},
      {"BossAttackPosition5_1", K::Aimed, &SoundManager::Boss5AttacK, &aimed},
      {"BossAttackPosition5_2", K::RandomHeight, &SoundManager::Boss5AttacK, &plain},
      {"BossAttackPosition5_2_1", K::RandomHeight, &SoundManager::Boss5AttacK, &plain},
      {"BossAttackPositionPick", K::FixedFlat, &SoundManager::Boss5AttacK, &plain},
  };
  ASSERT_EQ(BossAttackPosition::kRows.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& row = BossAttackPosition::kRows[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(row.name, expected[i].name);
    EXPECT_EQ(row.kind, expected[i].kind);
    // Member function pointers can be compared but have no readable printed form, so the
    // comparison is made inside EXPECT_TRUE.
    EXPECT_TRUE(row.sound == expected[i].sound);
    // True for a single row. Wrapping the name in std::string compares the text rather than an
    // address.
    EXPECT_EQ(row.testsPlayerObject, std::string(row.name) == "BossAttackPosition3_1");
    EXPECT_EQ(FieldsOf(expected[i].name), *expected[i].fields);
  }
  // Index 2 is BossAttackPosition2_2, the three-row spawner, and index 6 is BossAttackPosition4_2,
  // the four-row one. The name checks above fix those positions; moving a row means changing these
  // indexes too.
  EXPECT_EQ(BossAttackPosition(BossAttackPosition::kRows[2]).ratio2, 6.6f);
  EXPECT_EQ(BossAttackPosition(BossAttackPosition::kRows[6]).ratio3, 6.0f);
}

TEST(BossTables, MissileSetsAndTheBossesThatCountThem) {
  // Here last and loaded are names of fields, while loadedAtStart and ownZ are values. countedBy
  // lists the bosses that count the set, and layer is the layer they count it on.
  struct Expected {
    const char* set; const char* tag; const char* last; const char* loaded; bool loadedAtStart; bool ownZ;
    std::vector<std::string> countedBy; int layer;
  };
  // The field names do not follow from the set's label: 3_1 uses MissaileTemp2, and the sets of 4
  // and 5 share MissaileTemp. Only 1_1 starts loaded. The three sets that no boss counts have
  // layer 0, which is never compared.
  const Expected expected[] = {
      {"1_1", "Missaile", "MissaileTemp1_1", "InsertCoin", true, true, {"Boss1", "Boss1_1"}, 25},
      {"2_1", "Missaile1", "MissaileTemp1", "InsertCoin1", false, true, {"Boss2", "Boss2_1", "Boss2_2"}, 25},
      {"2_2", "Missaile2", "MissaileTemp2", "InsertCoin2", false, true, {}, 0},
      {"2_3", "Missaile3", "MissaileTemp3", "InsertCoin3", false, true, {"Boss2", "Boss2_1", "Boss2_2"}, 27},
      {"3_1", "Missaile1", "MissaileTemp2", "InsertCoin1", false, true, {}, 0},
      {"3_2", "Missaile2", "MissaileTemp2", "InsertCoin2", false, true, {"Boss3", "Boss3_1"}, 26},
      {"3_3", "Missaile3", "MissaileTemp3", "InsertCoin3", false, true, {"Boss3", "Boss3_1"}, 27},
      {"4_1", "Missaile1", "MissaileTemp", "InsertCoin1", false, false, {"Boss4", "Boss4_1"}, 25},
      {"4_2", "Missaile2", "MissaileTemp", "InsertCoin2", false, false, {"Boss4", "Boss4_1"}, 26},
      {"5_1", "Missaile1", "MissaileTemp", "InsertCoin1", false, false, {"Boss5"}, 25},
      {"5_2", "Missaile2", "MissaileTemp", "InsertCoin2", false, false, {}, 0},
  };
  ASSERT_EQ(kMissaileSets.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& set = kMissaileSets[i];
    const auto& e = expected[i];
    SCOPED_TRACE(e.set);
    EXPECT_EQ(set.label, e.set);
    EXPECT_EQ(set.tag, e.tag);
    EXPECT_EQ(set.loadedAtStart, e.loadedAtStart);
    EXPECT_EQ(set.firstAtOwnZ, e.ownZ);
    // positionName() joins the class prefix and the label, so 2_1 gives MissailePosition2_1, the
    // name the boss tables use as well.
    EXPECT_EQ(FieldsOf(set.positionName()), (Names{"Missaile", e.last, e.loaded, "Ball", "ICtime", "zero"}));
    EXPECT_EQ(FieldsOf(set.attackName()), (Names{"rb", "sprite", "sprites"}));
    // An empty list still proves that the class is registered, because FieldsOf returns one entry
    // for an unknown class.
    EXPECT_EQ(FieldsOf(set.ctrlName()), Names{});
    std::vector<std::string> countedBy;
    // Works backwards from the boss table to find who counts this set, so the two tables cannot
    // drift apart unnoticed. The names come out in stage order, and the comparison after the loop
    // expects that order.
    for (const auto& boss : Boss::kRows) {
      for (const auto& counted : boss.kind->counted) {
        if (counted.spawnPoint == set.positionName()) {
          countedBy.emplace_back(boss.name);
          // Reached only for a boss that counts the set.
          EXPECT_EQ(counted.layer, e.layer);
        }
      }
    }
    EXPECT_EQ(countedBy, e.countedBy);
  }
}
