#pragma once
// UpDownBlockCtrl: a platform sliding up and down between the marks Down and Up, heading up first.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class UpDownBlockCtrl : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Up;
  engine::Ref<engine::GameObject> Down;
  float moveSpeed = 0;  // world units per second
  bool UpPosition = true;
  bool DownPosition = false;
  engine::Ref<BallCtrl5> Ball;

  void Start() override;
  void Update() override;

 private:
  level::ReportOnce missingMark_;
};
