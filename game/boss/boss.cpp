/*
 * Runs a boss's battle from the tables of its kind. Start resolves the scene references and starts
 * the blinking, Update steps each countdown, and a trigger with a counted layer goes to Hit, which
 * lowers Bosshp and lets BosshpCtrl settle the defeat, the rewards and the save. The accessors by
 * index let loops over the kind's tables reach members that have separate names. Most missing
 * scene objects are logged and cost only their own step.
 */
#include "game/boss/boss.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/random.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "game/boss/battle.h"
#include "game/boss/boss_pause.h"
#include "game/boss/managing.h"
#include "game/boss/missaile.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/level_numbering.h"
#include "game/core/sound_manager.h"
#include "game/play/clear_particle.h"

// Only the row's address is kept, so the row must outlive the boss. Each countdown starts at its
// full period, so no attack look comes in the first frame.
Boss::Boss(const Row& row) : row_(&row) {
  for (int i = 0; i < int(kind().countdowns.size()); ++i) SecondsLeft(i) = kind().countdowns[i].period;
}

// Any index but 0 and 1 gives the third countdown, so callers stay below countdowns.size(). The
// result refers to the member itself, which is how CountdownStep changes it.
float& Boss::SecondsLeft(int countdown) { return countdown == 0 ? time : countdown == 1 ? ttime : tttime; }

float Boss::Threshold(int countdown) const { return countdown == 0 ? delta : countdown == 1 ? delta1 : delta2; }

engine::Ref<engine::GameObject>& Boss::CountdownText(int countdown) {
  return countdown == 0 ? countdownText1 : countdown == 1 ? countdownText2 : countdownText3;
}

// Any index but 0 gives the second point, so a kind can list at most two counted sets.
engine::Ref<MissailePosition>& Boss::CountedPoint(int index) { return index == 0 ? countedPoint1 : countedPoint2; }

// --- start ---

void Boss::Start() {
  BossPause = battle::Pause(*this);
  // Both branches fill the same members; only the order of the lookups and their warnings differs.
  if (kind().spawnPointsFirst) {
    FindSpawnPoints();
    FindCountdownTexts();
  } else {
    FindCountdownTexts();
    FindSpawnPoints();
  }
  Ball = level::FindBall(*this);
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  InvokeRepeating("Startco", 0, 1);
}

void Boss::FindSpawnPoints() {
  for (int i = 0; i < int(kind().counted.size()); ++i) {
    const std::string name(kind().counted[i].spawnPoint);
    auto& point = CountedPoint(i);
    // Cleared first, so a failed search leaves the point empty and Hit can tell that there is
    // nothing to reload.
    point = nullptr;
    if (auto object = engine::Runtime::Current().Find(name)) {
      for (const auto& p : object->GetComponents<MissailePosition>()) {
        // One object may hold several of these components, so the name in the set picks the right
        // one; if two match, the last wins.
        if (p->set().positionName() == name) point = p;
      }
    }
    if (!point) {
      engine::LogWarning(level::Who(*this) + ": no " + name + " on an object \"" + name +
                         "\"; its hits do not reload it");
    }
  }
}

void Boss::FindCountdownTexts() {
  for (int i = 0; i < int(kind().countdowns.size()); ++i) {
    const std::string name(kind().countdowns[i].textObject);
    CountdownText(i) = engine::Runtime::Current().Find(name);
    if (!CountdownText(i)) engine::LogWarning(level::Who(*this) + ": no text object \"" + name + "\"; its countdown shows nothing");
  }
}

// --- blinking ---

void Boss::Startco() { StartCoroutine(SkinTime()); }

// The routine lasts half a second and is started once a second, so one blink is over before the
// next begins. A hit or attack look stays only until the next ShowLook here.
engine::Routine Boss::SkinTime() {
  ShowLook(0);
  co_await engine::Seconds(0.5f);
  ShowLook(1);
}

// --- countdowns ---

void Boss::Update() {
  for (int i = 0; i < int(kind().countdowns.size()); ++i) CountdownStep(i);
}

