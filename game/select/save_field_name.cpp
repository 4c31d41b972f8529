/*
 * Resolves a record and a field name to the data held by DataController. HeldRecords carries
 * references to both records, so a write through it changes the held data at once, but nothing
 * here saves it.
 */
#include "game/select/save_field_name.h"

#include "game/core/data_controller.h"

int32_t* SaveFieldName::In(GameData& first, GameData2& second) const {
  return record == SaveRecord::First ? first.Int(name) : second.Int(name);
}

std::string SaveFieldName::Describe() const {
  return std::string(record == SaveRecord::First ? "GameData::" : "GameData2::") + std::string(name);
}

HeldRecords HeldRecords::Get() {
  auto controller = DataController::Instance();
  GameData& first = controller->gameData();
  return {first, controller->gameData2()};
}

int32_t* HeldRecords::Int(SaveRecord record, std::string_view name) const {
  return SaveFieldName{record, name}.In(first, second);
}

int32_t& HeldRecords::StageLeaf(SaveRecord record) const {
  return record == SaveRecord::First ? first.StageLeaf : second.StageLeaf;
}
