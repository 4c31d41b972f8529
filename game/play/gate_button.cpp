#include "game/play/gate_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/registry.h"

const std::array<Button::Row, 5> Button::kRows = {{
    {"Button", "Bar", "Bar"},
    {"Button1", "BarButton1", "Bar1"},
    {"Button2", "BarButton2", "Bar2"},
    {"Button3", "BarButton3", "Bar3"},
    {"Button4", "BarButton4", "Bar4"},
}};

void Button::Start() {
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  level::ShowLook(*this, sprite, sprites, 0, lookProblem_);
  Collider = gameObject()->GetComponent<engine::Collider2D>();
  if (!Collider) engine::LogWarning(level::Who(*this) + ": no collider of its own; it cannot be pressed");
  if (auto gate = engine::Runtime::Current().Find(row().gateObject)) {
    for (const auto& candidate : gate->GetComponents<Bar>()) {
      if (candidate->className() == row().gateClass) {
        bar = candidate;
        break;
      }
    }
  }
  if (!bar) {
    engine::LogWarning(level::Who(*this) + ": gate " + std::string(row().gateClass) + " on '" +
                       std::string(row().gateObject) + "' not found; only the button changes");
  }
}

// The ball that switches the button still overlaps it, so the next physics step begins its contact
// again as the other kind. That is the same landing, not the ball's next entry: it must not switch the
// button back, or every landing would open the gate and close it a step later.
bool Button::CarriedOver() const {
  return switched_ && engine::Physics2D::stepCount() <= switchedAt_ + 1;
}

void Button::Switched() {
  switched_ = true;
  switchedAt_ = engine::Physics2D::stepCount();
}

void Button::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player") || CarriedOver()) return;
  Switched();
  level::ShowLook(*this, sprite, sprites, 1, lookProblem_);
  if (Collider) Collider->SetTrigger(true);
  if (bar) bar->BarDown();
}

void Button::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!other || !other->gameObject()->CompareTag("Player") || CarriedOver()) return;
  Switched();
  level::ShowLook(*this, sprite, sprites, 0, lookProblem_);
  if (Collider) Collider->SetTrigger(false);
  if (bar) bar->BarUp();
}

namespace {

void Describe(engine::ClassBuilder<Button>& c, const Button::Row&) { c.Field("sprites", &Button::sprites); }

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<Button>(Button::kRows, &Describe);

}  // namespace
