/*
 * Times and places the bosses' shots. Update adds up frame time and, once it passes span, plays
 * the row's sound and calls Volley, which picks positions by the row's kind; every shot ends in
 * Shoot, directly or through ShootAt. A missing mark or template drops only the shots concerned:
 * the sound has already played and the timer has restarted.
 */
#include "game/boss/boss_attack_position.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/random.h"
#include "engine/scene/registry.h"

using Kind = BossAttackPosition::Kind;

// The sound is a pointer to a member function, called on the shared SoundManager, so several rows
// can name the same one.
const std::array<BossAttackPosition::Row, 11> BossAttackPosition::kRows = {{
    {"BossAttackPosition1_1", Kind::Fixed, &SoundManager::Boss1AttacK, false},
    {"BossAttackPosition2_1", Kind::Aimed, &SoundManager::Boss2AttacK, false},
    {"BossAttackPosition2_2", Kind::ThreeRows, &SoundManager::Boss2AttacK1, false},
    {"BossAttackPosition3_1", Kind::Aimed, &SoundManager::Boss3AttacK, true},
    {"BossAttackPosition3_2", Kind::RandomHeight, &SoundManager::Boss3AttacK, false},
    {"BossAttackPosition4_1", Kind::Aimed, &SoundManager::Boss4AttacK, false},
    {"BossAttackPosition4_2", Kind::FourRows, &SoundManager::Boss4AttacK, false},
    {"BossAttackPosition5_1", Kind::Aimed, &SoundManager::Boss5AttacK, false},
    {"BossAttackPosition5_2", Kind::RandomHeight, &SoundManager::Boss5AttacK, false},
    {"BossAttackPosition5_2_1", Kind::RandomHeight, &SoundManager::Boss5AttacK, false},
    {"BossAttackPositionPick", Kind::FixedFlat, &SoundManager::Boss5AttacK, false},
}};

BossAttackPosition::BossAttackPosition(const Row& row) : row_(&row) {
  // The draws are whole numbers, so 3.3 and 6.6 split 1 to 10 into 1-3, 4-6 and 7-10, while 2, 4
  // and 6 split 1 to 7 into 1-2, 3-4, 5-6 and 7.
  if (row.kind == Kind::ThreeRows) {
    ratio = 3.3f;
    ratio2 = 6.6f;
  } else if (row.kind == Kind::FourRows) {
    ratio = 2;
    ratio2 = 4;
    ratio3 = 6;
  }
}

void BossAttackPosition::Start() {
  Ball = level::FindBall(*this);
  // A Player that is already set is kept; the ball's object is looked up only when there is none.
  if (row().kind == Kind::Aimed && Player.IsNull()) Player = level::BallObject();
}

bool BossAttackPosition::Running() const {
  // Ball must be tested before Stop is read through it.
  if (Ball.IsNull() || Ball->Stop) return false;
  return row().testsPlayerObject ? bool(Player) : bool(Ball);
}

void BossAttackPosition::Update() {
  if (!Running()) return;
  delta += engine::Time::deltaTime();
  // The overshoot is dropped and a frame makes at most one volley: with span 1 and frames of 0.4,
  // delta reaches 1.2, the volley comes and the count restarts at 0, not 0.2.
  if (delta > span) {
    delta = 0;
    // The instance is tested first because the call goes through its raw pointer; without a sound
    // manager the volley is still made.
    if (SoundManager::instance) (SoundManager::instance.get()->*row().sound)();
    Volley();
  }
  // The spawner takes the ball's height after the volley: a shot leaves from where the ball was a frame ago.
  if (row().kind == Kind::Aimed && Player) {
    engine::Vec3 p = transform().position();
    transform().SetPosition({p.x, Player->transform().position().y, p.z});
  }
}

