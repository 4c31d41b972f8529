// The goal flags' per-level table and award tables, checked against the member tables and award grids
// of the game's design, written out here row by row and cell by cell.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/registry.h"
#include "game/core/game_data.h"
#include "game/goals/flag_script.h"
#include "game/goals/goal_levels.h"

namespace {

using enum AwardKind;

// Expected values for one level, compared field by field with the game's own row. ByRule, Row and
// the second-record loops fill it by position, so a field added or moved here must be added or
// moved in each of those lists too.
struct Member {
  int n;
  int stage;
  int level;
  int k;
  std::string clear;
  std::string best;
  std::string bonus;
  int leaves = 3;
  AwardKind award = ThreeLeaf;
  bool clearsEarly = false;
  Panel5Lookup panel5 = Panel5Lookup::IfEmpty;
  LeafPlusLookup leafPlus = LeafPlusLookup::IfEmpty;
  std::string source;
};

// A member that follows its group's naming rule.
Member ByRule(int n, int kOffset, const std::string& source) {
  // Stages hold 20 levels and both numbers count from 1, so one is taken off before dividing and
  // added back after. Level 139 gives 138 / 20 + 1 = 7 and 138 % 20 + 1 = 19, and with offset 5
  // its k is 144: Clear7_19, LeafCount144, Eleven144. Level 100 stays in stage 5 as its level 20.
  int s = (n - 1) / 20 + 1;
  int l = (n - 1) % 20 + 1;
  int k = n + kOffset;
  return {n,
          s,
          l,
          k,
          "Clear" + std::to_string(s) + "_" + std::to_string(l),
          "LeafCount" + std::to_string(k),
          "Eleven" + std::to_string(k),
          3,
          ThreeLeaf,
          false,
          Panel5Lookup::IfEmpty,
          LeafPlusLookup::IfEmpty,
          source};
}

// Collects the expected rows by level number. A level claimed twice is reported at once by Claim;
// a level left out shows up later, when the test counts 260 rows.
class Members {
 public:
  void Claim(Member m) {
    // emplace keeps the row already there, so on a second claim the first one stands and the
    // failure names the source of the newcomer. The row is copied into the map, which leaves
    // m.source readable for that message.
    bool fresh = byNumber_.emplace(m.n, m).second;
    EXPECT_TRUE(fresh) << "level " << m.n << " is claimed twice, again by " << m.source;
  }
  // An explicit row of a member table; it must agree with its group's naming rule too.
  void ClaimRow(Member m, int kOffset) {
    // Only the numbers and the three field names are held against the rule. Leaves, award and the
    // lookup modes are where explicit rows may differ, so they pass through unchecked here. The
    // offset has to suit the level: 0 up to level 100, 5 above.
    Member rule = ByRule(m.n, kOffset, m.source);
    EXPECT_EQ(m.stage, rule.stage) << m.n;
    EXPECT_EQ(m.level, rule.level) << m.n;
    EXPECT_EQ(m.k, rule.k) << m.n;
    EXPECT_EQ(m.clear, rule.clear) << m.n;
    EXPECT_EQ(m.best, rule.best) << m.n;
    EXPECT_EQ(m.bonus, rule.bonus) << m.n;
    Claim(std::move(m));
  }
  const std::map<int, Member>& all() const { return byNumber_; }

