/*
 * Fires the ball from a rotated barrel on touch, with the enabled state as the armed flag:
 * FixedUpdate runs only while enabled. Entry arms it after a delay; exit disarms it and restores
 * the ball's gravity and sprite. The layer setting is shared physics state, which firing changes
 * and waitTime or Start puts back.
 */
#include "game/play/shoot.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/registry.h"
#include "game/play/level_object.h"

namespace {
constexpr int kCannonLayer = 8;
constexpr int kWallLayer = 23;

bool IsBall(const engine::Ref<engine::Collider2D>& other) {
  return other && other->gameObject()->CompareTag("Player");
}
}  // namespace

void shoot::Start() {
  engine::Physics2D::IgnoreLayerCollision(kCannonLayer, kWallLayer, false);
  Ball = level::FindBall(*this);
  SetEnabled(false);
}

void shoot::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (IsBall(other)) StartCoroutine(waittime());
}

engine::Routine shoot::waittime() {
  co_await engine::Seconds(0.3);
  SetEnabled(true);
}

void shoot::FixedUpdate() {
  // Checked on each physics step while armed, so a held touch keeps setting the same velocity
  // until the ball leaves.
  if (engine::Input::touchCount() < 1) return;
  // (0, Shoot) turned by the launcher's rotation: along the barrel's up direction.
  float radians = transform().eulerZ() * engine::kDegToRad;
  // At 0 degrees this is (0, Shoot), straight up; at 90 degrees it is (-Shoot, 0), to the left.
  engine::Vec2 velocity{-Shoot * std::sin(radians), Shoot * std::cos(radians)};
  if (Ball && Ball->rigid) Ball->rigid->SetVelocity(velocity);
  engine::Physics2D::IgnoreLayerCollision(kCannonLayer, kWallLayer, true);
}

void shoot::OnTriggerExit2D(const engine::Ref<engine::Collider2D>& other) {
  if (!IsBall(other)) return;
  if (!Ball.IsNull()) {
    if (Ball->rigid) Ball->rigid->SetGravityScale(2);
    if (Ball->sprite) Ball->sprite->SetEnabled(true);
  }
  StartCoroutine(waitTime());
  SetEnabled(false);
}

engine::Routine shoot::waitTime() {
  co_await engine::Seconds(0.5);
  engine::Physics2D::IgnoreLayerCollision(kCannonLayer, kWallLayer, false);
}

PWH_REGISTER(shoot) {
  c.Field("Shoot", &shoot::Shoot);
  c.Method("waittime", &shoot::waittime);
  c.Method("waitTime", &shoot::waitTime);
}
