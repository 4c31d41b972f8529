/*
 * Runs a gate made of two colliders that are found by object name at start and then switched
 * together between solid and trigger. The row given at construction supplies the names and the
 * start look, so one body serves five registered classes. BarUp and BarDown set the look first and
 * then pass the wanted trigger state to SetBars.
 */
#include "game/play/bar.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

// Columns follow Row. Bar3, for example, registers its fields as Bar1 and Bar2 but looks up the
// objects Bar1_3 and Bar2_3.
const std::array<Bar::Row, 5> Bar::kRows = {{
    {"Bar", "Bar1", "Bar2", "Bar1", "Bar2", true},
    {"Bar1", "Bar_1", "Bar2", "Bar1_1", "Bar2_1", false},
    {"Bar2", "Bar1", "Bar_2", "Bar1_2", "Bar2_2", false},
    {"Bar3", "Bar1", "Bar2", "Bar1_3", "Bar2_3", false},
    {"Bar4", "Bar1", "Bar2", "Bar1_4", "Bar2_4", false},
}};

namespace {
// An object without a collider gives the same empty result and warning as a missing object.
engine::Ref<engine::Collider2D> ColliderOf(const engine::Component& self, std::string_view name) {
  auto object = engine::Runtime::Current().Find(name);
  engine::Ref<engine::Collider2D> found;
  if (object) found = object->GetComponent<engine::Collider2D>();
  if (!found) engine::LogWarning(level::Who(self) + ": bar '" + std::string(name) + "' (with a collider) not found");
  return found;
}
}  // namespace

void Bar::Start() {
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (row().showsLookAtStart) level::ShowLook(*this, sprite, sprites, 0, lookProblem_);
  // A missing first bar keeps the second from being looked up, as the gate always did.
  firstBar = ColliderOf(*this, row().firstBar);
  if (!firstBar) return;
  secondBar = ColliderOf(*this, row().secondBar);
}

void Bar::BarUp() {
  level::ShowLook(*this, sprite, sprites, 0, lookProblem_);
  SetBars(false);
}

void Bar::BarDown() {
  level::ShowLook(*this, sprite, sprites, 1, lookProblem_);
  SetBars(true);
}

// In order, up to the first missing bar.
void Bar::SetBars(bool trigger) {
  if (!firstBar) return;
  firstBar->SetTrigger(trigger);
  if (!secondBar) return;
  secondBar->SetTrigger(trigger);
}

namespace {

void Describe(engine::ClassBuilder<Bar>& c, const Bar::Row& row) {
  c.Field("sprites", &Bar::sprites);
  c.Field(std::string(row.firstField), &Bar::firstBar);
  c.Field(std::string(row.secondField), &Bar::secondBar);
  c.Method("BarUp", &Bar::BarUp);
  c.Method("BarDown", &Bar::BarDown);
}

// Initialising this constant is what registers the classes; nothing reads its value.
[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<Bar>(Bar::kRows, &Describe);

}  // namespace