void Boss::CountdownStep(int countdown) {
  // While the ball is stopped the time left is kept, not reset. BosshpCtrl sets Stop, which also
  // ends the countdowns after a defeat.
  if (!Ball || Ball->Stop) return;
  const Countdown& c = kind().countdowns[countdown];
  float& t = SecondsLeft(countdown);
  t -= engine::Time::deltaTime();
  engine::Ref<engine::Text> label;
  if (auto object = CountdownText(countdown)) label = object->GetComponent<engine::Text>();
  if (label) {
    // Written before the restart test, so the end of a cycle is seen: with a period of 5, 0.01
    // left and a frame of 0.02, t becomes -0.01, the label shows 0, and t then goes back to 5.
    label->text = battle::CountdownLabel(c.label, t);
  } else {
    noText_(*this, "countdown text \"" + std::string(c.textObject) + "\" has no Text; its label is not written");
  }
  // Strictly below the threshold (0): at exactly 0 it shows 0 and runs on; the overshoot is dropped.
  if (Threshold(countdown) > t) {
    ShowLook(3);
    t = c.period;
  }
}

// --- hits ---

void Boss::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!other) return;
  auto missile = other->gameObject();
  for (int i = 0; i < int(kind().counted.size()); ++i) {
    // The loop goes on after a match, so a layer listed twice in a kind would make one missile
    // count as two hits.
    if (missile->layer() == kind().counted[i].layer) Hit(i, missile);
  }
}

// The hit counts while the level is paused and after the ball's death, as it always did.
void Boss::Hit(int counted, const engine::Ref<engine::GameObject>& missile) {
  // The removal is delayed by 0.2 seconds, so the missile outlasts the rest of this method.
  engine::Destroy(missile, 0.2f);
  if (auto& point = CountedPoint(counted)) {
    point->loaded = false;
  } else {
    noSpawnPoint_(*this, "a hit on layer " + std::to_string(kind().counted[counted].layer) +
                             " has no spawn point to reload");
  }
  // A missing director, or one of another class, does not stop the hit: Bosshp is lowered below in
  // either case.
  if (auto director = battle::Director(*this, kind().director, noDirector_)) director->DecreaseBossHp();
  if (SoundManager::instance) SoundManager::instance->Bossheat();
  Bosshp -= 1;
  BosshpCtrl();
  // Comes after the defeat step, so the last hit shows the hit look too.
  ShowLook(2);
}

// --- defeat ---

void Boss::BosshpCtrl() {
  // With Bosshp at 2, the first hit leaves 1 and returns here; the second leaves 0 and goes on to
  // the defeat.
  if (Bosshp >= 1) return;
  // Once per battle, and only while the ball lives: a later hit must not pay the bonuses again, and a
  // missile still flying after the ball's death must not win the lost battle.
  if (defeated_ || !Ball) return;
  defeated_ = true;

  auto data = DataController::Instance();
  // These are references into the controller's data, so the changes below are what SaveGameData
  // stores.
  GameData& first = data->gameData();
  GameData2& second = data->gameData2();
  first.ClearData += 1;
  if (BossPause) BossPause->EndBattle();
  // Besides the countdowns here, this flag halts BossAttack::Update and the spawners'
  // BossAttackPosition::Running.
  Ball->Stop = true;
  // A count of 4 becomes 5 above, goes back to 0 here and brings up the ad; the count is stored by
  // the save at the end.
  if (first.ClearData == 5) {
    first.ClearData = 0;
    if (AdsManager::instance) AdsManager::instance->ShowinterstitialView();
  }
  if (ClearParticle::Instance) {
    ClearParticle::Instance->parTcle();
  } else {
    noEffect_(*this, "no clear effect in the scene; the boss clear plays without it");
  }
  if (SoundManager::instance) SoundManager::instance->BossClear();
  Show(Panel1, "Panel1");
  Ball->key = false;
  if (Ball->rigid) Ball->rigid->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);

  const int stage = row().stage;
  // A field at 0 means that this stage's clear is unpaid. For stage 3 it becomes 7 and Leaf grows
  // by 7; a later win finds 7 and pays nothing. A stage without a field is skipped.
  if (int32_t* clear = BossClearField(stage, first, second); clear && *clear == 0) {
    *clear = stage + 4;
    first.Leaf += stage + 4;
  }
  auto& random = engine::Random::Current();
  // The upper bound is excluded, so the draw is 1 to 99 and 20 of 99 values win, about 20.2%. The
  // character is tested first, so without it no random number is used up.
  if (first.SelectTenChar == 1 && random.Range(1, 100) <= 20) {
    first.Leaf += 1;
    Show(HeartPlus, "HeartPlus");
    data->SaveGameData();
  }
  // The flag is looked up by the kind's name for it and may be null, so both branches test the
  // pointer before reading it.
  int32_t* eleven = first.Int(kind().elevenFlag);
  if (first.SelectElevenChar == 1 && eleven && *eleven == 0) {
    first.Leaf += 1;
    *eleven += 1;
    Show(LeafPlus, "LeafPlus");
    // The else keeps the defeat that raises the flag from 0 to 1 from also showing the "already"
    // notice; that one appears from the next defeat on.
    data->SaveGameData();
  } else if (first.SelectElevenChar == 1 && eleven && *eleven == 1) {
    Show(AlreadyLeafPlus, "AlreadyLeafPlus");
  }
  // Drawn separately from the bonus above, so one defeat can pay both; here 10 of 99 values win,
  // about 10.1%.
  if (first.SelectTwelveChar == 1 && random.Range(1, 100) <= 10) {
    first.GoldLeaf += 1;
    Show(GoldLeafPlus, "GoldLeafPlus");
    data->SaveGameData();
  }
  // Needed even though the bonuses save: without a bonus, this is the only save of the clear
  // count, the stage's field and its leaves.
  data->SaveGameData();
}

