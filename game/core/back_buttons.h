#pragma once
// The device back key (Android only) on the menu screens, polled each frame. The key counts in every
// frame it is held, so a key held over several frames acts in each of them.
//
// MainBackButton (main screen): a second press inside the data controller's window, or a press held
// past its opening at 0.1 s, quits the app; any other press opens a new window.
// StageBackButton (stage select screens) and BackButton (shop scenes): back to "Main" with the banner.

#include "engine/core/behaviour.h"

class MainBackButton : public engine::Behaviour {
 public:
  void Update() override;
};

class StageBackButton : public engine::Behaviour {
 public:
  void Update() override;
};

class BackButton : public engine::Behaviour {
 public:
  void Update() override;
};
