#pragma once
// The numbering rules that tie save fields to stages, levels and characters. Goal flags, select
// screens, badges and bosses all go through here, so a level's fields are named in one place.
//
// Stage s and level l (1..20) make level N = 20(s-1) + l. The clear flag is Clear<s>_<l>; the best leaf
// count and character 11's bonus flag use k = N up to 100 (first record) and k = N + 5 above (second
// record). There is no Eleven398, so level N = 393 has no bonus flag.

#include <cstdint>
#include <string>

#include "game/core/game_data.h"

struct LevelNumber {
  int stage = 1;
  int level = 1;

  int N() const { return 20 * (stage - 1) + level; }
  int k() const { return N() <= 100 ? N() : N() + 5; }
  bool onSecondRecord() const { return N() > 100; }
  bool valid() const { return stage >= 1 && stage <= 20 && level >= 1 && level <= 20; }

  std::string ClearName() const;      // "Clear6_1"
  std::string LeafCountName() const;  // "LeafCount106"
  std::string ElevenName() const;     // "Eleven106"
  std::string SceneName() const;      // "StartMap6_1"
};

std::string BossClearName(int stage);  // "Clear6_Boss"
std::string BossSceneName(int stage);  // "StartMap6_Boss"

// A level's fields in the record that holds them. Null where the field does not exist.
struct LevelFields {
  int32_t* clear = nullptr;
  int32_t* leafCount = nullptr;
  int32_t* eleven = nullptr;
};
LevelFields FieldsOf(const LevelNumber& level, GameData& first, GameData2& second);
int32_t* BossClearField(int stage, GameData& first, GameData2& second);

// Character n (0..32): owned, selected and preview flags. Character 0 has no preview flag.
struct CharacterFlags {
  int32_t* owned = nullptr;
  int32_t* selected = nullptr;
  int32_t* preview = nullptr;
};
std::string OwnedFlagName(int character);
std::string SelectedFlagName(int character);
std::string PreviewFlagName(int character);  // empty for character 0
CharacterFlags CharacterFlagsOf(int character, GameData& first, GameData2& second);
