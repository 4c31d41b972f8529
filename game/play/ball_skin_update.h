#pragma once
// BallSkinUpdate: the ball spawner on a level's start mark. At creation it makes the selected
// character's ball as a child of the mark, so the ball exists before any start step looks for "Player".

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class BallSkinUpdate : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> StartPosition;

  // The level ball of the first selected character in roster order; empty when none is selected.
  static std::string SelectedTemplate();

  void Awake() override;
};
