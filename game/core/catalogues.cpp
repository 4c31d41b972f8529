/*
 * Turns catalogue JSON into plain record lists without ever failing the caller. Each public parser
 * goes through the same steps: parse the text, find the one named list, then copy each object in
 * it field by field. A failure in the first two steps is logged and gives an empty list, while a
 * bad field only falls back to its default.
 */
#include "game/core/catalogues.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/json_text.h"
#include "engine/core/log.h"

namespace {

using Json = nlohmann::json;

std::string Text(const Json& entry, const char* key) {
  auto it = entry.find(key);
  // A value of another type counts as missing, since get<std::string>() would throw on it.
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A cost out of the 32-bit range counts as missing rather than wrapping round.
int32_t Int(const Json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return 0;
  // The library reports non-negative literals as unsigned, and reading a huge one as int64_t would
  // wrap before the range check: 18446744073709551615 would pass as -1. Tested this way it gives
  // 0, as does 3000000000.
  if (it->is_number_unsigned()) {
    const auto n = it->get<uint64_t>();
    return std::in_range<int32_t>(n) ? static_cast<int32_t>(n) : 0;
  }
  const auto n = it->get<int64_t>();
  return std::in_range<int32_t>(n) ? static_cast<int32_t>(n) : 0;
}

// The entries of the catalogue's one list, or null (logged) when the text is no catalogue.
const Json* Entries(const Json& doc, const char* listKey, std::string_view what) {
  // The order matters: contains() must come before the lookup, because [] on a const object with
  // an absent key is undefined.
  if (!doc.is_object() || !doc.contains(listKey) || !doc[listKey].is_array()) {
    engine::LogError("catalogue " + std::string(what) + ": expects {\"" + listKey + "\": [ ... ]}; it is empty");
    return nullptr;
  }
  // Points into doc, so the caller must keep the parsed document alive while it walks the entries.
  return &doc[listKey];
}

Json Parse(std::string_view text, std::string_view what) {
  std::string why;
  auto doc = engine::ParseJsonText<Json>(text, why);
  if (!doc) {
    engine::LogError("catalogue " + std::string(what) + " is not valid JSON (" + why + "); it is empty");
    // Discarded marks a failed parse, and stays distinct from a valid document that is just null.
    return Json(Json::value_t::discarded);
  }
  return std::move(*doc);
}

}  // namespace

LeafItemListData ParseLeafItemList(std::string_view text, std::string_view what) {
  LeafItemListData data;
  Json doc = Parse(text, what);
  if (doc.is_discarded()) return data;
  if (const Json* entries = Entries(doc, "LeafItemList", what)) {
    for (const Json& e : *entries) {
      // Skipped entries leave no gap, so an index in the result can be lower than the position in
      // the JSON.
      if (!e.is_object()) continue;
      data.LeafItemList.push_back({Text(e, "Type"), Text(e, "Name"), Int(e, "LeafCost"), Int(e, "GoldLeafCost")});
    }
  }
  return data;
}

CharacterSelectListData ParseCharacterSelectList(std::string_view text, std::string_view what) {
  CharacterSelectListData data;
  Json doc = Parse(text, what);
  if (doc.is_discarded()) return data;
  if (const Json* entries = Entries(doc, "CharacterSelectList", what)) {
    for (const Json& e : *entries) {
      if (!e.is_object()) continue;
      data.CharacterSelectList.push_back({Text(e, "Type"), Text(e, "Name")});
    }
  }
  return data;
}
