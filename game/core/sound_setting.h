#pragma once
// SoundSetting: the settings screen's two two-position sliders for the music and effect switches.
// Slider position equals the switch value (0 on, 1 off); the handlers are bound to the sliders'
// value changes in the scene.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class SoundSetting : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> BackGroundMusic;
  engine::Ref<engine::Slider> EffectSound;

  void Start() override;
  void BGM();
  void Effect();
};
