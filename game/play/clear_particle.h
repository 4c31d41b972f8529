#pragma once
// ClearParticle: the clear effect of a level or boss scene. Its start step makes it the scene's
// Instance; once the scene is unloaded the instance reads as gone until the next scene's effect starts.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

class ClearParticle : public engine::Behaviour {
 public:
  static engine::Ref<ClearParticle> Instance;

  engine::Ref<engine::ParticleSystem> particle;

  void partCle();  // level clear: the clear sound, music muted, the effect
  void parTcle();  // boss clear: the boss-clear sound, music muted, the effect

  void Start() override;

 private:
  void Play();
};
