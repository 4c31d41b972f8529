#pragma once
// A save field named by its record and its name, the way the select screens' tables give them
// ("GameData::Clear5_Boss" opens stage 6, whose own fields are in GameData2).

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/game_data.h"

enum class SaveRecord { First, Second };  // GameData, GameData2

struct SaveFieldName {
  SaveRecord record = SaveRecord::First;
  std::string_view name;

  // The field in the held records; null when the record has no field of that name.
  int32_t* In(GameData& first, GameData2& second) const;
  std::string Describe() const;  // "GameData2::Stage6"
};

// Both held records, loaded on first use.
struct HeldRecords {
  GameData& first;
  GameData2& second;

  static HeldRecords Get();
  int32_t* Int(SaveRecord record, std::string_view name) const;
  int32_t& StageLeaf(SaveRecord record) const;
};
