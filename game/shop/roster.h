#pragma once
// The roster: the eighteen ball characters, numbered 0 to 17. It is the one table that ties a
// character's number to its skin id, its three save flags, its two ball templates, its picture and its
// description; the shop, the selection screen, the preview and the level's ball spawner all look
// characters up here.
//
// Character 0 is the free starting character: never sold, no preview flag, no preview ball. The flags
// are fields of the two save records; a row only says which field is whose. Callers test a flag for
// exactly 1 or exactly 0, so a hand-edited value passes neither test.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/core/game_data.h"

namespace roster {

// A 32-bit flag in one of the two records (characters 0 to 12 keep theirs in GameData, 13 to 17 in
// GameData2). Neither member set: the character has no such flag.
struct SaveFlag {
  int32_t GameData::*first = nullptr;
  int32_t GameData2::*second = nullptr;

  bool exists() const { return first || second; }
  // The field in the records held by the data controller; null when there is no such flag.
  int32_t* Get() const;
  int32_t* In(GameData& record, GameData2& record2) const;
  bool IsOne() const;   // exactly 1
  bool IsZero() const;  // exactly 0
};

struct Character {
  int number;
  std::string_view skin;  // "FreeSkin", "OneSkin" .. "TwelveSkin", "13Skin" .. "17Skin"
  SaveFlag owned;
  SaveFlag selected;
  SaveFlag preview;               // none for character 0
  std::string_view levelBall;     // "Prefabs/ball<n + 1>"
  std::string_view previewBall;   // "Prefabs/Test<n>"; empty for character 0
  std::string_view picture;       // "Character/(..)"
  std::string_view description;   // "Description/Char.."
};

inline constexpr int kCount = 18;
std::span<const Character, kCount> All();

// The row of this skin id, compared exactly (case too); null for any other text.
const Character* BySkin(std::string_view skin);
// Row n for 0..17; null otherwise.
const Character* ByNumber(int number);
// The lowest-numbered row whose flag of this kind is exactly 1 (characters without such a flag are
// skipped); null when there is none.
const Character* FirstSet(SaveFlag Character::*kind);

}  // namespace roster
