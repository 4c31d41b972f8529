// The leaf badge behaviours walked against the badges' member tables, as written down for the game:
// each class's fields in order, the count each level reads, the badges each level marks, and the boss
// field and value.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/class_table.h"
#include "engine/scene/resources.h"
#include "game/core/ads_manager.h"
#include "game/select/select_fixture.h"

using selecttest::Rec;

namespace {

// What one behaviour is expected to look like. The tests compare the registered class and its
// marks against these rows, so a row must change together with the behaviour it describes.
struct BadgeRow {
  const char* name;
  int stage;
  Rec record;
  int firstCount, lastCount;  // LeafCount of level 1 and level 20
  // Sixty badges and BossClear make 61. Rows on the second record have four extra badges, which
  // makes 65.
  size_t fields;
  std::vector<int> renamed;  // badges whose field carries _1
  const char* bossField;
  int bossValue;
};

const Rec F = Rec::First;
const Rec S = Rec::Second;

// Each stage reads 20 counts in a row. Stages 1 to 5 start at 20 * (stage - 1) + 1, but from stage
// 6 on the start is five higher, so 101 to 105 belong to no row. The boss value is stage + 4 up to
// stage 13, and 1 from stage 14. A badge with the class's own name carries _1, and badge 6 does so
// in every row from stage 6.
const std::vector<BadgeRow> kRows = {
    {"GetLeaf", 1, F, 1, 20, 61, {}, "Clear1_Boss", 5},
    {"GetLeaf2", 2, F, 21, 40, 61, {2}, "Clear2_Boss", 6},
    {"GetLeaf3", 3, F, 41, 60, 61, {3}, "Clear3_Boss", 7},
    {"GetLeaf4", 4, F, 61, 80, 61, {4}, "Clear4_Boss", 8},
    {"GetLeaf5", 5, F, 81, 100, 61, {5}, "Clear5_Boss", 9},
    {"GetLeaf6", 6, S, 106, 125, 65, {6}, "Clear6_Boss", 10},
    {"GetLeaf7", 7, S, 126, 145, 65, {6, 7}, "Clear7_Boss", 11},
    {"GetLeaf8", 8, S, 146, 165, 65, {6, 8}, "Clear8_Boss", 12},
    {"GetLeaf9", 9, S, 166, 185, 65, {6, 9}, "Clear9_Boss", 13},
    {"GetLeaf10", 10, S, 186, 205, 65, {6, 10}, "Clear10_Boss", 14},
    {"GetLeaf11", 11, S, 206, 225, 65, {6, 11}, "Clear11_Boss", 15},
    {"GetLeaf12", 12, S, 226, 245, 65, {6, 12}, "Clear12_Boss", 16},
    {"GetLeaf13", 13, S, 246, 265, 65, {6, 13}, "Clear13_Boss", 17},
    {"GetLeaf14", 14, S, 266, 285, 65, {6, 14}, "Clear14_Boss", 1},
    {"GetLeaf15", 15, S, 286, 305, 65, {6, 15}, "Clear15_Boss", 1},
    {"GetLeaf16", 16, S, 306, 325, 65, {6, 16}, "Clear16_Boss", 1},
    {"GetLeaf17", 17, S, 326, 345, 65, {6, 17}, "Clear17_Boss", 1},
    {"GetLeaf18", 18, S, 346, 365, 65, {6, 18}, "Clear18_Boss", 1},
    {"GetLeaf19", 19, S, 366, 385, 65, {6, 19}, "Clear19_Boss", 1},
    {"GetLeaf20", 20, S, 386, 405, 65, {6, 20}, "Clear20_Boss", 1},
};

// For the row GetLeaf7, badge 6 gives GetLeaf6_1 and badge 8 gives GetLeaf8.
std::string Plain(const BadgeRow& row, int badge) {
  bool renamed = std::find(row.renamed.begin(), row.renamed.end(), badge) != row.renamed.end();
  return "GetLeaf" + std::to_string(badge) + (renamed ? "_1" : "");
}

// Both ends are included.
void Append(std::vector<std::string>& out, const BadgeRow& row, int from, int to) {
  for (int badge = from; badge <= to; ++badge) out.push_back(Plain(row, badge));
}

// The fields as the tables list them.
std::vector<std::string> ListedFields(const BadgeRow& row) {
  // The order matters, as the list is compared element by element with the class's registered
  // fields.
  std::vector<std::string> fields;
  if (row.record == F) {
    Append(fields, row, 1, 60);
  } else {
    // The extra badges stand right after the badge they belong to: 33 + 1 + 9 + 2 + 15 + 1 + 3
    // fields, and BossClear as the 65th.
    Append(fields, row, 1, 33);
    fields.push_back("GetLeaf33_1");
    Append(fields, row, 34, 42);
    fields.push_back("GetLeaf42_1");
    fields.push_back("GetLeaf42_2");
    Append(fields, row, 43, 57);
    fields.push_back("GetLeaf57_1");
    Append(fields, row, 58, 60);
  }
  fields.push_back("BossClear");
  return fields;
}

// A level's badges in marking order, as the tables list them.
std::vector<std::string> LevelRow(const BadgeRow& row, int level) {
  std::vector<std::string> badges;
  // Three badges a level: level 2 has 4 to 6 and level 20 has 58 to 60.
  Append(badges, row, 3 * level - 2, 3 * level);
  // The extras follow the level's three regular badges, so only a count above 3 reaches them.
  // Levels 11 and 19 then have four badges and level 14 has five.
  if (row.record == S && level == 11) badges.push_back("GetLeaf33_1");
  if (row.record == S && level == 14) badges.insert(badges.end(), {"GetLeaf42_1", "GetLeaf42_2"});
  if (row.record == S && level == 19) badges.push_back("GetLeaf57_1");
  return badges;
}

// Runs the row's start step over a screen with every badge, after `prepare` set the records; returns
// the badges it gave a sprite, with the sprite. Badges in `unset` are left out of the behaviour's
// fields, those in `bare` have no Image.
struct BadgeRun {
  // Keyed by field name, which is also the name of the badge's object; the value is the sprite
  // path it ended up with.
  std::map<std::string, std::string> marked;
  int errors = 0;
  std::string log;
};

template <class Prepare>
BadgeRun RunBadges(const BadgeRow& row, Prepare prepare, const std::set<std::string>& unset = {},
             const std::set<std::string>& bare = {}) {
  // Every run has its own harness, so scenes and log lines of one case cannot show up in the next.
  pwhtest::Harness h;
  h.config.assetDirs = {engine::DefaultAssetsDir(), h.assetsDir()};
  AdsManager::isAdsLoaded = false;
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<std::string> objects = ListedFields(row);
  for (const auto& f : objects) {
    // Only the field is left out. The badge's object still goes into the scene, so an unset badge
    // differs from one that has no object.
    if (!unset.count(f)) fields.emplace_back(f, f);
  }
  std::string scene = selecttest::SceneWith(row.name, fields, {});
  // Badges without a look of their own, so a mark shows as a sprite.
  std::string badges;
  for (const auto& f : objects) {
    badges += R"(, {"name": ")" + f + R"(", "components": [)" + (bare.count(f) ? "" : R"({"type": "Image"})") + "]}";
  }
  // Inserts before the last two characters, which have to be the closing brackets of the object
  // list and the scene. Each badge begins with a comma, so the list must already hold an object.
  scene.insert(scene.size() - 2, badges);
  h.WriteScene("Badges", scene);
  h.rt();
  // The records have to be filled before the scene loads, because the behaviour reads its counts
  // in the start step and the single frame below is all it gets.
  prepare();
  EXPECT_TRUE(h.Load("Badges"));
  h.Frames(1);
  BadgeRun run;
  for (const auto& f : objects) {
    std::string look = selecttest::Look(h, f);
    // Both an empty look and "?" count as not marked.
    if (!look.empty() && look != "?") run.marked[f] = look;
  }
  run.errors = h.log.Errors();
  run.log = h.log.All();
  return run;
}

const BadgeRow& RowOf(const std::string& name) {
  for (const auto& row : kRows) {
    if (row.name == name) return row;
  }
  // Throws because there is no row to return a reference to; a misspelt name in a case table fails
  // its test here.
  throw std::logic_error("no badge row " + name);
}

}  // namespace

