/*
 * Holds the ball at the cannon's centre and swings the cannon back and forth while the ball is
 * inside its trigger. Entry enables the component and stills the ball, Update pins the ball every
 * frame and calls Swing, and exit disables the component and restores the rest rotation. The two
 * direction flags carry the swing between frames and keep their values after an exit.
 */
#include "game/play/cannon.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/registry.h"
#include "game/core/sound_manager.h"

namespace {
constexpr float kSwingDegreesPerSecond = 50;

bool IsBall(const engine::Ref<engine::Collider2D>& other) {
  return other && other->gameObject()->CompareTag("Player");
}
}  // namespace

float Cannon::QuaternionZ(float degrees) {
  // Wrapping turns 350 degrees into -10, which gives about -0.087; unwrapped it would give +0.087,
  // the same as 10 degrees.
  float wrapped = std::remainder(degrees, 360.0f);  // [-180, 180]
  return std::sin(wrapped * engine::kDegToRad * 0.5f);
}

void Cannon::OnEnable() {
  stop = 0;
  ball = level::BallObject();
}

void Cannon::Start() {
  Ball = level::FindBall(*this);
  SetEnabled(false);
}

void Cannon::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!IsBall(other)) return;
  SetEnabled(true);
  if (Ball.IsNull()) return;
  if (Ball->rigid) {
    // Without gravity or speed the ball does not drift away between the position resets in Update.
    Ball->rigid->SetGravityScale(0);
    Ball->rigid->SetVelocity({0, 0});
  }
  auto here = transform().position();
  if (ball) ball->transform().SetPosition({here.x, here.y, 0});
  Ball->DoubleJumping = false;
}

void Cannon::Update() {
  auto here = transform().position();
  if (ball) ball->transform().SetPosition({here.x, here.y, 0});
  // The pin above also runs while the world is halted; only the swing waits.
  if (Ball.IsNull() || Ball->Stop) return;
  Swing();
}

void Cannon::Swing() {
  if (!Left || !Right) {
    missingMark_(*this, "Left or Right mark missing; the cannon does not swing");
    return;
  }
  float q = QuaternionZ(transform().eulerZ());
  float qRight = QuaternionZ(Right->transform().eulerZ());
  float qLeft = QuaternionZ(Left->transform().eulerZ());
  float turn = kSwingDegreesPerSecond * engine::Time::deltaTime();
  // Turning toward Right lowers the angle, by about 0.83 degrees a frame at 60 frames per second.
  // The step that reaches or passes the mark swaps the flags.
  if (q >= qRight && RightRotation) {
    transform().SetLocalEulerZ(transform().localEulerZ() - turn);
    if (QuaternionZ(transform().eulerZ()) <= qRight) {
      RightRotation = false;
      LeftRotation = true;
    }
  } else if (q <= qLeft && LeftRotation) {
    transform().SetLocalEulerZ(transform().localEulerZ() + turn);
    if (QuaternionZ(transform().eulerZ()) >= qLeft) {
      RightRotation = true;
      LeftRotation = false;
    }
  }
}

void Cannon::OnTriggerExit2D(const engine::Ref<engine::Collider2D>& other) {
  if (!IsBall(other)) return;
  if (SoundManager::instance) SoundManager::instance->Cannon();
  SetEnabled(false);
  transform().SetEulerZ(stop);
}

PWH_REGISTER(Cannon) {
  c.Field("ball", &Cannon::ball);
  c.Field("stop", &Cannon::stop);
  c.Field("Left", &Cannon::Left);
  c.Field("Right", &Cannon::Right);
  c.Field("RightRotation", &Cannon::RightRotation);
  c.Field("LeftRotation", &Cannon::LeftRotation);
}
