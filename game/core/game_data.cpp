/*
 * Makes record fields reachable by a name computed at run time. The generated field lists expand
 * into one static table per record, holding name, kind and byte offset; a hash index finds the
 * entry, and the typed getters add its offset to the address of the record. The pointers they
 * return lead into that record and last only as long as it does.
 */
#include "game/core/game_data.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace {


template <class Record>
const SaveField* FindField(std::span<const SaveField> fields, std::string_view name) {
  // Built once per Record type from the table of the first call, which is why the template takes a
  // Record it otherwise does not use: without it both records would share one index. The
  // string_view keys stay valid because they refer to literals in static tables.
  static const auto index = [fields] {
    std::unordered_map<std::string_view, const SaveField*> map;
    for (const SaveField& f : fields) map.emplace(f.name, &f);
    return map;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

template <class T, class Record>
T* At(Record& record, const SaveField* f) {
  // Offsets count bytes, hence the char pointer. The caller must check isFloat first, as nothing
  // here ties T to the field.
  return reinterpret_cast<T*>(reinterpret_cast<char*>(&record) + f->offset);
}

}  // namespace

// RECORD is expanded where the table is built, so each Fields() defines it for its own record
// first.
#define PWH_TABLE_INT(name, value) SaveField{#name, false, offsetof(RECORD, name)},
#define PWH_TABLE_FLOAT(name, value) SaveField{#name, true, offsetof(RECORD, name)},

std::span<const SaveField> GameData::Fields() {
#define RECORD GameData
  static const SaveField fields[] = {PWH_GAME_DATA_FIELDS(PWH_TABLE_INT, PWH_TABLE_FLOAT)};
#undef RECORD
  return fields;
}

std::span<const SaveField> GameData2::Fields() {
#define RECORD GameData2
  static const SaveField fields[] = {PWH_GAME_DATA2_FIELDS(PWH_TABLE_INT, PWH_TABLE_FLOAT)};
#undef RECORD
  return fields;
}

const SaveField* GameData::Field(std::string_view name) { return FindField<GameData>(Fields(), name); }
const SaveField* GameData2::Field(std::string_view name) { return FindField<GameData2>(Fields(), name); }

int32_t* GameData::Int(std::string_view name) {
  const SaveField* f = Field(name);
  return f && !f->isFloat ? At<int32_t>(*this, f) : nullptr;
}

float* GameData::Float(std::string_view name) {
  const SaveField* f = Field(name);
  return f && f->isFloat ? At<float>(*this, f) : nullptr;
}

int32_t* GameData2::Int(std::string_view name) {
  const SaveField* f = Field(name);
  return f && !f->isFloat ? At<int32_t>(*this, f) : nullptr;
}
