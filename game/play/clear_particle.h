#pragma once
// ClearParticle: the level's clear effect. Goal flags and boss clears reach it through Instance, which
// the effect of each scene claims in its start step.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

class ClearParticle : public engine::Behaviour {
 public:
  static engine::Ref<ClearParticle> Instance;
  engine::Ref<engine::ParticleSystem> particle;

  void Start() override;
  void partCle();  // level clear
  void parTcle();  // boss clear

 private:
  void PlayEffect();
};
