#pragma once
// BossClear, in "Main": rewrites a stored boss clear value of 1 of stages 1 to 5 as the value a first
// clear writes (4 + s), saving after each rewrite. Every other value, and stages 6 to 10, stay.

#include "engine/core/behaviour.h"

class BossClear : public engine::Behaviour {
 public:
  void Start() override;
};
