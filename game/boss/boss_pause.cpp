/*
 * Toggles the boss battle between halted and running while the back key is down, through BossStop
 * and BossContinue. The two mirror each other: the ball's flags, the music volume, the body's
 * constraints and the panel object that one sets are set back by the other, so a change to one
 * needs its counterpart. References are tested before use, so a missing one skips only its own
 * step.
 */
#include "game/boss/boss_pause.h"

#include "engine/input/input.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/platform/device.h"
#include "engine/scene/registry.h"
#include "game/boss/battle.h"
#include "game/core/sound_manager.h"
#include "game/play/level_object.h"

void BossPause::Start() { Ball = level::FindBall(*this); }

void BossPause::Update() {
  if (!engine::Device::Current().IsAndroid()) return;
  // GetKey can still be true in the next frame, so delay is tested too; without it one press would
  // open and close the pause in turn.
  if (!engine::Input::GetKey(engine::KeyCode::Escape) || !delay) return;
  if (SoundManager::instance) SoundManager::instance->BackButtonSound();
  if (!panel) {
    BossStop();
    panel = true;
  } else {
    BossContinue();
    panel = false;
  }
  StartCoroutine(KeyTime());
}

void BossPause::BossStop() {
  if (battleOver_) return;
  // A ball that is gone is left alone; the rest of the pause still comes up.
  if (Ball) Ball->Stop = true;
  if (SoundManager::instance) SoundManager::instance->ButtonSound();
  // Muted, not stopped, because Managing::Update starts the boss music again when its source is
  // not playing.
  if (auto music = SoundManager::Music()) music->SetVolume(0);
  if (Ball && Ball->rigid) Ball->rigid->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
  if (Ball) Ball->key = false;
  if (Panel) Panel->SetActive(true);
}

void BossPause::BossContinue() {
  if (battleOver_) return;
  if (Ball) Ball->Stop = false;
  if (SoundManager::instance) SoundManager::instance->ButtonSound();
  if (auto music = SoundManager::Music()) music->SetVolume(SoundManager::kMusicVolume);
  if (Ball && Ball->rigid) {
    Ball->rigid->SetConstraints(engine::RigidbodyConstraints2D::None);
    // This leaves the rotation frozen and the position free, so the ball can move again without
    // spinning.
    Ball->rigid->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  }
  if (Ball) Ball->key = true;
  if (Panel) Panel->SetActive(false);
}

engine::Routine BossPause::KeyTime() {
  delay = false;
  co_await engine::Seconds(0.1f);
  // A lock that ends after the battle did must not open the back key again.
  if (!battleOver_) delay = true;
}

void BossPause::EndBattle() {
  battleOver_ = true;
  delay = false;
}

PWH_REGISTER(BossPause) {
  c.Field("Panel", &BossPause::Panel);
  c.DumpOnlyField("Ball", &BossPause::Ball);
  c.DumpOnlyField("panel", &BossPause::panel);
  c.DumpOnlyField("delay", &BossPause::delay);
  c.Method("BossStop", &BossPause::BossStop);
  c.Method("BossContinue", &BossPause::BossContinue);
  c.Method("KeyTime", &BossPause::KeyTime);
}
