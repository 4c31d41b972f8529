/*
 * Counts time after the ball enters the zone and then places one new block at its own position.
 * The enabled state works as the switch: the trigger turns it on, LateUpdate adds up frame time
 * while it is on, and placing the block turns it off until the next entry.
 */
#include "game/play/broken_block_rezen.h"

#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/registry.h"
#include "game/play/level_object.h"

const std::array<BrokenBlockRezen::Row, 3> BrokenBlockRezen::kRows = {{
    {"BrokenBlockRezen", "BorkenBlock1"},
    {"BrokenBlockRezen2", "BorkenBlock2"},
    {"BrokenBlockRezen3", "BorkenBlock3"},
}};

// Off until the ball comes by; contact calls still reach it.
void BrokenBlockRezen::Start() { SetEnabled(false); }

void BrokenBlockRezen::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  // Another entry during a count neither restarts nor shortens it, because delta is left alone
  // here.
  SetEnabled(true);
  counting = true;
}

void BrokenBlockRezen::LateUpdate() {
  if (!counting) return;
  delta += engine::Time::deltaTime();
  // With span 2, a delta of exactly 2 still waits for one more frame.
  if (delta <= span) return;
  delta = 0;
  auto here = transform().position();
  BrokenBlockUpdate = level::Place(*this, BrokenBlock, {here.x, here.y});
  SetEnabled(false);
  counting = false;
}

namespace {

void Describe(engine::ClassBuilder<BrokenBlockRezen>& c, const BrokenBlockRezen::Row& row) {
  c.Field("BrokenBlock", &BrokenBlockRezen::BrokenBlock);
  c.Field("span", &BrokenBlockRezen::span);
  c.Field("delta", &BrokenBlockRezen::delta);
  c.Field(std::string(row.countingField), &BrokenBlockRezen::counting);
  c.Field("BrokenBlockUpdate", &BrokenBlockRezen::BrokenBlockUpdate);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<BrokenBlockRezen>(BrokenBlockRezen::kRows, &Describe);

}  // namespace
