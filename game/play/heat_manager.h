#pragma once
// HeatManager: the hit marker on the object named "Heat". It stands beside the ball and flashes its
// second look for 0.2 s when a boss shot hits.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/sprite_list.h"

class HeatManager : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 resting, 1 hit

  void Start() override;
  void Update() override;
  void HeatHeat();
  engine::Routine Heatt();

 private:
  SpriteList look_;
};