void BossAttackPosition::Volley() {
  engine::Vec3 here = transform().position();
  auto& random = engine::Random::Current();
  switch (row().kind) {
    case Kind::Fixed:
    case Kind::Aimed:
      Shoot(here);
      break;
    case Kind::FixedFlat:
      Shoot({here.x, here.y, 0});
      break;
    case Kind::RandomHeight:
      Shoot({0, float(random.Range(-4, 3)), 0});
      break;
    case Kind::ThreeRows: {
      float r = float(random.Range(1, 11));
      // A draw of 1-3 takes rows 1 and 2, 7-10 rows 1 and 3, and 4-6 rows 2 and 3. The tests
      // exclude each other only while ratio is below ratio2: with 7 and 5, a draw of 6 would pass
      // the first two and fire twice.
      if (r <= ratio) ShootRows(Attack1, "Attack1", Attack2, "Attack2");
      if (r >= ratio2) ShootRows(Attack1, "Attack1", Attack3, "Attack3");
      if (r > ratio && r < ratio2) ShootRows(Attack2, "Attack2", Attack3, "Attack3");
      break;
    }
    case Kind::FourRows: {
      float r = float(random.Range(1, 8));
      // The marks are not in number order: 1-2 gives Attack1, 3-4 Attack4, 5-6 Attack2 and 7
      // Attack3, so Attack3 comes up once in seven draws and the others twice.
      if (r <= ratio) ShootAt(Attack1, "Attack1", 0);
      if (r > ratio3) ShootAt(Attack3, "Attack3", 0);
      if (r > ratio && r <= ratio2) ShootAt(Attack4, "Attack4", 0);
      if (r > ratio2 && r <= ratio3) ShootAt(Attack2, "Attack2", 0);
      break;
    }
  }
}

void BossAttackPosition::ShootRows(const engine::Ref<engine::GameObject>& first, const char* firstName,
                                   const engine::Ref<engine::GameObject>& second, const char* secondName) {
  // The pairs hold pointers to the caller's references, so no Ref is copied; the marks are members
  // and outlast the loop.
  for (auto [mark, name] : {std::pair{&first, firstName}, std::pair{&second, secondName}}) {
    ShootAt(*mark, name, 0);
    // A mark at x 5 gets shots at 5 and 7. If one mark is missing, the other row still fires.
    ShootAt(*mark, name, 2);
  }
}

void BossAttackPosition::ShootAt(const engine::Ref<engine::GameObject>& mark, const char* markName, float dx) {
  if (!mark) {
    noMark_(*this, std::string("no row mark ") + markName + "; its shots are not made");
    return;
  }
  engine::Vec3 at = mark->transform().position();
  Shoot({at.x + dx, at.y, 0});
}

void BossAttackPosition::Shoot(engine::Vec3 at) {
  if (Attack.empty()) {
    noTemplate_(*this, "no shot template (Attack) set; no shot made");
    return;
  }
  // The shot keeps the template's orientation and settings; only its position is set.
  engine::Instantiate(Attack, at);
}

// The time already counted in delta is kept, so a shorter span can act at once: with delta at 1.5,
// going from 3 to 1 makes the next running Update fire. ratio3 stays as it was.
void BossAttackPosition::SetParameter(float newSpan, float newRatio, float newRatio2) {
  span = newSpan;
  ratio = newRatio;
  ratio2 = newRatio2;
}

void BossAttackPosition::SetParameter(float newSpan, float newRatio, float newRatio2, float newRatio3) {
  SetParameter(newSpan, newRatio, newRatio2);
  ratio3 = newRatio3;
}

namespace {

void Describe(engine::ClassBuilder<BossAttackPosition>& c, const BossAttackPosition::Row& row) {
  using P = BossAttackPosition;
  // Only the two row kinds register marks and thresholds; for the others these members exist but
  // are not declared.
  const bool threeRows = row.kind == Kind::ThreeRows, fourRows = row.kind == Kind::FourRows;
  if (row.kind == Kind::Aimed) c.Field("Player", &P::Player);
  if (threeRows || fourRows) {
    c.Field("Attack1", &P::Attack1);
    c.Field("Attack2", &P::Attack2);
    c.Field("Attack3", &P::Attack3);
    if (fourRows) c.Field("Attack4", &P::Attack4);
  }
  c.Field("Attack", &P::Attack);
  c.Field("span", &P::span);
  c.DumpOnlyField("delta", &P::delta);
  if (threeRows || fourRows) {
    c.DumpOnlyField("ratio", &P::ratio);
    c.DumpOnlyField("ratio2", &P::ratio2);
    if (fourRows) c.DumpOnlyField("ratio3", &P::ratio3);
  }
  c.DumpOnlyField("Ball", &P::Ball);
}

[[maybe_unused]] const bool kRegistered =
    engine::RegisterFamily<BossAttackPosition>(BossAttackPosition::kRows, &Describe);

}  // namespace
