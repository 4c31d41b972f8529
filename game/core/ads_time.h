#pragma once
// AdsTime: on a menu scene, shortens the rewarded-ad countdown of a new save from 4 to 2 minutes.

#include "engine/core/behaviour.h"

class AdsTime : public engine::Behaviour {
 public:
  void Start() override;
};
