#pragma once
// The two save records. Every field is a 32-bit integer except GameData's Timer and AdsSec; the
// declaration order is the key order of the save files. The fields come from one generated list
// (game_data_fields.h), which also feeds the field tables used by the JSON reader and writer and by
// lookups of computed names such as "Clear3_7" or "LeafCount106".

#include <cstdint>
#include <span>
#include <string_view>

#include "game/core/game_data_fields.h"

struct SaveField {
  const char* name;
  bool isFloat;
  size_t offset;  // byte offset of the field in its record
};

#define PWH_DECLARE_INT(name, value) int32_t name = value;
#define PWH_DECLARE_FLOAT(name, value) float name = value;

struct GameData {
  PWH_GAME_DATA_FIELDS(PWH_DECLARE_INT, PWH_DECLARE_FLOAT)

  static std::span<const SaveField> Fields();
  static const SaveField* Field(std::string_view name);  // null if the record has no such field
  // The integer field of that name, or null (also for the two floats).
  int32_t* Int(std::string_view name);
  float* Float(std::string_view name);
};

struct GameData2 {
  PWH_GAME_DATA2_FIELDS(PWH_DECLARE_INT, PWH_DECLARE_FLOAT)

  static std::span<const SaveField> Fields();
  static const SaveField* Field(std::string_view name);
  int32_t* Int(std::string_view name);
};

#undef PWH_DECLARE_INT
#undef PWH_DECLARE_FLOAT