TEST(BadgeTable, EachBadgeBehaviourMatchesItsRowOfTheMemberTables) {
  for (const BadgeRow& row : kRows) {
    SCOPED_TRACE(row.name);
    const engine::ClassInfo* info = engine::Registry::Global().Find(row.name);
    ASSERT_TRUE(info);
    std::vector<std::string> fields;
    for (const auto& f : info->fields) fields.push_back(f.name);
    EXPECT_EQ(fields.size(), row.fields);
    // Compares names and order, where the size check above only gives the shorter message.
    EXPECT_EQ(fields, ListedFields(row));

    // Level l gets the count (l - 1) mod n + 1, so a level reading its neighbour's count shows.
    std::map<std::string, std::string> expected;
    // Fills `expected` while it sets the records. It runs inside RunBadges, so `expected` is empty
    // until that call returns and must not be read earlier.
    auto counts = [&] {
      for (int level = 1; level <= 20; ++level) {
        std::vector<std::string> badges = LevelRow(row, level);
        // Level 5 has three badges and gets 4 % 3 + 1 = 2, so its first two are due. Level 14 on
        // the second record has five and gets 13 % 5 + 1 = 4. The result is always from 1 to the
        // number of badges, so every level marks something.
        int count = (level - 1) % static_cast<int>(badges.size()) + 1;
        selecttest::Set(row.record, "LeafCount" + std::to_string(row.firstCount + level - 1), count);
        for (int i = 0; i < count; ++i) expected[badges[i]] = "Sprite/Leaf";
      }
      // Checks the table against itself: twenty levels, so the last count is 19 after the first.
      EXPECT_EQ(row.firstCount + 19, row.lastCount);
      selecttest::Set(row.record, row.bossField, row.bossValue);
      expected["BossClear"] = "Sprite/BossClear";
    };
    BadgeRun all = RunBadges(row, counts);
    EXPECT_EQ(all.marked, expected);
    EXPECT_EQ(all.errors, 0) << all.log;

    // The neighbouring stages' counts and any other boss value mark nothing.
    auto others = [&] {
      // For stage 2 these are counts 20 and 41, which belong to stages 1 and 3. A number with no
      // field of its own gives a null pointer and is passed over.
      for (int k : {row.firstCount - 1, row.lastCount + 1}) {
        if (int32_t* count = selecttest::Field(row.record, "LeafCount" + std::to_string(k))) *count = 1;
      }
      // One above the right value, so a behaviour that tested for "at least" would mark the boss
      // badge and fail.
      selecttest::Set(row.record, row.bossField, row.bossValue + 1);
    };
    EXPECT_TRUE(RunBadges(row, others).marked.empty());
  }
}

