/*
 * Turns hits into what the player sees: HpDecrese reads the ball's already lowered Hp and hides
 * the matching heart, and DecreaseBossHp lowers the fill of the boss gauge. Both rely on the
 * references Start looks up and report a missing one instead of failing. Separately, Update keeps
 * the boss music running.
 */
#include "game/boss/managing.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "game/boss/battle.h"
#include "game/boss/boss_pause.h"
#include "game/core/sound_manager.h"

// From a full gauge of 1, a step of 0.125 reaches zero in 8 hits, 0.111 leaves 0.001 after 9,
// 0.091 passes zero on the 11th and 0.0833 leaves about 0.0004 after 12.
const std::array<Managing::Row, 5> Managing::kRows = {{
    {"Managing1", 0.125f},
    {"Managing2", 0.111f},
    {"Managing3", 0.091f},
    {"Managing4", 0.091f},
    {"Managing5", 0.0833f},
}};

void Managing::Start() {
  BossPause = battle::Pause(*this);
  BosshpGage = engine::Runtime::Current().Find("BossHP");
  if (!BosshpGage) engine::LogWarning(level::Who(*this) + ": no object \"BossHP\"; the boss gauge does not move");
  playerHp = level::FindBall(*this);
  player = level::BallObject();
}

void Managing::Update() {
  auto music = SoundManager::Music();
  if (music && !music->isPlaying()) SoundManager::instance->PlayBoss();
}

void Managing::HpDecrese() {
  if (playerHp.IsNull()) {
    noBall_(*this, "no ball: a hit changes no heart");
    return;
  }
  auto sound = SoundManager::instance;
  // Each call hides one heart, chosen by the new value, so Hp has to fall by one per call: a drop
  // from 3 straight to 1 would hide Hp2 and leave Hp3 showing.
  switch (playerHp->Hp) {
    case 2:
      if (sound) sound->Playerheat();
      battle::SetShown(*this, Hp3, false, "Hp3", noHeart_);
      break;
    case 1:
      if (sound) sound->Playerheat();
      battle::SetShown(*this, Hp2, false, "Hp2", noHeart_);
      break;
    case 0:
      if (BossPause) {
        // Once the battle is ended BossContinue returns early, so it cannot turn the music volume,
        // set to 0 below, up again.
        BossPause->EndBattle();
      } else {
        noPause_(*this, "no BossPause: the back key is not locked at the ball's death");
      }
      if (sound) sound->Playerheat();
      battle::SetShown(*this, Hp1, false, "Hp1", noHeart_);
      engine::Destroy(player);
      playerHp->Bomb = true;
      if (auto music = SoundManager::Music()) music->SetVolume(0);
      break;
    default:
      break;
  }
}

void Managing::DecreaseBossHp() {
  engine::Ref<engine::Image> gauge;
  if (BosshpGage) gauge = BosshpGage->GetComponent<engine::Image>();
  if (!gauge) {
    noGauge_(*this, "no boss gauge (an Image on \"BossHP\"); it does not move");
    return;
  }
  gauge->SetFillAmount(gauge->fillAmount() - row().gaugeStep);
}

namespace {

void Describe(engine::ClassBuilder<Managing>& c, const Managing::Row&) {
  c.DumpOnlyField("BosshpGage", &Managing::BosshpGage);
  c.DumpOnlyField("playerHp", &Managing::playerHp);
  c.DumpOnlyField("player", &Managing::player);
  c.Field("Hp1", &Managing::Hp1);
  c.Field("Hp2", &Managing::Hp2);
  c.Field("Hp3", &Managing::Hp3);
  c.DumpOnlyField("BossPause", &Managing::BossPause);
  c.Method("HpDecrese", &Managing::HpDecrese);
  c.Method("DecreaseBossHp", &Managing::DecreaseBossHp);
}

[[maybe_unused]] const bool kRegistered = engine::RegisterFamily<Managing>(Managing::kRows, &Describe);

}  // namespace
