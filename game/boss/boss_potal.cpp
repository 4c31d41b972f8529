/*
 * Sends the ball between two portals by timing its stay in a trigger. Entering sets the timer to
 * zero, each stay step adds its delta time, and at the row's limit the ball's body is moved to the
 * partner that Start looked up by name.
 */
#include "game/boss/boss_potal.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/registry.h"
#include "game/play/level_object.h"

const std::array<BossPotal::Row, 2> BossPotal::kRows = {{
    {"BossPotal1", "Potal1_1", "PotalTime", 0.1f, 0.1f},
    {"BossPotal1_1", "Potal1", "ExitPotalTime", 3.0f, 3.0f},
}};

void BossPotal::Start() {
  Ball = level::FindBall(*this);
  partner = engine::Runtime::Current().Find(row().partner);
  if (!partner) {
    engine::LogWarning(level::Who(*this) + ": partner '" + std::string(row().partner) +
                       "' not found; it never sends the ball");
  }
}

bool BossPotal::IsBall(const engine::Ref<engine::Collider2D>& other) const {
  return Ball && other && other->gameObject() == Ball->gameObject();
}

void BossPotal::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  // timerAtCreation equals the limit (3.0 in the exit row), so without this reset the first stay
  // step would send the ball on at once.
  if (IsBall(other)) timer = 0;
}

void BossPotal::OnTriggerStay2D(const engine::Ref<engine::Collider2D>& other) {
  if (!IsBall(other)) return;
  timer += engine::Time::deltaTime();
  // The ball leaves BossPotal1 after 0.1 s but has 3 s in BossPotal1_1 before it is sent back.
  if (timer < row().limit) return;
  if (!partner || !Ball->rigid) return;
  Ball->rigid->SetPosition(partner->transform().localPosition().xy());
}

namespace {

void Describe(engine::ClassBuilder<BossPotal>& c, const BossPotal::Row& row) {
  c.DumpOnlyField(std::string(row.partner), &BossPotal::partner);
  c.DumpOnlyField(std::string(row.timerField), &BossPotal::timer);
  c.DumpOnlyField("Ball", &BossPotal::Ball);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<BossPotal>(BossPotal::kRows, &Describe);

}  // namespace