void Boss::Show(const engine::Ref<engine::GameObject>& notice, const char* what) {
  battle::SetShown(*this, notice, true, what, noNotice_);
}

// --- registration ---

namespace {

// A kind's field list may name the second counted point or the second or third text only if its
// tables have that many entries, since the indexes below are not checked.
void DescribeField(engine::ClassBuilder<Boss>& c, const Boss::Kind& kind, Boss::Field field) {
  using F = Boss::Field;
  auto textName = [&kind](size_t i) { return std::string(kind.countdowns[i].textField); };
  switch (field) {
    case F::Bosshp: c.Field("Bosshp", &Boss::Bosshp); break;
    case F::Counted1: c.DumpOnlyField(std::string(kind.counted[0].spawnPoint), &Boss::countedPoint1); break;
    case F::Counted2: c.DumpOnlyField(std::string(kind.counted[1].spawnPoint), &Boss::countedPoint2); break;
    case F::Ball: c.DumpOnlyField("Ball", &Boss::Ball); break;
    case F::Panel1: c.Field("Panel1", &Boss::Panel1); break;
    case F::HeartPlus: c.Field("HeartPlus", &Boss::HeartPlus); break;
    case F::GoldLeafPlus: c.Field("GoldLeafPlus", &Boss::GoldLeafPlus); break;
    case F::LeafPlus: c.Field("LeafPlus", &Boss::LeafPlus); break;
    case F::AlreadyLeafPlus: c.Field("AlreadyLeafPlus", &Boss::AlreadyLeafPlus); break;
    case F::Sprite: c.DumpOnlyField("sprite", &Boss::sprite); break;
    case F::Sprites: c.Field("sprites", &Boss::sprites); break;
    case F::Seconds1: c.DumpOnlyField("time", &Boss::time); break;
    case F::Seconds2: c.DumpOnlyField("ttime", &Boss::ttime); break;
    case F::Seconds3: c.DumpOnlyField("tttime", &Boss::tttime); break;
    case F::Threshold1: c.DumpOnlyField("delta", &Boss::delta); break;
    case F::Threshold2: c.DumpOnlyField("delta1", &Boss::delta1); break;
    case F::Threshold3: c.DumpOnlyField("delta2", &Boss::delta2); break;
    case F::Text1: c.DumpOnlyField(textName(0), &Boss::countdownText1); break;
    case F::Text2: c.DumpOnlyField(textName(1), &Boss::countdownText2); break;
    case F::Text3: c.DumpOnlyField(textName(2), &Boss::countdownText3); break;
    case F::BossPause: c.DumpOnlyField("BossPause", &Boss::BossPause); break;
  }
}

void Describe(engine::ClassBuilder<Boss>& c, const Boss::Row& row) {
  // The fields are registered in the order of the kind's list, so reordering that list changes the
  // declared order.
  for (Boss::Field field : row.kind->fields) DescribeField(c, *row.kind, field);
  // The same string is passed to InvokeRepeating in Start, so a rename has to change both.
  c.Method("Startco", &Boss::Startco);
  c.Method("SkinTime", &Boss::SkinTime);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<Boss>(Boss::kRows, &Describe);

}  // namespace
