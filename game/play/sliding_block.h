#pragma once
// The motion shared by the two moving platforms: back and forth along one axis between two marks,
// moving its own position directly, standing still while the world is halted or the ball is gone.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

namespace level {

enum class Axis { X, Y };

struct SlideState {
  const engine::Ref<engine::GameObject>& toward;  // Right (or Up): the first mark it heads for
  const engine::Ref<engine::GameObject>& back;    // Left (or Down)
  float moveSpeed;
  bool& towardFlag;  // RightPosition (or UpPosition)
  bool& backFlag;    // LeftPosition (or DownPosition)
};

// One frame of the motion.
void Slide(engine::Behaviour& self, const engine::Ref<BallCtrl5>& ball, Axis axis, SlideState state,
           ReportOnce& missingMark);

}  // namespace level