 private:
  std::map<int, Member> byNumber_;
};

// Builds a row with clearsEarly false and both lookups IfEmpty. Levels that depart from these
// defaults change the returned row before claiming it.
Member Row(int n, int s, int l, int k, const char* clear, const char* best, const char* bonus, int leaves,
           AwardKind award, const char* source) {
  return {n, s, l, k, clear, best, bonus, leaves, award, false, Panel5Lookup::IfEmpty, LeafPlusLookup::IfEmpty, source};
}

// Builds the whole expected table from groups that must not overlap and must leave no gap. Levels
// 101 to 200, for instance, come from 69 rows by rule, 14 explicit rows for the members that
// differ, and 17 on the second record.
Members TheMembers() {
  Members m;
  // Stages 1 to 5: every level but 8 and 80, three-leaf; levels 1, 2 and 15 differ.
  for (int n = 1; n <= 100; ++n) {
    // Both levels get explicit rows after the loop; claiming them here as well would fail as a
    // double claim.
    if (n == 8 || n == 80) continue;
    Member row = ByRule(n, 0, "stages 1 to 5");
    row.clearsEarly = n == 1 || n == 2;
    // This award kind differs from ThreeLeaf in one cell: three leaves with a best count of 3 or
    // more give no award instead of ending the clear unrecorded.
    if (n == 15) row.award = ThreeLeafLevel15;
    m.Claim(row);
  }
  m.ClaimRow(Row(8, 1, 8, 8, "Clear1_8", "LeafCount8", "Eleven8", 3, ThreeLeaf, "levels 8 and 80"), 0);
  m.ClaimRow(Row(80, 4, 20, 80, "Clear4_20", "LeafCount80", "Eleven80", 3, ThreeLeaf, "levels 8 and 80"), 0);

  // Stages 6 to 10, first group: 101..159 and 169..192, less the members that differ.
  const std::set<int> differ = {111, 131, 139, 151, 159, 171, 179, 191, 114, 134, 154, 174, 116, 119};
  for (int n = 101; n <= 192; ++n) {
    // Whatever is skipped here has to be claimed further down: the fourteen members that differ by
    // the explicit rows, 160 to 168 by the second-record loop.
    if ((n >= 160 && n <= 168) || differ.count(n)) continue;
    m.Claim(ByRule(n, 5, "stages 6 to 10"));
  }
  const char* four = "four-leaf, stages 6 to 10";
  m.ClaimRow(Row(111, 6, 11, 116, "Clear6_11", "LeafCount116", "Eleven116", 4, FourLeafStages6To10, four), 5);
  m.ClaimRow(Row(131, 7, 11, 136, "Clear7_11", "LeafCount136", "Eleven136", 4, FourLeafStages6To10, four), 5);
  Member level139 = Row(139, 7, 19, 144, "Clear7_19", "LeafCount144", "Eleven144", 4, FourLeafStages6To10, four);
  // Panel5 is looked up only if LeafPlus was empty as well. A scene that presets LeafPlus alone
  // therefore ends with no Panel5, while LeafPlus itself is still replaced by the canvas's.
  level139.panel5 = Panel5Lookup::IfLeafPlusEmptyToo;
  level139.leafPlus = LeafPlusLookup::Always;
  m.ClaimRow(level139, 5);
  m.ClaimRow(Row(151, 8, 11, 156, "Clear8_11", "LeafCount156", "Eleven156", 4, FourLeafStages6To10, four), 5);
  m.ClaimRow(Row(159, 8, 19, 164, "Clear8_19", "LeafCount164", "Eleven164", 4, FourLeafStages6To10, four), 5);
  m.ClaimRow(Row(171, 9, 11, 176, "Clear9_11", "LeafCount176", "Eleven176", 4, FourLeafStages6To10, four), 5);
  m.ClaimRow(Row(179, 9, 19, 184, "Clear9_19", "LeafCount184", "Eleven184", 4, FourLeafStages6To10, four), 5);
  m.ClaimRow(Row(191, 10, 11, 196, "Clear10_11", "LeafCount196", "Eleven196", 4, FourLeafStages6To10, four), 5);
  const char* five = "five-leaf, stages 6 to 9";
  Member level114 = Row(114, 6, 14, 119, "Clear6_14", "LeafCount119", "Eleven119", 5, FiveLeafStages6To10, five);
  level114.panel5 = Panel5Lookup::IfLeafPlusEmptyToo;
  // A preset LeafPlus survives only when AlreadyLeafPlus is preset too; with AlreadyLeafPlus
  // empty, the canvas's LeafPlus takes its place.
  level114.leafPlus = LeafPlusLookup::AlsoIfAlreadyLeafPlusEmpty;
  m.ClaimRow(level114, 5);
  m.ClaimRow(Row(134, 7, 14, 139, "Clear7_14", "LeafCount139", "Eleven139", 5, FiveLeafStages6To10, five), 5);
  Member level154 = Row(154, 8, 14, 159, "Clear8_14", "LeafCount159", "Eleven159", 5, FiveLeafStages6To10, five);
  level154.panel5 = Panel5Lookup::IfLeafPlusEmptyToo;
  level154.leafPlus = LeafPlusLookup::Always;
  m.ClaimRow(level154, 5);
  m.ClaimRow(Row(174, 9, 14, 179, "Clear9_14", "LeafCount179", "Eleven179", 5, FiveLeafStages6To10, five), 5);
  // Levels 116 and 119 have award kinds of their own. Level 116 has three leaves, yet its best
  // count can rise to 5, so its leaf count does not tell how wide its award grid is.
  m.ClaimRow(Row(116, 6, 16, 121, "Clear6_16", "LeafCount121", "Eleven121", 3, Level116, "own award rows"), 5);
  m.ClaimRow(Row(119, 6, 19, 124, "Clear6_19", "LeafCount124", "Eleven124", 4, Level119, "own award rows"), 5);

  // Stages 8 to 10 on the second record: 160..168 and 193..200.
  const char* second = "second record, stages 8 to 10";
  for (int n = 160; n <= 168; ++n) {
    // Level 160 is the last of stage 8, and n - 160 would make it level 0, so it is set apart.
    // From 161 on the subtraction works: 168 becomes stage 9, level 8.
    int l = n == 160 ? 20 : n - 160;
    int s = n == 160 ? 8 : 9;
    std::string k = std::to_string(n + 5);
    m.ClaimRow({n, s, l, n + 5, "Clear" + std::to_string(s) + "_" + std::to_string(l), "LeafCount" + k, "Eleven" + k, 3,
                ThreeLeaf, false, Panel5Lookup::IfEmpty, LeafPlusLookup::IfEmpty, second},
               5);
  }
  // 194 and 199 are missing from this list because they have five and four leaves and get rows of
  // their own below. The rest are three-leaf levels of stage 10, where n - 180 turns 193 into 13
  // and 200 into 20.
  for (int n : {193, 195, 196, 197, 198, 200}) {
    std::string k = std::to_string(n + 5);
    m.ClaimRow({n, 10, n - 180, n + 5, "Clear10_" + std::to_string(n - 180), "LeafCount" + k, "Eleven" + k, 3,
                ThreeLeaf, false, Panel5Lookup::IfEmpty, LeafPlusLookup::IfEmpty, second},
               5);
  }
  // Their stage 10 tables are those of stages 6 to 9, cell for cell.
  m.ClaimRow(Row(194, 10, 14, 199, "Clear10_14", "LeafCount199", "Eleven199", 5, FiveLeafStages6To10, "stage 10"), 5);
  m.ClaimRow(Row(199, 10, 19, 204, "Clear10_19", "LeafCount204", "Eleven204", 4, FourLeafStages6To10, "stage 10"), 5);

  // Stages 11 to 13.
  const std::set<int> fourOrFive = {211, 214, 219, 231, 234, 239, 251, 254, 259};
  // Hand-written rows for the first and last level of each of these stages, plus 206. They pin the
  // naming rule at the points where the stage number changes, such as 220 as Clear11_20 and 221 as
  // Clear12_1.
  const std::map<int, Member> telling = {
      {201, Row(201, 11, 1, 206, "Clear11_1", "LeafCount206", "Eleven206", 3, ThreeLeaf, "stages 11 to 13")},
      {206, Row(206, 11, 6, 211, "Clear11_6", "LeafCount211", "Eleven211", 3, ThreeLeaf, "stages 11 to 13")},
      {220, Row(220, 11, 20, 225, "Clear11_20", "LeafCount225", "Eleven225", 3, ThreeLeaf, "stages 11 to 13")},
      {221, Row(221, 12, 1, 226, "Clear12_1", "LeafCount226", "Eleven226", 3, ThreeLeaf, "stages 11 to 13")},
      {240, Row(240, 12, 20, 245, "Clear12_20", "LeafCount245", "Eleven245", 3, ThreeLeaf, "stages 11 to 13")},
      {241, Row(241, 13, 1, 246, "Clear13_1", "LeafCount246", "Eleven246", 3, ThreeLeaf, "stages 11 to 13")},
      {260, Row(260, 13, 20, 265, "Clear13_20", "LeafCount265", "Eleven265", 3, ThreeLeaf, "stages 11 to 13")},
  };
  for (int n = 201; n <= 260; ++n) {
    if (fourOrFive.count(n)) continue;
    // A level with a hand-written row is checked against the rule before it is claimed; the others
    // take the rule's row as it is.
    if (auto it = telling.find(n); it != telling.end()) {
      m.ClaimRow(it->second, 5);
    } else {
      m.Claim(ByRule(n, 5, "stages 11 to 13"));
    }
  }
  const char* late = "four- and five-leaf, stages 11 to 13";
  // The award kind follows from the leaf count: 4 picks the four-leaf kind and any other number
  // the five-leaf one, so only 4 and 5 make sense here.
  auto lateRow = [&](int n, int s, int l, int k, const char* clear, const char* best, const char* bonus, int leaves,
                     bool panel5Always) {
    Member row =
        Row(n, s, l, k, clear, best, bonus, leaves, leaves == 4 ? FourLeafStages11To13 : FiveLeafStages11To13, late);
    // With Always, the canvas's ClearPanel5 replaces even a panel the scene has preset.
    if (panel5Always) row.panel5 = Panel5Lookup::Always;
    m.ClaimRow(row, 5);
  };
  lateRow(211, 11, 11, 216, "Clear11_11", "LeafCount216", "Eleven216", 4, false);
  lateRow(214, 11, 14, 219, "Clear11_14", "LeafCount219", "Eleven219", 5, false);
  lateRow(219, 11, 19, 224, "Clear11_19", "LeafCount224", "Eleven224", 4, false);
  lateRow(231, 12, 11, 236, "Clear12_11", "LeafCount236", "Eleven236", 4, true);
  lateRow(234, 12, 14, 239, "Clear12_14", "LeafCount239", "Eleven239", 5, false);
  lateRow(239, 12, 19, 244, "Clear12_19", "LeafCount244", "Eleven244", 4, false);
  lateRow(251, 13, 11, 256, "Clear13_11", "LeafCount256", "Eleven256", 4, true);
  lateRow(254, 13, 14, 259, "Clear13_14", "LeafCount259", "Eleven259", 5, true);
  lateRow(259, 13, 19, 264, "Clear13_19", "LeafCount264", "Eleven264", 4, true);
  return m;
}

// Keeps the registry's order, so comparing the result checks the order of the fields as well as
// their names.
std::vector<std::string> FieldNames(const engine::ClassInfo& info) {
  std::vector<std::string> names;
  for (const auto& f : info.fields) names.push_back(f.name);
  return names;
}

}  // namespace

