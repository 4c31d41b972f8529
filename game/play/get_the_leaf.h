#pragma once
// GetTheLeaf: a leaf to pick up. The ball's touch raises StageLeaf in both records; nothing is saved
// here, the next save of any part writes it.

#include "engine/core/behaviour.h"

class GetTheLeaf : public engine::Behaviour {
 public:
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;
};
