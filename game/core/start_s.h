#pragma once
// StartS: the start scene. It keeps the screen awake, asks for the phone's full-screen resolution and
// opens the main screen after DelayTime seconds.

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

class StartS : public engine::Behaviour {
 public:
  static constexpr int kWidth = 2560;
  static constexpr int kHeight = 1440;

  float DelayTime = 0;

  void Start() override;
  engine::Routine StartDelay();
};
