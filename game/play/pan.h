#pragma once
// Pan: a flashing object. Three repeating timers (every 4, 5 and 8 seconds) each flash the second look
// for 0.2 s; it looks at nothing else and keeps flashing through pauses and after the ball is gone.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/level_object.h"

class Pan : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 resting, 1 flash

  void Attackco();
  void Attackco1();
  void Attackco2();
  engine::Routine AttackTime();
  engine::Routine AttackTime1();
  engine::Routine AttackTime2();

  void Start() override;

 private:
  engine::Routine Flash();
  level::ReportOnce lookProblem_;
};
