#pragma once
// CharaterPreview: the preview ball of "Chartest", a reduced level ball. It bounces on the tagged
// platforms, glides along rails, and moves sideways at 3 units a second while the screen is touched;
// it has no hit points, no items and no back key, and a "Bomb" simply removes it.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/screen.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/sprite_list.h"

class CharaterPreview : public engine::Behaviour {
 public:
  float bounce = 0;     // impulse (0, bounce) of a bounce; from the template
  float halfwidth = 0;  // half the screen width in pixels; set in the start step
  engine::Ref<engine::Rigidbody2D> rigid;
  bool key = true;  // steering allowed; off for 0.25 s after a wall
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 resting and falling, 1 bouncing
  float screenRatio = float(engine::Screen::width()) / float(engine::Screen::height());

  void Awake() override;
  void Start() override;
  void Update() override {
    StraightObject();
    SkinChange();
  }
  void FixedUpdate() override { Move(); }
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  void Move();            // sideways steering, per physics step
  void StraightObject();  // the rail glides, per frame
  void SkinChange();      // back to the resting look once the ball no longer rises
  engine::Routine KeyTime();

 private:
  void ShowLook(size_t index);
  SpriteList look_;
  bool noCameraReported_ = false;
};
