/*
 * Builds the table of all 260 levels at compile time and hands it out whole or one row at a time.
 * BuildTable gives each row its number and the struct's defaults, then lays the listed departures
 * over them. A row sits at index number - 1, which both the builder and GoalLevelOf rely on.
 */
#include "game/goals/goal_levels.h"

#include <array>
#include <cstddef>

namespace {

using enum AwardKind;
// Matters only in rows with 4 or more leaves, since the flag's start step skips the Panel5 lookup
// below that.
constexpr auto kPanel5Always = Panel5Lookup::Always;
// Levels 114, 139 and 154 pair this with a LeafPlus rule of their own; the Panel5 step runs first
// and sees LeafPlus as preset.
constexpr auto kPanel5IfLeafPlusEmptyToo = Panel5Lookup::IfLeafPlusEmptyToo;
constexpr auto kLeafPlusAlways = LeafPlusLookup::Always;

// Every level not listed here is a three-leaf level with the common start step.
constexpr GoalLevel kDepartures[] = {
    {.number = 1, .clearsEarly = true},
    {.number = 2, .clearsEarly = true},
    {.number = 15, .award = ThreeLeafLevel15},
    // Stages 6 to 10.
    {.number = 111, .leaves = 4, .award = FourLeafStages6To10},
    {.number = 114,
     .leaves = 5,
     .award = FiveLeafStages6To10,
     .panel5 = kPanel5IfLeafPlusEmptyToo,
     .leafPlus = LeafPlusLookup::AlsoIfAlreadyLeafPlusEmpty},
    {.number = 116, .award = Level116},
    {.number = 119, .leaves = 4, .award = Level119},
    {.number = 131, .leaves = 4, .award = FourLeafStages6To10},
    {.number = 134, .leaves = 5, .award = FiveLeafStages6To10},
    {.number = 139,
     .leaves = 4,
     .award = FourLeafStages6To10,
     .panel5 = kPanel5IfLeafPlusEmptyToo,
     .leafPlus = kLeafPlusAlways},
    {.number = 151, .leaves = 4, .award = FourLeafStages6To10},
    {.number = 154,
     .leaves = 5,
     .award = FiveLeafStages6To10,
     .panel5 = kPanel5IfLeafPlusEmptyToo,
     .leafPlus = kLeafPlusAlways},
    {.number = 159, .leaves = 4, .award = FourLeafStages6To10},
    {.number = 171, .leaves = 4, .award = FourLeafStages6To10},
    {.number = 174, .leaves = 5, .award = FiveLeafStages6To10},
    {.number = 179, .leaves = 4, .award = FourLeafStages6To10},
    {.number = 191, .leaves = 4, .award = FourLeafStages6To10},
    // Stage 10's two tables are those of stages 6 to 9, cell for cell.
    {.number = 194, .leaves = 5, .award = FiveLeafStages6To10},
    {.number = 199, .leaves = 4, .award = FourLeafStages6To10},
    // Stages 11 to 13.
    {.number = 211, .leaves = 4, .award = FourLeafStages11To13},
    {.number = 214, .leaves = 5, .award = FiveLeafStages11To13},
    {.number = 219, .leaves = 4, .award = FourLeafStages11To13},
    {.number = 231, .leaves = 4, .award = FourLeafStages11To13, .panel5 = kPanel5Always},
    {.number = 234, .leaves = 5, .award = FiveLeafStages11To13},
    {.number = 239, .leaves = 4, .award = FourLeafStages11To13},
    {.number = 251, .leaves = 4, .award = FourLeafStages11To13, .panel5 = kPanel5Always},
    {.number = 254, .leaves = 5, .award = FiveLeafStages11To13, .panel5 = kPanel5Always},
    {.number = 259, .leaves = 4, .award = FourLeafStages11To13, .panel5 = kPanel5Always},
};

constexpr std::array<GoalLevel, kGoalLevelCount> BuildTable() {
  std::array<GoalLevel, kGoalLevelCount> table{};
  for (int n = 1; n <= kGoalLevelCount; ++n) table[static_cast<std::size_t>(n - 1)].number = n;
  // A departure replaces the whole row, so a field it leaves out has the struct's default, and it
  // must carry its own number. Of two entries with the same number the later wins, while a number
  // outside 1 to 260 indexes past the array and fails to compile.
  for (const GoalLevel& row : kDepartures) table[static_cast<std::size_t>(row.number - 1)] = row;
  return table;
}

// As a constant it is ready before the static registration of the flags reads it, and the row
// pointer each flag keeps stays valid for the whole run.
constexpr std::array<GoalLevel, kGoalLevelCount> kTable = BuildTable();

}  // namespace

std::span<const GoalLevel> GoalLevels() { return kTable; }

const GoalLevel* GoalLevelOf(int number) {
  if (number < 1 || number > kGoalLevelCount) return nullptr;
  // Level 116 is at index 115, and its level() gives {6, 16}.
  return &kTable[static_cast<std::size_t>(number - 1)];
}
