/*
 * Carries a missile from its spawn point to the boss. MissailePosition makes it from the template
 * and remembers it in last; when the ball strikes a pad, MissaileCtrl finds the missile by tag and
 * calls StartMissaile on the MissaileAttack of its own set. The missile then flies until it
 * touches the boss or passes the right edge. A new one is made only when last is gone and loaded
 * is true, and the countdown that sets loaded runs only while it is false.
 */
#include "game/boss/missaile.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/scene/registry.h"

// Tags repeat between sets (2_1, 3_1, 4_1 and 5_1 all use "Missaile1"), so a tag alone does not
// identify a set.
const std::array<MissaileSet, 11> kMissaileSets = {{
    {"1_1", "Missaile", "MissaileTemp1_1", "InsertCoin", true, true},
    {"2_1", "Missaile1", "MissaileTemp1", "InsertCoin1", false, true},
    {"2_2", "Missaile2", "MissaileTemp2", "InsertCoin2", false, true},
    {"2_3", "Missaile3", "MissaileTemp3", "InsertCoin3", false, true},
    {"3_1", "Missaile1", "MissaileTemp2", "InsertCoin1", false, true},
    {"3_2", "Missaile2", "MissaileTemp2", "InsertCoin2", false, true},
    {"3_3", "Missaile3", "MissaileTemp3", "InsertCoin3", false, true},
    {"4_1", "Missaile1", "MissaileTemp", "InsertCoin1", false, false},
    {"4_2", "Missaile2", "MissaileTemp", "InsertCoin2", false, false},
    {"5_1", "Missaile1", "MissaileTemp", "InsertCoin1", false, false},
    {"5_2", "Missaile2", "MissaileTemp", "InsertCoin2", false, false},
}};

// --- the missile ---

void MissaileAttack::Awake() {
  rb = gameObject()->GetComponent<engine::Rigidbody2D>();
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  level::ShowLook(*this, sprite, sprites, 0, lookProblem_);
}

void MissaileAttack::Update() {
  // A miss does not change loaded, so if the countdown has already finished, the replacement comes
  // without another 3 s wait.
  if (transform().position().x > kPlayAreaRight) engine::Destroy(gameObject());
}

void MissaileAttack::StartMissaile() {
  if (!rb) {
    noBody_(*this, "no Rigidbody2D; the missile cannot be launched");
    return;
  }
  // Clearing the velocity first makes the launch speed depend on the impulse alone: at mass 2 it
  // is 2.5 however often the pad is struck, where impulses would otherwise add up.
  rb->SetVelocity({0, 0});
  rb->AddImpulse({kImpulse, 0});
}

void MissaileAttack::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!other || !other->gameObject()->CompareTag("Boss")) return;
  if (rb) rb->SetVelocity({0, 0});
  level::ShowLook(*this, sprite, sprites, 1, lookProblem_);
}

// --- the launch pad ---

void MissaileCtrl::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  // While the missile is being reloaded no object carries the tag, and the strike is not remembered.
  auto missile = engine::Runtime::Current().FindWithTag(set().tag);
  if (!missile) return;
  for (const auto& attack : missile->GetComponents<MissaileAttack>()) {
    // Sets are compared by the address of their row, so both behaviours must point into
    // kMissaileSets; a copied row with equal contents would not match.
    if (&attack->set() == set_) {
      attack->StartMissaile();
      return;
    }
  }
}

// --- the spawn point ---

void MissailePosition::Start() {
  Ball = level::FindBall(*this);
  if (!Ball) return;  // no ball: idle for the whole level, with no first missile
  // In the other sets loaded stays false here and the 3 s countdown runs while the first missile
  // is already waiting. If that missile is gone after 1 s, the next comes when the remaining 2 s
  // have passed.
  if (set().loadedAtStart) loaded = true;
  Make(set().firstAtOwnZ ? transform().position().z : 0);
}

void MissailePosition::Update() {
  if (Ball.IsNull()) return;
  // The pause sets the ball's Stop, which holds the countdown at its current value until play
  // resumes.
  if (Ball && !Ball->Stop && !loaded) {
    ICtime -= engine::Time::deltaTime();
    if (ICtime <= zero) {
      // The countdown is refilled as it ends, ready for the next unloading. Any overshoot is
      // dropped: 0.01 s left and a 0.02 s step still give a full 3 s next time.
      ICtime = kReloadSeconds;
      loaded = true;
    }
  }
  // Reloading does not look at the ball.
  if (last.IsGone() && loaded) Make(transform().position().z);
}

void MissailePosition::Make(float z) {
  if (Missaile.empty()) {
    engine::LogWarning(level::Who(*this) + ": no Missaile template set; no missile made");
    return;
  }
  engine::Vec3 at = transform().position();
  last = engine::Instantiate(Missaile, engine::Vec3{at.x, at.y, z});
}

namespace {

void DescribeAttack(engine::ClassBuilder<MissaileAttack>& c, const MissaileSet&) {
  c.DumpOnlyField("rb", &MissaileAttack::rb);
  c.DumpOnlyField("sprite", &MissaileAttack::sprite);
  c.Field("sprites", &MissaileAttack::sprites);
  c.Method("StartMissaile", &MissaileAttack::StartMissaile);
}

void DescribeCtrl(engine::ClassBuilder<MissaileCtrl>&, const MissaileSet&) {}

void DescribePosition(engine::ClassBuilder<MissailePosition>& c, const MissaileSet& set) {
  c.Field("Missaile", &MissailePosition::Missaile);
  c.DumpOnlyField(std::string(set.lastField), &MissailePosition::last);
  c.DumpOnlyField(std::string(set.loadedField), &MissailePosition::loaded);
  c.DumpOnlyField("Ball", &MissailePosition::Ball);
  c.DumpOnlyField("ICtime", &MissailePosition::ICtime);
  c.Field("zero", &MissailePosition::zero);
}

// The three families share one table and differ in the prefix of their names: row "2_1" gives
// MissaileAttack2_1, MissaileCtrl2_1 and MissailePosition2_1.
[[maybe_unused]] const bool kAttacks = engine::RegisterFamily<MissaileAttack>(
    kMissaileSets, [](const MissaileSet& s) { return s.attackName(); }, &DescribeAttack);
[[maybe_unused]] const bool kCtrls = engine::RegisterFamily<MissaileCtrl>(
    kMissaileSets, [](const MissaileSet& s) { return s.ctrlName(); }, &DescribeCtrl);
[[maybe_unused]] const bool kPositions = engine::RegisterFamily<MissailePosition>(
    kMissaileSets, [](const MissaileSet& s) { return s.positionName(); }, &DescribePosition);

}  // namespace