TEST(BadgeTable, ACountMarksItsLevelsFirstBadgesOnlyFromOneToTheBadgeCount) {
  struct CountCase {
    const char* member;
    int level, count;
    std::vector<std::string> marked;
  };
  // A count outside 1 to the level's badge count marks nothing at all; it is not cut down to the
  // maximum. So 4 is too many for level 1, fits level 11 only on the second record, and 6 is too
  // many even for level 14.
  const CountCase cases[] = {
      {"GetLeaf", 1, 1, {"GetLeaf1"}},
      {"GetLeaf", 1, 3, {"GetLeaf1", "GetLeaf2", "GetLeaf3"}},
      {"GetLeaf", 1, 0, {}},
      {"GetLeaf", 1, -1, {}},
      {"GetLeaf", 1, 4, {}},
      {"GetLeaf2", 1, 2, {"GetLeaf1", "GetLeaf2_1"}},
      {"GetLeaf3", 11, 4, {}},  // three badges on the first record, even on level 11
      {"GetLeaf6", 2, 3, {"GetLeaf4", "GetLeaf5", "GetLeaf6_1"}},
      {"GetLeaf7", 11, 4, {"GetLeaf31", "GetLeaf32", "GetLeaf33", "GetLeaf33_1"}},
      {"GetLeaf7", 11, 5, {}},
      {"GetLeaf7", 14, 5, {"GetLeaf40", "GetLeaf41", "GetLeaf42", "GetLeaf42_1", "GetLeaf42_2"}},
      {"GetLeaf7", 14, 4, {"GetLeaf40", "GetLeaf41", "GetLeaf42", "GetLeaf42_1"}},
      {"GetLeaf7", 14, 6, {}},
      {"GetLeaf7", 16, 4, {}},  // as level 116's award can record
      {"GetLeaf7", 19, 4, {"GetLeaf55", "GetLeaf56", "GetLeaf57", "GetLeaf57_1"}},
      {"GetLeaf7", 19, 5, {}},  // as level 119's award can record
      {"GetLeaf15", 5, 3, {"GetLeaf13", "GetLeaf14", "GetLeaf15_1"}},
      {"GetLeaf16", 6, 1, {"GetLeaf16_1"}},
      {"GetLeaf17", 6, 2, {"GetLeaf16", "GetLeaf17_1"}},
      {"GetLeaf17", 14, 5, {"GetLeaf40", "GetLeaf41", "GetLeaf42", "GetLeaf42_1", "GetLeaf42_2"}},
      {"GetLeaf20", 20, 3, {"GetLeaf58", "GetLeaf59", "GetLeaf60"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " level " + std::to_string(c.level) + " count " + std::to_string(c.count));
    const BadgeRow& row = RowOf(c.member);
    BadgeRun run = RunBadges(row, [&] {
      // Levels count from 1, so level 14 of GetLeaf7 sets LeafCount 126 + 14 - 1 = 139.
      selecttest::Set(row.record, "LeafCount" + std::to_string(row.firstCount + c.level - 1), c.count);
    });
    std::map<std::string, std::string> expected;
    // The whole map is compared, so a badge marked beyond the listed ones fails the case as well.
    for (const auto& badge : c.marked) expected[badge] = "Sprite/Leaf";
    EXPECT_EQ(run.marked, expected);
  }
}

TEST(BadgeTable, TheBossBadgeWantsExactlyItsValue) {
  struct BossCase {
    const char* member;
    int value;
    bool marked;
  };
  // 18 and 19 are what stage + 4 would give for stages 14 and 15. They must not mark, since the
  // value there is 1.
  const BossCase cases[] = {
      {"GetLeaf", 5, true},    {"GetLeaf", 4, false},   {"GetLeaf", 6, false},   {"GetLeaf", 1, false},
      {"GetLeaf6", 10, true},  {"GetLeaf6", 0, false},  {"GetLeaf14", 1, true},  {"GetLeaf14", 18, false},
      {"GetLeaf15", 1, true},  {"GetLeaf15", 19, false}, {"GetLeaf20", 1, true}, {"GetLeaf20", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " boss value " + std::to_string(c.value));
    const BadgeRow& row = RowOf(c.member);
    BadgeRun run = RunBadges(row, [&] { selecttest::Set(row.record, row.bossField, c.value); });
    EXPECT_EQ(run.marked.count("BossClear"), c.marked ? 1u : 0u);
    // No leaf count is set in these runs, so a leaf badge marked by the boss value would show in
    // the size.
    EXPECT_EQ(run.marked.size(), c.marked ? 1u : 0u) << "only the boss badge";
  }
}

TEST(BadgeTable, ABadgeThatCannotBeMarkedIsLoggedAndSkippedButEndsTheStepOnStages15To17) {
  // Level 1 counts 3 with its second badge unset, level 2 counts 1 with its badge lacking an image,
  // level 3 counts 1, and the boss is cleared; level 4's unset badge is never needed.
  auto prepare = [](const BadgeRow& row) {
    // The inner lambda keeps a reference to the row, which is fine because RowOf returns an
    // element of the constant table that lives as long as the program.
    return [&row] {
      selecttest::Set(row.record, "LeafCount" + std::to_string(row.firstCount), 3);
      selecttest::Set(row.record, "LeafCount" + std::to_string(row.firstCount + 1), 1);
      selecttest::Set(row.record, "LeafCount" + std::to_string(row.firstCount + 2), 1);
      selecttest::Set(row.record, row.bossField, row.bossValue);
    };
  };
  // GetLeaf10 is the first badge of level 4, whose count is not set in `prepare`, so the missing
  // field should go unnoticed.
  const std::set<std::string> unset = {"GetLeaf2", "GetLeaf10"};
  const std::set<std::string> bare = {"GetLeaf4"};

  BadgeRun skipped = RunBadges(RowOf("GetLeaf7"), prepare(RowOf("GetLeaf7")), unset, bare);
  // GetLeaf3 is marked even though GetLeaf2 before it failed, and the levels and boss after it go
  // on too. Level 3's first badge is 7, which this row names GetLeaf7_1.
  std::map<std::string, std::string> rest = {
      {"GetLeaf1", "Sprite/Leaf"}, {"GetLeaf3", "Sprite/Leaf"}, {"GetLeaf7_1", "Sprite/Leaf"}, {"BossClear", "Sprite/BossClear"}};
  EXPECT_EQ(skipped.marked, rest);
  EXPECT_NE(skipped.log.find("GetLeaf2 is not set"), std::string::npos) << skipped.log;
  EXPECT_NE(skipped.log.find("GetLeaf4 has no Image"), std::string::npos) << skipped.log;
  EXPECT_EQ(skipped.log.find("GetLeaf10"), std::string::npos) << "a badge that is not due needs no object";

  BadgeRun ended = RunBadges(RowOf("GetLeaf16"), prepare(RowOf("GetLeaf16")), unset, bare);
  // GetLeaf1 was marked before the unset second badge was reached, and that mark stays. Nothing
  // after it happens, neither the other levels nor the boss badge.
  EXPECT_EQ(ended.marked, (std::map<std::string, std::string>{{"GetLeaf1", "Sprite/Leaf"}}));
  EXPECT_NE(ended.log.find("GetLeaf2 is not set"), std::string::npos) << ended.log;
  EXPECT_EQ(ended.log.find("GetLeaf4"), std::string::npos) << "the step ended at the first";
}