// Walks the game's table and holds each row against its expected member, then follows the same
// level into the save records and the class registry. Both sizes are asserted first, because a
// level without a member would make the at() lookup throw.
TEST(GoalTable, EveryLevelFrom1To260MatchesItsMemberRow) {
  Members members = TheMembers();
  ASSERT_EQ(members.all().size(), 260u);
  ASSERT_EQ(GoalLevels().size(), 260u);
  GameData first;
  GameData2 second;

  for (const GoalLevel& row : GoalLevels()) {
    const Member& want = members.all().at(row.number);
    SCOPED_TRACE("FlagScript" + std::to_string(row.number) + " (" + want.source + ")");
    // Compares addresses: the lookup must return the table's own row, not an equal copy.
    EXPECT_EQ(GoalLevelOf(row.number), &row);
    LevelNumber level = row.level();
    EXPECT_EQ(level.stage, want.stage);
    EXPECT_EQ(level.level, want.level);
    EXPECT_EQ(level.k(), want.k);
    EXPECT_EQ(level.ClearName(), want.clear);
    EXPECT_EQ(level.LeafCountName(), want.best);
    EXPECT_EQ(level.ElevenName(), want.bonus);
    EXPECT_EQ(row.leaves, want.leaves);
    EXPECT_EQ(row.award, want.award) << AwardKindName(row.award);
    EXPECT_EQ(row.awardTable().leaves, row.leaves) << "one award row per clear panel";
    EXPECT_EQ(row.clearsEarly, want.clearsEarly);
    EXPECT_EQ(row.panel5, want.panel5);
    EXPECT_EQ(row.leafPlus, want.leafPlus);

    // The fields live in the record of the level's group: the first up to level 100.
    LevelFields fields = FieldsOf(level, first, second);
    bool onFirst = row.number <= 100;
    // These compare pointers, not values. In fresh records many fields may hold the same number,
    // so only the address shows that the right field of the right record was picked.
    EXPECT_EQ(fields.clear, onFirst ? first.Int(want.clear) : second.Int(want.clear));
    EXPECT_EQ(fields.leafCount, onFirst ? first.Int(want.best) : second.Int(want.best));
    EXPECT_EQ(fields.eleven, onFirst ? first.Int(want.bonus) : second.Int(want.bonus));
    // Two null pointers would pass the comparisons above, so each field must also be shown to
    // exist.
    EXPECT_NE(fields.clear, nullptr);
    EXPECT_NE(fields.leafCount, nullptr);
    EXPECT_NE(fields.eleven, nullptr);

    // Registered under its own name, with its row and only its level's panels, in declaration order.
    const std::string name = "FlagScript" + std::to_string(row.number);
    const engine::ClassInfo* info = engine::Registry::Global().Find(name);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->behaviour);
    std::vector<std::string> fieldNames;
    // One panel for each result from 0 leaves to all of them, hence one more than the leaf count:
    // a three-leaf level has Panel1 to Panel4.
    for (int p = 1; p <= want.leaves + 1; ++p) fieldNames.push_back("Panel" + std::to_string(p));
    fieldNames.insert(fieldNames.end(), {"LeafPlus", "AlreadyLeafPlus"});
    EXPECT_EQ(FieldNames(*info), fieldNames);
    auto made = std::dynamic_pointer_cast<FlagScript>(engine::Registry::Global().Create(name));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className(), name);
    EXPECT_EQ(&made->row(), &row);
  }
  // The numbers just outside the range on either side must find nothing.
  EXPECT_EQ(GoalLevelOf(0), nullptr);
  EXPECT_EQ(GoalLevelOf(261), nullptr);
  EXPECT_EQ(engine::Registry::Global().Find("FlagScript261"), nullptr);
}

