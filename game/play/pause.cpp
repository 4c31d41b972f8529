/*
 * Switches ball, music and panel together between paused and running, with a separate short lock
 * for the back key. Awake settles which copy is the shared instance, then Start looks up the ball
 * that Stop and Continue need. LeafData calls keytime after each toggle, and KeyTime holds delay
 * false for 0.1 s.
 */
#include "game/play/pause.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "game/core/sound_manager.h"

engine::Ref<Pause> Pause::instance;

void Pause::Awake() {
  if (!instance) {
    instance = engine::RefTo(*this);
  } else if (instance.get() != this) {
    engine::Destroy(gameObject());
  }
}

void Pause::Start() {
  if (auto player = engine::Runtime::Current().FindWithTag("Player")) Ball = player->GetComponent<BallCtrl5>();
}

void Pause::Stop() {
  if (!Ball) return;
  Ball->Stop = true;
  if (SoundManager::instance) SoundManager::instance->ButtonSound();
  // Muted, not stopped, so LeafData's check still finds the track playing and does not restart it.
  if (auto music = SoundManager::Music()) music->SetVolume(0);
  if (Ball->rigid) Ball->rigid->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
  Ball->key = false;
  if (Panel) Panel->SetActive(true);
}

void Pause::Continue() {
  if (!Ball) return;
  Ball->Stop = false;
  if (SoundManager::instance) SoundManager::instance->ButtonSound();
  if (auto music = SoundManager::Music()) music->SetVolume(SoundManager::kMusicVolume);
  if (Ball->rigid) {
    // The first call lifts the full freeze; the second leaves the ball free to move but not to
    // rotate.
    Ball->rigid->SetConstraints(engine::RigidbodyConstraints2D::None);
    Ball->rigid->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  }
  Ball->key = true;
  if (Panel) Panel->SetActive(false);
}

void Pause::keytime() { StartCoroutine(KeyTime()); }

engine::Routine Pause::KeyTime() {
  delay = false;
  co_await engine::Seconds(0.1);
  delay = true;
}

PWH_REGISTER(Pause) {
  c.Field("Panel", &Pause::Panel);
  c.Field("delay", &Pause::delay);
  c.Method("Stop", &Pause::Stop);
  c.Method("Continue", &Pause::Continue);
  c.Method("keytime", &Pause::keytime);
  c.Method("KeyTime", &Pause::KeyTime);
}
