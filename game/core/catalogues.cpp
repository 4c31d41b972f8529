#include "game/core/catalogues.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

using Json = nlohmann::json;

std::string Text(const Json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int32_t Int(const Json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

// The entries of the catalogue's one list, or null (logged) when the text is no catalogue.
const Json* Entries(const Json& doc, const char* listKey, std::string_view what) {
  if (!doc.is_object() || !doc.contains(listKey) || !doc[listKey].is_array()) {
    engine::LogError("catalogue " + std::string(what) + ": expects {\"" + listKey + "\": [ ... ]}; it is empty");
    return nullptr;
  }
  return &doc[listKey];
}

Json Parse(std::string_view text, std::string_view what) {
  Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) engine::LogError("catalogue " + std::string(what) + " is not valid JSON; it is empty");
  return doc;
}

}  // namespace

LeafItemListData ParseLeafItemList(std::string_view text, std::string_view what) {
  LeafItemListData data;
  Json doc = Parse(text, what);
  if (doc.is_discarded()) return data;
  if (const Json* entries = Entries(doc, "LeafItemList", what)) {
    for (const Json& e : *entries) {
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
