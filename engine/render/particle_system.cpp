#include "engine/render/particle_system.h"

#include "engine/core/time.h"
#include "engine/scene/registry.h"

namespace engine {

void ParticleSystem::Play() {
  if (IsGone()) return;
  playing_ = true;
  startedAt_ = Time::time();
  ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const {
  if (!playing_) return false;
  // Run-out is worked out when asked, so an effect on a hidden object ends on time as well.
  return loop || duration <= 0 || Time::time() - startedAt_ < duration;
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

PWH_REGISTER(ParticleSystem) {
  c.Field("playOnAwake", &ParticleSystem::playOnAwake);
  c.Field("loop", &ParticleSystem::loop);
  c.Field("duration", &ParticleSystem::duration);
  c.Method("Play", &ParticleSystem::Play);
  c.Method("Stop", &ParticleSystem::Stop);
}

}  // namespace engine
