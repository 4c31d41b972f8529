#pragma once
// MoveBlockCtrl: a platform sliding sideways between the marks Left and Right, heading right first.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class MoveBlockCtrl : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Left;
  engine::Ref<engine::GameObject> Right;
  float moveSpeed = 0;  // world units per second
  bool RightPosition = true;
  bool LeftPosition = false;
  engine::Ref<BallCtrl5> Ball;

  void Start() override;
  void Update() override;

 private:
  level::ReportOnce missingMark_;
};