namespace {

// One award grid: rows for 0 .. L leaves, columns for best counts 0 .. n, the last one "n or more".
// Cells: "-" no award, "end" the clear is not recorded, "+x/y" x leaves paid and a best count of y.
struct Grid {
  AwardKind kind;
  std::vector<std::vector<std::string>> rows;
};

// Spells an award cell in the grids' notation, so a failed comparison prints both cells readably.
// The amounts are written only for a paying cell: 2 leaves paid and a best count of 3 become
// "+2/3".
std::string Cell(const AwardCell& cell) {
  if (cell.outcome == AwardCell::kNone) return "-";
  if (cell.outcome == AwardCell::kEnd) return "end";
  return "+" + std::to_string(cell.add) + "/" + std::to_string(cell.best);
}

// In each paying cell the new best count is the old one plus the leaves paid, which helps when
// checking an edit. Three leaves on a best count of 1 give "+2/3" in ThreeLeaf but "+3/4" in
// FourLeafStages6To10, where the best count passes the leaves collected.
const std::vector<Grid>& Grids() {
  static const std::vector<Grid> grids = {
      {ThreeLeaf,
       {{"-", "-", "-", "-"}, {"+1/1", "-", "-", "-"}, {"+2/2", "+1/2", "-", "-"}, {"+3/3", "+2/3", "+1/3", "end"}}},
      {ThreeLeafLevel15,
       {{"-", "-", "-", "-"}, {"+1/1", "-", "-", "-"}, {"+2/2", "+1/2", "-", "-"}, {"+3/3", "+2/3", "+1/3", "-"}}},
      {FourLeafStages6To10,
       {{"-", "-", "-", "-", "-"},
        {"+1/1", "-", "-", "-", "-"},
        {"+2/2", "+1/2", "-", "-", "-"},
        {"+3/3", "+3/4", "+2/4", "+1/4", "-"},
        {"+4/4", "+3/4", "+2/4", "+1/4", "-"}}},
      {FiveLeafStages6To10,
       {{"-", "-", "-", "-", "-", "-"},
        {"+1/1", "-", "-", "-", "-", "-"},
        {"+2/2", "+1/2", "-", "-", "-", "-"},
        {"+3/3", "+3/4", "+3/5", "+2/5", "+1/5", "-"},
        {"+4/4", "+4/5", "+3/5", "+2/5", "+1/5", "-"},
        {"+5/5", "+4/5", "+3/5", "+2/5", "+1/5", "-"}}},
      {Level116,
       {{"-", "-", "-", "-", "-", "-"},
        {"+1/1", "-", "-", "-", "-", "-"},
        {"+2/2", "+1/2", "-", "-", "-", "-"},
        {"+3/3", "+3/4", "+3/5", "+2/5", "+1/5", "end"}}},
      {Level119,
       {{"-", "-", "-", "-", "-", "-"},
        {"+1/1", "-", "-", "-", "-", "-"},
        {"+2/2", "+1/2", "-", "-", "-", "-"},
        {"+3/3", "+3/4", "+3/5", "+2/5", "+1/5", "end"},
        {"+4/4", "+3/4", "+2/4", "+1/4", "end", "end"}}},
      {FourLeafStages11To13,
       {{"-", "-", "-", "-", "-"},
        {"+1/1", "-", "-", "-", "-"},
        {"+2/2", "+1/2", "-", "-", "-"},
        {"+3/3", "+2/3", "+1/3", "end", "end"},
        {"+4/4", "+3/4", "+2/4", "+1/4", "-"}}},
      {FiveLeafStages11To13,
       {{"-", "-", "-", "-", "-", "-"},
        {"+1/1", "-", "-", "-", "-", "-"},
        {"+2/2", "+1/2", "-", "-", "-", "-"},
        {"+3/3", "+2/3", "+1/3", "end", "end", "end"},
        {"+4/4", "+4/5", "+3/5", "+2/5", "+1/5", "-"},
        {"+5/5", "+4/5", "+3/5", "+2/5", "+1/5", "-"}}},
  };
  return grids;
}

}  // namespace

