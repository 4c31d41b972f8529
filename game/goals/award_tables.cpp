/*
 * Holds the leaf awards as compile-time tables and looks outcomes up in them. Rows are named
 * constants shared between tables; AwardTableOf picks the table for a kind of level, and AwardFor
 * indexes it by leaves collected and then by best count. A cell's position in its row is the old
 * best count it answers, so reordering or dropping cells changes what is paid.
 */
#include "game/goals/award_tables.h"

namespace {

constexpr AwardRow kNoLeaf = Row({}, kNoAward);
constexpr AwardRow kOneLeaf = Row({Pay(1, 1)}, kNoAward);
// Two leaves pay 2 on a best of 0 and 1 on a best of 1, both leaving 2; from 2 up nothing is paid.
constexpr AwardRow kTwoLeaves = Row({Pay(2, 2), Pay(1, 2)}, kNoAward);
// Three leaves on a best count of 3 or more: the panel shows, and the clear is not recorded again.
constexpr AwardRow kThreeLeaves = Row({Pay(3, 3), Pay(2, 3), Pay(1, 3)}, kEnds);
// The rows that let three or four leaves raise the best count past the leaves collected.
constexpr AwardRow kThreeLeavesToFour = Row({Pay(3, 3), Pay(3, 4), Pay(2, 4), Pay(1, 4)}, kNoAward);
// Three leaves on a best of 2 pay 3 and store 5; a best of 3 pays 2, a best of 4 pays 1.
constexpr AwardRow kThreeLeavesToFive = Row({Pay(3, 3), Pay(3, 4), Pay(3, 5), Pay(2, 5), Pay(1, 5)}, kNoAward);
constexpr AwardRow kFourLeaves = Row({Pay(4, 4), Pay(3, 4), Pay(2, 4), Pay(1, 4)}, kNoAward);
constexpr AwardRow kFourLeavesToFive = Row({Pay(4, 4), Pay(4, 5), Pay(3, 5), Pay(2, 5), Pay(1, 5)}, kNoAward);
constexpr AwardRow kFiveLeaves = Row({Pay(5, 5), Pay(4, 5), Pay(3, 5), Pay(2, 5), Pay(1, 5)}, kNoAward);

constexpr AwardTable kThreeLeaf{3, {kNoLeaf, kOneLeaf, kTwoLeaves, kThreeLeaves}};
constexpr AwardTable kThreeLeafLevel15{
    3, {kNoLeaf, kOneLeaf, kTwoLeaves, Row({Pay(3, 3), Pay(2, 3), Pay(1, 3)}, kNoAward)}};
constexpr AwardTable kFourLeafStages6To10{4, {kNoLeaf, kOneLeaf, kTwoLeaves, kThreeLeavesToFour, kFourLeaves}};
constexpr AwardTable kFiveLeafStages6To10{
    5, {kNoLeaf, kOneLeaf, kTwoLeaves, kThreeLeavesToFive, kFourLeavesToFive, kFiveLeaves}};
constexpr AwardRow kThreeLeavesToFiveThenEnds = Row({Pay(3, 3), Pay(3, 4), Pay(3, 5), Pay(2, 5), Pay(1, 5)}, kEnds);
constexpr AwardTable kLevel116{3, {kNoLeaf, kOneLeaf, kTwoLeaves, kThreeLeavesToFiveThenEnds}};
// Both top rows end the clear past their cells: three leaves from a best of 5, four leaves from a
// best of 4.
constexpr AwardTable kLevel119{4,
                               {kNoLeaf, kOneLeaf, kTwoLeaves, kThreeLeavesToFiveThenEnds,
                                Row({Pay(4, 4), Pay(3, 4), Pay(2, 4), Pay(1, 4)}, kEnds)}};
constexpr AwardTable kFourLeafStages11To13{4, {kNoLeaf, kOneLeaf, kTwoLeaves, kThreeLeaves, kFourLeaves}};
constexpr AwardTable kFiveLeafStages11To13{
    5, {kNoLeaf, kOneLeaf, kTwoLeaves, kThreeLeaves, kFourLeavesToFive, kFiveLeaves}};

}  // namespace

const AwardTable& AwardTableOf(AwardKind kind) {
  switch (kind) {
    case AwardKind::ThreeLeaf:
      return kThreeLeaf;
    case AwardKind::ThreeLeafLevel15:
      return kThreeLeafLevel15;
    case AwardKind::FourLeafStages6To10:
      return kFourLeafStages6To10;
    case AwardKind::FiveLeafStages6To10:
      return kFiveLeafStages6To10;
    case AwardKind::Level116:
      return kLevel116;
    case AwardKind::Level119:
      return kLevel119;
    case AwardKind::FourLeafStages11To13:
      return kFourLeafStages11To13;
    case AwardKind::FiveLeafStages11To13:
      return kFiveLeafStages11To13;
  }
  // Reached only by a value outside the enumerators, which gets the plain three-leaf table.
  return kThreeLeaf;
}

AwardCell AwardFor(const AwardTable& table, int c, int b) {
  // Keeps both indexes in range: a count the table has no row for pays nothing.
  if (c < 0 || c > table.leaves || b < 0) return kNoAward;
  const AwardRow& row = table.rows[static_cast<std::size_t>(c)];
  // With two leaves and a best of 1, exact is 2, so byBest[1] gives Pay(1, 2); a best of 2 is past
  // the cells and takes `above`.
  return b < row.exact ? row.byBest[static_cast<std::size_t>(b)] : row.above;
}

const char* AwardKindName(AwardKind kind) {
  switch (kind) {
    case AwardKind::ThreeLeaf:
      return "three-leaf";
    case AwardKind::ThreeLeafLevel15:
      return "three-leaf of level 15";
    case AwardKind::FourLeafStages6To10:
      return "four-leaf of stages 6 to 10";
    case AwardKind::FiveLeafStages6To10:
      return "five-leaf of stages 6 to 10";
    case AwardKind::Level116:
      return "level 116";
    case AwardKind::Level119:
      return "level 119";
    case AwardKind::FourLeafStages11To13:
      return "four-leaf of stages 11 to 13";
    case AwardKind::FiveLeafStages11To13:
      return "five-leaf of stages 11 to 13";
  }
  return "?";
}
