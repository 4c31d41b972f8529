/*
 * Plays the clear effect together with its sound. The two public entry points differ only in the
 * sound they ask for; both then go through PlayEffect, which mutes the music and starts the
 * particles.
 */
#include "game/play/clear_particle.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "game/core/sound_manager.h"

engine::Ref<ClearParticle> ClearParticle::Instance;

void ClearParticle::Start() {
  Instance = engine::RefTo(*this);
}

void ClearParticle::partCle() {
  if (SoundManager::instance) SoundManager::instance->Clearsound();
  PlayEffect();
}

void ClearParticle::parTcle() {
  if (SoundManager::instance) SoundManager::instance->BossClear();
  PlayEffect();
}

void ClearParticle::PlayEffect() {
  // The music is muted even when no particle effect is set.
  if (SoundManager::instance && SoundManager::instance->BGMAudio) SoundManager::instance->BGMAudio->SetVolume(0);
  if (particle) {
    particle->Play();
  } else {
    engine::LogError("ClearParticle: no particle effect set; the clear plays without it");
  }
}

PWH_REGISTER(ClearParticle) {
  c.Field("particle", &ClearParticle::particle);
  c.Method("partCle", &ClearParticle::partCle);
  c.Method("parTcle", &ClearParticle::parTcle);
}
