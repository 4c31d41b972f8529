#pragma once
// BarrierCtrl: when something on layer 10 strikes it, it logs "Barrier" and pushes its body with a
// force of -barrier times its own position (toward the world's origin). The body is the barrier's own
// rigid body, taken at creation; a barrier without one only logs.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody_2d.h"

class BarrierCtrl : public engine::Behaviour {
 public:
  static constexpr int kStrikerLayer = 10;

  float barrier = 0;
  engine::Ref<engine::Rigidbody2D> rigid;

  void Awake() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
