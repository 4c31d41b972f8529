#include "game/play/ball_ctrl5.h"

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

void BallCtrl5::Awake() { rigid = gameObject()->GetComponent<engine::Rigidbody2D>(); }

PWH_REGISTER(BallCtrl5) {
  c.Field("Stop", &BallCtrl5::Stop);
  c.Field("bounce", &BallCtrl5::bounce);
  c.Field("halfwidth", &BallCtrl5::halfwidth);
  c.Field("Hp", &BallCtrl5::Hp);
  c.Field("key", &BallCtrl5::key);
  c.Field("DoubleJump", &BallCtrl5::DoubleJump);
  c.Field("DoubleJumping", &BallCtrl5::DoubleJumping);
  c.Field("DoubleJumpPower", &BallCtrl5::DoubleJumpPower);
  c.Field("DoubleUpJump", &BallCtrl5::DoubleUpJump);
  c.Field("DoubleUpJumpPower", &BallCtrl5::DoubleUpJumpPower);
  c.Field("Item", &BallCtrl5::Item);
  c.Field("Item1", &BallCtrl5::Item1);
  c.Field("UpItem", &BallCtrl5::UpItem);
  c.Field("UpItem1", &BallCtrl5::UpItem1);
  c.Field("sprites", &BallCtrl5::sprites);
  c.Field("BackButtonDefence", &BallCtrl5::BackButtonDefence);
  c.Field("Bomb", &BallCtrl5::Bomb);
  c.Field("screenRatio", &BallCtrl5::screenRatio);
}
