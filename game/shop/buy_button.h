#pragma once
// BuyButton: on the root of each shop panel; holds the panel's skin id and hands its four buttons to
// the shop (StoreData::Instance). Each acts only for a character the shop sells (1 to 17).
//
// The handler CharaterPreview shares its name with the preview ball's class; inside this class the
// name means the handler, and the class, when needed, is ::CharaterPreview.

#include <string>

#include "engine/core/behaviour.h"

class BuyButton : public engine::Behaviour {
 public:
  std::string LeafType;  // the skin id, written by the shop's layout

  void OnBuyButton();       // leaf ask of a character not owned yet
  void OnGoldBuyButton();   // gold-leaf ask of a character not owned yet
  void AlreadyBuyButton();  // the already-owned notice for an owned character
  void CharaterPreview();   // sets the character's preview flag and opens "Chartest"
};
