/*
 * Sends the ball to a named partner once it has stayed in this trigger for the hold time. Start
 * finds the ball, then the partner; entering zeroes the timer, and staying adds frame time until
 * the jump is due. The table row sets the partner and the hold, and also the registered field
 * names.
 */
#include "game/play/potal.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/registry.h"
#include "game/play/level_object.h"

// Each pair is listed in both directions, so Potal3 leads to Potal3_1 and back. The longer hold of
// the exits gives an arriving ball time to leave before it is returned.
const std::array<Potal::Row, 16> Potal::kRows = {{
    {"Potal1", "Potal1_1", true}, {"Potal2", "Potal2_1", true}, {"Potal3", "Potal3_1", true},
    {"Potal4", "Potal4_1", true}, {"Potal5", "Potal5_1", true}, {"Potal6", "Potal6_1", true},
    {"Potal7", "Potal7_1", true}, {"Potal8", "Potal8_1", true},
    {"Potal1_1", "Potal1", false}, {"Potal2_1", "Potal2", false}, {"Potal3_1", "Potal3", false},
    {"Potal4_1", "Potal4", false}, {"Potal5_1", "Potal5", false}, {"Potal6_1", "Potal6", false},
    {"Potal7_1", "Potal7", false}, {"Potal8_1", "Potal8", false},
}};

void Potal::Start() {
  Ball = level::FindBall(*this);
  if (!Ball) return;  // looked up after the ball, so a level without one leaves the partner unset too
  partner = engine::Runtime::Current().Find(row().partner);
  if (!partner) {
    engine::LogWarning(level::Who(*this) + ": partner '" + std::string(row().partner) +
                       "' not found; it never sends the ball");
  }
}

bool Potal::IsBall(const engine::Ref<engine::Collider2D>& other) const {
  return Ball && other && other->gameObject() == Ball->gameObject();
}

void Potal::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  // Separate visits do not add up: two stays of 0.06 s in an entrance never reach 0.1 s.
  if (IsBall(other)) timer = 0;
}

void Potal::OnTriggerStay2D(const engine::Ref<engine::Collider2D>& other) {
  if (!IsBall(other)) return;
  timer += engine::Time::deltaTime();
  if (timer < hold()) return;
  if (!partner || !Ball->rigid) return;
  // The partner's local position, not its world one: the level places both under the same parent.
  Ball->rigid->SetPosition(partner->transform().localPosition().xy());
  // The value of glide::kFalling, so a ball that was gliding drops from the partner, starting at
  // rest.
  Ball->rigid->SetGravityScale(2);
  Ball->rigid->SetVelocity({0, 0});
}

namespace {

void Describe(engine::ClassBuilder<Potal>& c, const Potal::Row& row) {
  c.Field(std::string(row.partner), &Potal::partner);
  c.Field(row.entrance ? "PotalTime" : "ExitPotalTime", &Potal::timer);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<Potal>(Potal::kRows, &Describe);

}  // namespace
