/*
 * Catches the ball in a trigger and holds it 0.7 units below with no gravity or speed, using its
 * own enabled state to mark the ball's presence. Start leaves it disabled, entry enables it and
 * exit disables it again.
 */
#include "game/play/ready.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/registry.h"
#include "game/play/level_object.h"

namespace {
bool IsBall(const engine::Ref<engine::Collider2D>& other) {
  return other && other->gameObject()->CompareTag("Player");
}
}  // namespace

void Ready::OnEnable() { ball = level::BallObject(); }

void Ready::Start() {
  Ball = level::FindBall(*this);
  SetEnabled(false);
}

void Ready::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!IsBall(other)) return;
  SetEnabled(true);
  auto here = transform().position();
  // Equal to glide::kRightGlide, the exact value that marks a glide to the right.
  if (Ball && Ball->rigid) Ball->rigid->SetGravityScale(0);
  if (ball) ball->transform().SetPosition({here.x, here.y - 0.7f, 0});
  if (Ball && Ball->rigid) Ball->rigid->SetVelocity({0, 0});
}

void Ready::OnTriggerExit2D(const engine::Ref<engine::Collider2D>& other) {
  if (IsBall(other)) SetEnabled(false);
}

PWH_REGISTER(Ready) { c.Field("ball", &Ready::ball); }
