/*
 * Pushes the barrier's own body when an object on the striker layer hits it, with a force that
 * grows with the barrier's distance from the origin.
 */
#include "game/play/barrier_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collision_2d.h"
#include "engine/scene/registry.h"

void BarrierCtrl::Awake() { rigid = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void BarrierCtrl::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || collision.gameObject->layer() != kStrikerLayer) return;
  engine::Log("Barrier");
  auto here = transform().position();
  // With barrier 2 at (3, -1) the force is (-6, 2).
  engine::Vec2 force{-barrier * here.x, -barrier * here.y};
  if (rigid) rigid->AddForce(force);
}

PWH_REGISTER(BarrierCtrl) { c.Field("barrier", &BarrierCtrl::barrier); }
