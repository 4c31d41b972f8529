#pragma once
// The written form of the save records: one compact JSON object, keys in declaration order, UTF-8
// without a byte-order mark. Floats are written in their shortest form that reads back to the same bits
// ("120.0", "59.98333"), and read from the number's own text, so a record written and read back keeps
// every value exactly.
//
// Reading starts from the record's defaults: keys the record lacks are skipped; a value of the wrong
// kind or out of range is reported in `warnings` and leaves that field at its default. Text that is not
// a JSON object fails as a whole (the caller keeps the damaged file).

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_data.h"

std::string WriteSaveJson(const GameData& record);
std::string WriteSaveJson(const GameData2& record);

struct SaveReadResult {
  bool ok = false;
  std::string error;                  // why the text is not a record, when !ok
  std::vector<std::string> warnings;  // fields left at their defaults
};

SaveReadResult ReadSaveJson(std::string_view text, GameData& record);
SaveReadResult ReadSaveJson(std::string_view text, GameData2& record);

// The same record as a JSON value, for dumps: the keys and numbers the file would hold.
nlohmann::ordered_json SaveJsonValue(const GameData& record);
nlohmann::ordered_json SaveJsonValue(const GameData2& record);
