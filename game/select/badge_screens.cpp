/*
 * Holds the rows of the badge table and works out from a row how many badges a level has, where
 * they lie among the fields and what the fields are called. The slots and the names both rest on
 * CountOf, which keeps them in step. BadgeCount states the sums outright, so a change to CountOf
 * must be carried over to it.
 */
#include "game/select/badge_screens.h"

#include <array>

namespace {

constexpr SaveRecord kFirst = SaveRecord::First;
constexpr SaveRecord kSecond = SaveRecord::Second;

// class, stage, record, count of level 1, own-name badge, boss field, boss value, stops at a broken badge
constexpr std::array<BadgeScreen, 20> kScreens = {{
    {"GetLeaf", 1, kFirst, 1, 0, "Clear1_Boss", 5, false},
    {"GetLeaf2", 2, kFirst, 21, 2, "Clear2_Boss", 6, false},
    {"GetLeaf3", 3, kFirst, 41, 3, "Clear3_Boss", 7, false},
    {"GetLeaf4", 4, kFirst, 61, 4, "Clear4_Boss", 8, false},
    {"GetLeaf5", 5, kFirst, 81, 5, "Clear5_Boss", 9, false},
    {"GetLeaf6", 6, kSecond, 106, 6, "Clear6_Boss", 10, false},
    {"GetLeaf7", 7, kSecond, 126, 7, "Clear7_Boss", 11, false},
    {"GetLeaf8", 8, kSecond, 146, 8, "Clear8_Boss", 12, false},
    {"GetLeaf9", 9, kSecond, 166, 9, "Clear9_Boss", 13, false},
    {"GetLeaf10", 10, kSecond, 186, 10, "Clear10_Boss", 14, false},
    {"GetLeaf11", 11, kSecond, 206, 11, "Clear11_Boss", 15, false},
    {"GetLeaf12", 12, kSecond, 226, 12, "Clear12_Boss", 16, false},
    {"GetLeaf13", 13, kSecond, 246, 13, "Clear13_Boss", 17, false},
    // From stage 14 on the boss badge wants 1, not s + 4.
    {"GetLeaf14", 14, kSecond, 266, 14, "Clear14_Boss", 1, false},
    {"GetLeaf15", 15, kSecond, 286, 15, "Clear15_Boss", 1, true},
    {"GetLeaf16", 16, kSecond, 306, 16, "Clear16_Boss", 1, true},
    {"GetLeaf17", 17, kSecond, 326, 17, "Clear17_Boss", 1, true},
    {"GetLeaf18", 18, kSecond, 346, 18, "Clear18_Boss", 1, false},
    {"GetLeaf19", 19, kSecond, 366, 19, "Clear19_Boss", 1, false},
    {"GetLeaf20", 20, kSecond, 386, 20, "Clear20_Boss", 1, false},
}};

int CountOf(const BadgeScreen& screen, int level) {
  if (screen.record == kFirst) return 3;
  return level == 14 ? 5 : level == 11 || level == 19 ? 4 : 3;
}

}  // namespace

std::span<const BadgeScreen> BadgeScreens() { return kScreens; }

// On the second record 17 levels of three badges, two of four and one of five make 64.
int BadgeCount(const BadgeScreen& screen) { return screen.record == kFirst ? 60 : kMostBadges; }

// Adds up the badges of the levels before this one. For level 12 on the second record, ten levels
// give 30 and level 11 gives 4, so firstSlot is 34.
LevelBadges BadgesOfLevel(const BadgeScreen& screen, int level) {
  LevelBadges badges{0, CountOf(screen, 1)};
  for (int l = 1; l < level; ++l) badges.firstSlot += CountOf(screen, l);
  badges.count = CountOf(screen, level);
  return badges;
}

std::vector<std::string> BadgeFieldNames(const BadgeScreen& screen) {
  std::vector<std::string> names;
  auto plain = [&](int badge) {
    // An ownNameBadge of 0 matches nothing, since badges count from 1. On stage 7 both badge 6 and
    // badge 7 are renamed.
    bool renamed = badge == screen.ownNameBadge || (screen.record == kSecond && badge == 6);
    return "GetLeaf" + std::to_string(badge) + (renamed ? "_1" : "");
  };
  for (int level = 1; level <= 20; ++level) {
    int third = 3 * level;
    for (int badge = third - 2; badge <= third; ++badge) names.push_back(plain(badge));
    // The extras follow their third badge directly: level 14 gives GetLeaf40, GetLeaf41,
    // GetLeaf42, GetLeaf42_1 and GetLeaf42_2.
    for (int extra = 1; extra <= CountOf(screen, level) - 3; ++extra) {
      names.push_back("GetLeaf" + std::to_string(third) + "_" + std::to_string(extra));
    }
  }
  return names;
}

// With firstCount 106, level 20 reads LeafCount125.
std::string LeafCountName(const BadgeScreen& screen, int level) {
  return "LeafCount" + std::to_string(screen.firstCount + level - 1);
}
