#pragma once
// The leaf badges' per-stage table, read by the one behaviour registered as GetLeaf, GetLeaf2 ..
// GetLeaf20 (get_leaf.h).
//
// Level l of a screen has three badges, 3l-2 .. 3l; on the second record's screens level 11 has four,
// level 14 five and level 19 four (the extra ones named after the third with _1 and _2). Badge j is the
// field GetLeaf<j>, except that the badge carrying the stage's own number is GetLeaf<s>_1, and on the
// second record's screens badge 6 is GetLeaf6_1.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/select/save_field_name.h"

struct BadgeScreen {
  std::string_view name;  // "GetLeaf", "GetLeaf2" .. "GetLeaf20"
  int stage = 1;
  SaveRecord record = SaveRecord::First;  // the counts and the boss value; the second has the longer rows
  int firstCount = 1;                     // level l reads LeafCount<firstCount + l - 1>
  int ownNameBadge = 0;                   // the badge renamed GetLeaf<s>_1; 0 for none
  std::string_view bossField;             // "Clear6_Boss"
  int bossValue = 0;                      // the boss badge is marked on exactly this value
  // Stages 15 to 17: a badge that cannot be marked ends the start step there; elsewhere it is skipped.
  bool stopsAtBrokenBadge = false;
};

inline constexpr int kMostBadges = 64;

// Where a level's badges lie among the screen's badge fields.
struct LevelBadges {
  int firstSlot = 0;  // index into the badge fields' declaration order
  int count = 3;      // the badge count n: counts 1 .. n mark that many, any other count none
};

std::span<const BadgeScreen> BadgeScreens();  // GetLeaf, GetLeaf2 .. GetLeaf20, in stage order
int BadgeCount(const BadgeScreen& screen);    // 60 or 64
LevelBadges BadgesOfLevel(const BadgeScreen& screen, int level);
// The badge fields in declaration order; BossClear follows them.
std::vector<std::string> BadgeFieldNames(const BadgeScreen& screen);
std::string LeafCountName(const BadgeScreen& screen, int level);  // "LeafCount106"
