/*
 * Turns stage, level and character numbers into save-field names, then finds those fields in one
 * of the two records. The name builders only make text; FieldsOf, BossClearField and
 * CharacterFlagsOf pick the record from the number and hand the built name to IntIn. Where a
 * function checks its range, a number outside it gives an empty name or null pointers.
 */
#include "game/core/level_numbering.h"

#include <array>

namespace {

// The index is the character number, and the mixed letter case is part of the field name: 1 gives
// "oneChar", 6 gives "SixChar". Evening out the case would change the names that are looked up.
constexpr std::array<const char*, 13> kCharacterWords = {"Free", "one",  "two", "three", "four", "five", "Six",
                                                         "Seven", "Eight", "Nine", "Ten",  "Eleven", "Twelve"};

int32_t* IntIn(bool second, const std::string& name, GameData& first, GameData2& secondRecord) {
  return second ? secondRecord.Int(name) : first.Int(name);
}

}  // namespace

std::string LevelNumber::ClearName() const {
  return "Clear" + std::to_string(stage) + "_" + std::to_string(level);
}
std::string LevelNumber::LeafCountName() const { return "LeafCount" + std::to_string(k()); }
std::string LevelNumber::ElevenName() const { return "Eleven" + std::to_string(k()); }
std::string LevelNumber::SceneName() const {
  return "StartMap" + std::to_string(stage) + "_" + std::to_string(level);
}

std::string BossClearName(int stage) { return "Clear" + std::to_string(stage) + "_Boss"; }
std::string BossSceneName(int stage) { return "StartMap" + std::to_string(stage) + "_Boss"; }

LevelFields FieldsOf(const LevelNumber& level, GameData& first, GameData2& second) {
  if (!level.valid()) return {};
  bool onSecond = level.onSecondRecord();
  return {IntIn(onSecond, level.ClearName(), first, second), IntIn(onSecond, level.LeafCountName(), first, second),
          IntIn(onSecond, level.ElevenName(), first, second)};
}

// Splits where the levels do: stage 5, level 20 is N = 100, the last one on the first record.
int32_t* BossClearField(int stage, GameData& first, GameData2& second) {
  return IntIn(stage > 5, BossClearName(stage), first, second);
}

// The word order changes where the table ends: 12 gives "TwelveChar", 13 gives "Char13".
std::string OwnedFlagName(int character) {
  if (character < 0 || character > 32) return {};
  return character <= 12 ? std::string(kCharacterWords[character]) + "Char" : "Char" + std::to_string(character);
}

std::string SelectedFlagName(int character) {
  if (character < 0 || character > 32) return {};
  return character <= 12 ? "Select" + std::string(kCharacterWords[character]) + "Char"
                         : "Select" + std::to_string(character) + "Char";
}

std::string PreviewFlagName(int character) {
  if (character < 1 || character > 32) return {};
  return "Test" + std::to_string(character) + "Char";
}

CharacterFlags CharacterFlagsOf(int character, GameData& first, GameData2& second) {
  if (character < 0 || character > 32) return {};
  bool onSecond = character > 12;
  CharacterFlags flags{IntIn(onSecond, OwnedFlagName(character), first, second),
                       IntIn(onSecond, SelectedFlagName(character), first, second), nullptr};
  // Character 0 has an empty preview name, so the lookup is skipped and the pointer stays null.
  if (character > 0) flags.preview = IntIn(onSecond, PreviewFlagName(character), first, second);
  return flags;
}
