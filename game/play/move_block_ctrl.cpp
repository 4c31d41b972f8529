/*
 * Slides a platform along X by handing its marks, speed and two position flags to level::Slide
 * each frame, with the ball that Start looked up once.
 */
#include "game/play/move_block_ctrl.h"

#include "engine/scene/registry.h"
#include "game/play/sliding_block.h"

void MoveBlockCtrl::Start() { Ball = level::FindBall(*this); }

void MoveBlockCtrl::Update() {
  level::Slide(*this, Ball, level::Axis::X, {Right, Left, moveSpeed, RightPosition, LeftPosition}, missingMark_);
}

PWH_REGISTER(MoveBlockCtrl) {
  c.Field("Left", &MoveBlockCtrl::Left);
  c.Field("Right", &MoveBlockCtrl::Right);
  c.Field("moveSpeed", &MoveBlockCtrl::moveSpeed);
  c.Field("RightPosition", &MoveBlockCtrl::RightPosition);
  c.Field("LeftPosition", &MoveBlockCtrl::LeftPosition);
}
