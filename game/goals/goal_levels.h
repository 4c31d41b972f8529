#pragma once
// The goal flags' per-level table: one row for each of levels 1 to 260, read by the one goal-flag
// behaviour that is registered as FlagScript1 .. FlagScript260. Most rows are plain three-leaf levels;
// the rest say how they differ: more leaves and panels, an award table of their own, the early clear
// flag of the first two levels, and the few start steps that fill Panel5 and LeafPlus their own way.

#include <span>

#include "game/core/level_numbering.h"
#include "game/goals/award_tables.h"

// How the start step fills Panel5.
enum class Panel5Lookup {
  IfEmpty,
  Always,              // even over a preset object; a missing child then leaves it empty
  IfLeafPlusEmptyToo,  // only when LeafPlus was not preset either
};

// How the start step fills LeafPlus.
enum class LeafPlusLookup {
  IfEmpty,
  Always,                      // replaces a preset object
  AlsoIfAlreadyLeafPlusEmpty,  // if empty, and once more (replacing) when AlreadyLeafPlus is empty
};

struct GoalLevel {
  int number = 0;  // N
  int leaves = 3;  // L; the flag has the panels Panel1 .. Panel<L+1>
  AwardKind award = AwardKind::ThreeLeaf;
  bool clearsEarly = false;  // sets the clear flag before character 11's bonus
  Panel5Lookup panel5 = Panel5Lookup::IfEmpty;
  LeafPlusLookup leafPlus = LeafPlusLookup::IfEmpty;

  LevelNumber level() const { return {(number - 1) / 20 + 1, (number - 1) % 20 + 1}; }
  const AwardTable& awardTable() const { return AwardTableOf(award); }
};

inline constexpr int kGoalLevelCount = 260;

std::span<const GoalLevel> GoalLevels();   // levels 1 .. 260, in order
const GoalLevel* GoalLevelOf(int number);  // null outside 1 .. 260
