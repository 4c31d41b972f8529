#pragma once
// The leaf award of a clear: for the leaves collected in the run (c) and the level's best count (b),
// what the clear pays, what best count it leaves, and whether the clear is recorded at all.
//
// Each kind of level has its own table, kept here as data. A row tests the best count for equality with
// 0, 1, 2, ... up to its `exact` cells, then gives one outcome for every best count above those; a
// negative best count (no code writes one) never pays and never ends the clear.

#include <array>
#include <cstddef>
#include <initializer_list>

enum class AwardKind {
  ThreeLeaf,            // every plain three-leaf level
  ThreeLeafLevel15,     // level 15: three leaves on a best of 3 still records the clear
  FourLeafStages6To10,  // levels 11 and 19 of stages 6 to 10 (not 119)
  FiveLeafStages6To10,  // level 14 of stages 6 to 10
  Level116,             // a three-leaf level whose three-leaf row climbs to 5
  Level119,             // a four-leaf level with rows of its own for 3 and 4 leaves
  FourLeafStages11To13,
  FiveLeafStages11To13,
};

struct AwardCell {
  enum Outcome { kNone, kPay, kEnd };
  Outcome outcome = kNone;
  int add = 0;   // leaves added to the balance and to the best count
  int best = 0;  // the best count afterwards
  bool operator==(const AwardCell&) const = default;
};

constexpr AwardCell Pay(int add, int best) { return {AwardCell::kPay, add, best}; }
inline constexpr AwardCell kNoAward{};
inline constexpr AwardCell kEnds{AwardCell::kEnd, 0, 0};

struct AwardRow {
  std::array<AwardCell, 5> byBest{};  // best counts 0 .. exact - 1
  int exact = 0;
  AwardCell above{};  // best counts from `exact` up
};

constexpr AwardRow Row(std::initializer_list<AwardCell> cells, AwardCell above) {
  AwardRow row;
  for (const AwardCell& cell : cells) row.byBest[row.exact++] = cell;
  row.above = above;
  return row;
}

struct AwardTable {
  int leaves = 3;  // rows for 0 .. leaves collected
  std::array<AwardRow, 6> rows{};
};

const AwardTable& AwardTableOf(AwardKind kind);
// The outcome for c leaves (0 .. table.leaves) and best count b.
AwardCell AwardFor(const AwardTable& table, int c, int b);
const char* AwardKindName(AwardKind kind);
