#pragma once
// BossPause on "PauseManager": on Android the back key freezes and resumes the battle; the scene's
// buttons may call BossStop and BossContinue too. The pause never touches the time scale: it halts the
// world through the ball's Stop, the ball's input through key, and the ball itself through its body.
//
// The battle ends for good when the boss is beaten or the ball dies (EndBattle): from then on the back
// key stays locked and neither BossStop nor BossContinue acts, so a won or lost battle cannot resume.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"

class BossPause : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Panel;
  engine::Ref<BallCtrl5> Ball;
  bool panel = false;  // the pause was last opened by the back key
  bool delay = true;   // the back key is obeyed only while true

  void Start() override;
  void Update() override;  // the back key, Android only

  void BossStop();
  void BossContinue();
  engine::Routine KeyTime();  // locks the back key for 0.1 s

  // The boss is beaten or the ball is dead: the back key locked for the rest of the level.
  void EndBattle();
  bool battleOver() const { return battleOver_; }

 private:
  bool battleOver_ = false;
};
