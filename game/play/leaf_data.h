#pragma once
// LeafData: the item marker on the object named "LeafData". It follows the ball, shows whether a jump
// item is held, carries the level's back key (toggling the level pause) and restarts the level music
// when it has stopped, except in the scenes whose music must stay off.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/sprite_list.h"

class LeafData : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 no item held, 1 an item held
  bool Play = true;                        // the level-music restarter is on
  engine::Ref<BallCtrl5> Ball;
  bool panel = false;                      // whether the back key itself has paused the level

  // Build indices 37 + 21j, j = 0..9, never restart the level music.
  static bool MusicStaysOff(int buildIndex);

  void Start() override;
  void Update() override;
  void LeafSituation();
  void GotTheItem();
  void UsedTheItem();

 private:
  void BackKey();
  SpriteList look_;
};
