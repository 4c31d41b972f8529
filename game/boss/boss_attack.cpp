/*
 * Moves a boss's shot and settles its touch with the ball. Start finds the ball and the hit
 * marker, Update moves the shot while the ball is not stopped, and the trigger handler removes it
 * and takes the hit point. The handler does not test Stop, so a touch counts even while the shots
 * stand still.
 */
#include "game/boss/boss_attack.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/registry.h"
#include "game/boss/battle.h"
#include "game/boss/managing.h"

const std::array<BossAttack::Row, 5> BossAttack::kRows = {{
    {"BossAttack1", "Managing1", false},
    {"BossAttack2", "Managing2", false},
    {"BossAttack3", "Managing3", true},
    {"BossAttack4", "Managing4", true},
    {"BossAttack5", "Managing5", true},
}};

void BossAttack::Start() {
  playerHp = level::FindBall(*this);
  if (auto heat = engine::Runtime::Current().Find("Heat")) HeatManager = heat->GetComponent<::HeatManager>();
  if (!HeatManager) noMarker_(*this, "no HeatManager on an object \"Heat\"; a hit flashes nothing");
}

void BossAttack::Update() {
  if (!playerHp || playerHp->Stop) return;
  // One step per frame as the game always moved its shots: the frame time is not used.
  auto& t = transform();
  // The angle is in degrees and the math functions take radians. At 180 degrees with Speed 0.1 the
  // cosine is -1, so x falls by 0.1 a frame and y stays practically the same.
  float radians = t.eulerZ() * engine::kDegToRad;
  engine::Vec3 p = t.position();
  t.SetPosition({p.x + Speed * std::cos(radians), p.y + Speed * std::sin(radians), p.z});
  // Tested after the move: a step from -14.95 to -15.05 removes the shot in that same frame.
  if (t.position().x < kLeftBound) engine::Destroy(gameObject());
}

void BossAttack::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  if (HeatManager) HeatManager->HeatHeat();
  engine::Destroy(gameObject());  // carried out after this call, so the steps below still run
  if (!playerHp.IsNull()) playerHp->Hp -= 1;
  if (auto director = battle::Director(*this, row().director, noDirector_)) director->HpDecrese();
}

namespace {

void Describe(engine::ClassBuilder<BossAttack>& c, const BossAttack::Row& row) {
  // The two tests are opposites, so Speed is registered exactly once, either before or after the
  // references.
  if (row.speedFirst) c.Field("Speed", &BossAttack::Speed);
  c.DumpOnlyField("playerHp", &BossAttack::playerHp);
  c.DumpOnlyField("HeatManager", &BossAttack::HeatManager);
  if (!row.speedFirst) c.Field("Speed", &BossAttack::Speed);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<BossAttack>(BossAttack::kRows, &Describe);

}  // namespace
