#pragma once
// DownStone: a falling stone, moved straight through its position a fixed step every frame (so its
// speed follows the frame rate). It kills the ball on touch and changes its look once in a "change" zone.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class DownStone : public engine::Behaviour {
 public:
  static constexpr float kFallPerFrame = 0.04f;

  engine::Ref<engine::Rigidbody2D> rigid;  // taken at creation; the stone moves by its position
  engine::Ref<BallCtrl5> Ball;
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 at start, 1 after a "change" zone

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  level::ReportOnce lookProblem_;
};
