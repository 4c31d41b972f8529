#pragma once
// TestBack: the back key (Android only) shows and hides a panel. Each toggle locks the key for 0.1 s,
// so a held key toggles the panel about every 0.1 s.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class TestBack : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Panel;
  bool panel = false;  // whether it has shown the panel
  bool delay = true;   // whether the back key is taken

  void Update() override;
  engine::Routine KeyTime();
};
