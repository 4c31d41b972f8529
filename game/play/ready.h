#pragma once
// Ready: the start point. It parks the arriving ball just below itself with gravity off, so the ball's
// own rail glide carries it right until the first touch drops it.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"

class Ready : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ball;
  engine::Ref<BallCtrl5> Ball;

  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;
  void OnTriggerExit2D(const engine::Ref<engine::Collider2D>& other) override;
};
