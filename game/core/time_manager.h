#pragma once
// TimeManager: a scene button that freezes the game's time. Only the character selection screen sets
// the time scale back to 1, when it is created.

#include "engine/core/behaviour.h"

class TimeManager : public engine::Behaviour {
 public:
  void TimeStop();
};
