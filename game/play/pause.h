#pragma once
// Pause: the level pause. The first pause of a level scene claims Pause::instance (a later copy in the
// same scene removes itself); it is not kept, so once its scene is unloaded the instance reads as gone.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"

class Pause : public engine::Behaviour {
 public:
  static engine::Ref<Pause> instance;

  engine::Ref<engine::GameObject> Panel;
  engine::Ref<BallCtrl5> Ball;
  bool delay = true;  // the back key may toggle the pause only while true

  // Halts the world, mutes the music, freezes the ball and shows the panel. Nothing once the ball is gone.
  void Stop();
  // The reverse: the ball freed (none, then rotation frozen), music back at 0.8, panel hidden.
  void Continue();
  void keytime();
  engine::Routine KeyTime();

  void Awake() override;
  void Start() override;
};
