/*
 * Hands a platform's marks, speed and flags to the shared slide step along Y. The flags go by
 * reference, so a turn made in one frame lasts into the next.
 */
#include "game/play/up_down_block_ctrl.h"

#include "engine/scene/registry.h"
#include "game/play/sliding_block.h"

void UpDownBlockCtrl::Start() { Ball = level::FindBall(*this); }

void UpDownBlockCtrl::Update() {
  level::Slide(*this, Ball, level::Axis::Y, {Up, Down, moveSpeed, UpPosition, DownPosition}, missingMark_);
}

PWH_REGISTER(UpDownBlockCtrl) {
  c.Field("Up", &UpDownBlockCtrl::Up);
  c.Field("Down", &UpDownBlockCtrl::Down);
  c.Field("moveSpeed", &UpDownBlockCtrl::moveSpeed);
  c.Field("UpPosition", &UpDownBlockCtrl::UpPosition);
  c.Field("DownPosition", &UpDownBlockCtrl::DownPosition);
}
