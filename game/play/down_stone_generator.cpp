/*
 * Adds up frame time and places a stone at the drop mark when the sum passes span. The timer
 * stands still while the ball is halted, missing or gone.
 */
#include "game/play/down_stone_generator.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/registry.h"

void DownStoneGenerator::Start() { Ball = level::FindBall(*this); }

void DownStoneGenerator::Update() {
  if (Ball.IsNull() || Ball->Stop) return;
  if (Ball.IsGone()) return;
  delta += engine::Time::deltaTime();
  if (delta <= span) return;
  // The reset comes before the mark check, so a missing mark is tried again only after another
  // full span.
  delta = 0;
  if (!DropPosition) {
    missingMark_(*this, "no DropPosition mark; no stone dropped");
    return;
  }
  auto at = DropPosition->transform().position();
  level::Place(*this, stone, {at.x, at.y});
}

void DownStoneGenerator::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (other && other->gameObject()->CompareTag("EndLine")) engine::Destroy(other->gameObject());
}

PWH_REGISTER(DownStoneGenerator) {
  c.Field("stone", &DownStoneGenerator::stone);
  c.Field("span", &DownStoneGenerator::span);
  c.Field("delta", &DownStoneGenerator::delta);
  c.Field("DropPosition", &DownStoneGenerator::DropPosition);
}
