#pragma once
// DeadLine: the kill zone and the level's death handling. Whoever kills the ball destroys its object and
// sets Bomb; the check asked for every frame (0.2 s behind) then shows the death panel, counts the death
// toward an interstitial and saves.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"

class DeadLine : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Panel;
  engine::Ref<BallCtrl5> Ball;

  void Start() override;
  void Update() override { Invoke("BallSituation", 0.2f); }
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;
  void BallSituation();
};
