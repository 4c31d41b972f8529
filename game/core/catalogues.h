#pragma once
// The read-only catalogues the shop and the character selection list, read from the text resources
// "MetaData/LeafItem" and "MetaData/CharacterSelect". Only Type is read by the game; the shop's prices
// are fixed in its handlers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LeafItemJsonTypeList {
  std::string Type;
  std::string Name;
  int32_t LeafCost = 0;
  int32_t GoldLeafCost = 0;
};

struct LeafItemListData {
  std::vector<LeafItemJsonTypeList> LeafItemList;
};

struct CharacterSelectList {
  std::string Type;
  std::string Name;
};

struct CharacterSelectListData {
  std::vector<::CharacterSelectList> CharacterSelectList;  // the record and its list share a name
};

// Reads a catalogue from its JSON text. A missing key keeps its default; text that is not a
// catalogue gives an empty list and one log line naming `what`.
LeafItemListData ParseLeafItemList(std::string_view text, std::string_view what);
CharacterSelectListData ParseCharacterSelectList(std::string_view text, std::string_view what);
