#pragma once
// Cannon: catches the ball, holds it at its centre and swings between the rotations of two marks until
// the ball is shot out by the launcher on its barrel. Off while empty; the ball's trigger contact
// switches it on (contact calls reach it while it is off).

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class Cannon : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ball;
  engine::Ref<BallCtrl5> Ball;
  float stop = 0;  // the rest rotation about z, in degrees (upright)
  engine::Ref<engine::GameObject> Left;
  engine::Ref<engine::GameObject> Right;
  bool RightRotation = true;
  bool LeftRotation = false;

  // The z component of the unit quaternion of a turn about z: sin(angle / 2), with the angle taken
  // in [-180, 180] so the comparison orders angles the way the swing expects.
  static float QuaternionZ(float degrees);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;
  void OnTriggerExit2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  void Swing();
  level::ReportOnce missingMark_;
};
