#pragma once
// shoot: the cannon's launcher. Armed 0.3 s after the ball arrives; a touch then fires the ball along
// the barrel. While the shot leaves, collisions between layers 8 and 23 are off so the ball clears the
// cannon's walls; they come back 0.5 s after the ball has left.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/play/ball_ctrl5.h"

class shoot : public engine::Behaviour {
 public:
  engine::Ref<BallCtrl5> Ball;
  float Shoot = 0;  // launch speed, world units per second

  engine::Routine waittime();
  engine::Routine waitTime();

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;
  void OnTriggerExit2D(const engine::Ref<engine::Collider2D>& other) override;
};
