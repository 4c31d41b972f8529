#pragma once
// GetLeaf: the leaf badges of a stage's select screen, registered as GetLeaf, GetLeaf2 .. GetLeaf20,
// each name with its row of the badge table (badge_screens.h). Once, in its start step, it gives the
// first k badges of each level "Sprite/Leaf" when the level's recorded count k lies between 1 and the
// level's badge count, and the boss badge "Sprite/BossClear" when the stage's boss clear value is the
// row's. It only reads the records; badges it does not mark keep the scene's look.
//
// A badge that is to be marked but is unset, gone or has no Image is logged; the step skips it and goes
// on, but on the screens of stages 15 to 17 it ends there.

#include <array>
#include <span>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/select/badge_screens.h"

class GetLeaf : public engine::Behaviour {
 public:
  explicit GetLeaf(const BadgeScreen& row) : row_(&row) {}
  const BadgeScreen& row() const { return *row_; }

  std::array<engine::Ref<engine::GameObject>, kMostBadges> badges;  // in field order
  engine::Ref<engine::GameObject> BossClear;

  void Start() override;

 private:
  // False when the badge could not be marked (logged).
  bool Mark(const engine::Ref<engine::GameObject>& badge, const char* sprite, int slot);

  const BadgeScreen* row_;
};