TEST(AwardTables, EveryCellOfEveryKind) {
  ASSERT_EQ(Grids().size(), 8u) << "one grid per kind";
  for (const Grid& grid : Grids()) {
    const AwardTable& table = AwardTableOf(grid.kind);
    SCOPED_TRACE(AwardKindName(grid.kind));
    // Guards the row indexing below, since a grid with too few rows would be read past its end.
    ASSERT_EQ(table.leaves + 1, int(grid.rows.size()));
    for (int c = 0; c <= table.leaves; ++c) {
      const auto& cells = grid.rows[size_t(c)];
      // The width comes from the grid itself, not from the leaf count: ThreeLeaf has four columns
      // and Level116 six, though both have three leaves.
      int last = int(cells.size()) - 1;
      for (int b = 0; b <= last; ++b) {
        EXPECT_EQ(Cell(AwardFor(table, c, b)), cells[size_t(b)]) << c << " leaves, best count " << b;
      }
      // The last column holds for every larger best count; a negative one never pays nor ends.
      EXPECT_EQ(Cell(AwardFor(table, c, last + 1)), cells[size_t(last)]) << c << " leaves";
      EXPECT_EQ(Cell(AwardFor(table, c, 1000)), cells[size_t(last)]) << c << " leaves";
      // A best count of -1 must not be taken for 0, which would pay "+3/3" for three leaves in
      // ThreeLeaf.
      EXPECT_EQ(Cell(AwardFor(table, c, -1)), "-") << c << " leaves";
    }
  }
}
