#pragma once
// ParticleSystem: an effect that is played and stopped. Headless, only its state is kept: whether it
// plays, since when, and how often it was started. Playing on a hidden object is allowed and recorded
// (a front end shows it once the object is shown).

#include <cstdint>

#include "engine/core/behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  bool playOnAwake = false;
  bool loop = false;
  float duration = 0;  // seconds of scaled time; 0 plays until stopped

  // Restarts the effect from its beginning.
  void Play();
  void Stop();
  // Started and neither stopped nor run out.
  bool isPlaying() const;
  int playCount() const { return playCount_; }
  // Scaled seconds when it was last started (a front end draws its burst from there).
  double startedAt() const { return startedAt_; }

  void Awake() override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
