#pragma once
// BallCtrl5: the ball of a level or boss scene, the one object tagged "Player". This is its state
// record: the level's other objects, the goal flags and the bosses read and write these fields directly,
// and the record stays readable through a handle after the ball's object is gone (a death destroys the
// object first and then sets Bomb).

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/screen.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/sprite_list.h"

class LeafData;

class BallCtrl5 : public engine::Behaviour {
 public:
  bool Stop = false;                 // world halt: the level's moving things stand still
  float bounce = 0;                  // impulse (0, bounce) of a bounce; from the template
  float halfwidth = 0;               // half the screen width in pixels; set in the start step
  int Hp = 3;                        // hit points in boss levels
  engine::Ref<engine::Rigidbody2D> rigid;
  bool key = true;                   // input allowed
  bool DoubleJump = false;
  bool DoubleJumping = false;
  float DoubleJumpPower = 1300;
  bool DoubleUpJump = false;
  float DoubleUpJumpPower = 6;
  bool Item = false;
  bool Item1 = false;
  bool UpItem = false;
  bool UpItem1 = false;
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 resting and falling, 1 bouncing
  engine::Ref<LeafData> GotTheItem;
  bool BackButtonDefence = false;    // the goal was touched: the back key no longer pauses
  bool Bomb = false;                 // dead, not handled yet
  float screenRatio = float(engine::Screen::width()) / float(engine::Screen::height());

  void Awake() override;
  void Start() override;
  void Update() override;       // the rail glide, then the look
  void FixedUpdate() override;  // steering, double jump, brake, up jump
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

  // Input lock-outs: after a wall throw, and on entering a teleporter. Each ends with key true.
  engine::Routine KeyTime();
  engine::Routine Keytime();

 private:
  void Bounce();
  void ShowLook(size_t index);
  void GotItem();
  void UsedItem();

  SpriteList look_;
  bool noCameraReported_ = false;
};
