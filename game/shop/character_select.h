#pragma once
// CharacterSelect: on each selection panel; its button hands the press to the select handler of the
// panel's character on the selection screen (CharacterData::Instance).

#include <string>

#include "engine/core/behaviour.h"

class CharacterSelect : public engine::Behaviour {
 public:
  std::string SelectType;  // the skin id, written by the selection screen's layout

  void OnSelectButton();
};
