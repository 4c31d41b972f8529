/*
 * Moves the ball by its collisions, triggers and touches. Collisions set the motion: bounces,
 * sideways glides and pushes off walls. FixedUpdate turns touches into steering and into the jumps
 * that pickups grant, while Update carries a glide along and resets the sprite. The body's gravity
 * scale doubles as the glide state, `key` gates the touch controls in FixedUpdate, and DoubleJump
 * and DoubleUpJump each hold a pickup until it is spent.
 */
#include "game/play/ball_ctrl5.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "game/core/ads_manager.h"
#include "game/core/sound_manager.h"
#include "game/play/glide.h"
#include "game/play/leaf_data.h"

using engine::Vec2;
using engine::Vec3;
using glide::kFalling;
using glide::kLeftGlide;
using glide::kRightGlide;

// Without a Rigidbody2D the field stays empty, and Update, FixedUpdate and the collision handler
// return early.
void BallCtrl5::Awake() { rigid = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void BallCtrl5::Start() {
  // Half the screen in pixels: subtracting it from a touch's x gives an offset from the middle,
  // negative on the left.
  halfwidth = float(engine::Screen::width()) * 0.5f;
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!sprite) engine::LogError("BallCtrl5: the ball '" + gameObject()->name() + "' has no SpriteRenderer");
  // Needs the sprite renderer fetched above.
  ShowLook(0);
  if (auto marker = engine::Runtime::Current().Find("LeafData")) GotTheItem = marker->GetComponent<LeafData>();
  if (AdsManager::instance) AdsManager::instance->HideBannerView();
  BackButtonDefence = false;
}

void BallCtrl5::Update() {
  if (!rigid) return;
  auto& t = transform();
  bool touched = engine::Input::touchCount() > 0;
  // The glide has no flag of its own. The exact comparison works because a collision assigns this
  // same constant to the scale.
  if (rigid->gravityScale() == kRightGlide) {
    Vec3 p = t.position();
    t.SetPosition({p.x + 0.1f, p.y, p.z});
    if (touched) {
      // A touch ends the glide; clearing the velocity makes the ball drop from rest.
      rigid->SetVelocity({0, 0});
      rigid->SetGravityScale(kFalling);
    }
  }
  if (rigid->gravityScale() == kLeftGlide) {
    Vec3 p = t.position();
    t.SetPosition({p.x - 0.1f, p.y, p.z});
    if (touched) {
      rigid->SetVelocity({0, 0});
      rigid->SetGravityScale(kFalling);
    }
  }
  // The bounce look lasts only while the ball rises; at the top of its path it returns to look 0.
  if (rigid->velocity().y <= 0) ShowLook(0);
}

void BallCtrl5::FixedUpdate() {
  if (!rigid) return;
  auto camera = engine::Camera::main();
  if (!camera) {
    if (!noCameraReported_) engine::LogError("BallCtrl5: no main camera; touches are ignored");
    noCameraReported_ = true;
    return;
  }
  // The half-view width is compared with a distance in pixels, as the game always did: the middle band
  // is only a few pixels wide.
  const float V = camera->orthographicSize;
  // With V = 5 and screenRatio = 2, A is 5 and B is -5, so an offset from -5 to 5 meets both the
  // left test and the right test.
  const float A = V * screenRatio * 0.5f;
  const float B = -V * screenRatio * 0.5f;
  const int touches = engine::Input::touchCount();
  auto d = [this] { return engine::Input::GetTouch(0).position.x - halfwidth; };
  auto& t = transform();

  if (touches >= 1 && key) {
    const float step = engine::Time::deltaTime();
    Vec3 p = t.position();
    // The left test comes first, so a touch in the middle band steers left. The speed is 3 units
    // per second: a step of 0.02 s moves the ball 0.06.
    if (d() <= A) {
      t.SetPosition({p.x - 3 * step, p.y, 0});
    } else if (d() >= B) {
      t.SetPosition({p.x + 3 * step, p.y, 0});
    }
  }

  // The second finger triggers the jump, but the first touch picks the side. Clearing DoubleJump
  // spends the pickup, and DoubleJumping arms the braking step below.
  if (touches >= 2 && DoubleJump && key) {
    if (d() <= A) {
      // Stops the ball first, so the jump does not depend on how fast it was falling or moving.
      rigid->SetVelocity({0, 0});
      rigid->AddForce(Vec2{-3, 1} * DoubleJumpPower);
      DoubleJump = false;
      DoubleJumping = true;
      UsedItem();
    }
    if (d() >= B) {
      rigid->SetVelocity({0, 0});
      rigid->AddForce(Vec2{3, 1} * DoubleJumpPower);
      DoubleJump = false;
      DoubleJumping = true;
      UsedItem();
    }
  }

  if (DoubleJumping && key && touches >= 1) {
    Vec2 v = rigid->velocity();
    // A touch on the side opposite to the flight cuts the sideways speed to 0.5, keeping its
    // direction and the vertical speed. Clearing the flag makes this happen once per jump.
    if (v.x > 0 && d() <= A) {
      rigid->SetVelocity({0.5f, v.y});
      DoubleJumping = false;
    } else if (v.x < 0 && d() >= B) {
      rigid->SetVelocity({-0.5f, v.y});
      DoubleJumping = false;
    }
  }

  if (touches >= 2 && DoubleUpJump && key) {
    rigid->SetVelocity({0, 0});
    // Restoring the falling scale also ends a glide, which Update would otherwise keep moving
    // sideways.
    rigid->SetGravityScale(kFalling);
    rigid->AddImpulse(Vec2{0, 1} * DoubleUpJumpPower);
    DoubleUpJump = false;
    UsedItem();
  }
}

void BallCtrl5::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // An impulse adds to the velocity present, so clearing it here gives bounces the same strength
  // whatever the fall speed.
  if (rigid) rigid->SetVelocity({0, 0});
  const auto& other = collision.gameObject;
  if (other.IsNull() || !rigid) return;
  const std::string& tag = other->tag();
  auto& t = transform();
  if (tag == "Ground" || tag == "Button") {
    Bounce();
    ShowLook(1);
    DoubleJumping = false;
    if (auto* s = SoundManager::Live()) s->JumpSound();
  } else if (tag == "Double") {
    rigid->SetGravityScale(kFalling);
    rigid->AddImpulse({0, 2 * bounce});
    ShowLook(1);
    DoubleJumping = false;
    if (auto* s = SoundManager::Live()) s->DoubleflatformSound();
  } else if (tag == "Straight" || tag == "!Straight") {
    const bool right = tag == "Straight";
    rigid->SetGravityScale(right ? kRightGlide : kLeftGlide);
    // Sets the ball beside its own position and just under the block's: from x = 4 with a block at
    // y = 2, a right glide starts at x = 5.3, y = 1.8.
    t.SetPosition({t.position().x + (right ? 1.3f : -1.3f), other->transform().position().y - 0.2f, 0});
    ShowLook(1);
    DoubleJumping = false;
    if (auto* s = SoundManager::Live()) s->StraightSound();
  } else if (tag == "Mash") {
    Bounce();
    ShowLook(1);
    DoubleJumping = false;
    if (auto* s = SoundManager::Live()) s->BorkenBlock();
  } else if (tag == "Bomb") {
    if (auto* s = SoundManager::Live()) {
      s->Die();
      if (s->BGMAudio) s->BGMAudio->SetVolume(0);
    }
    engine::Destroy(other);
    // The flags below are written after this call, so the order relies on the component outliving
    // it.
    engine::Destroy(gameObject());
    Bomb = true;
    DoubleJumping = false;
  } else if (tag == "Wall" || tag == "!Wall") {
    rigid->SetGravityScale(kFalling);
    // The tag gives the direction of the push, and KeyTime then holds off steering so a held touch
    // does not work against it.
    rigid->SetVelocity({tag == "Wall" ? 2.0f : -2.0f, 0});
    DoubleJumping = false;
    StartCoroutine(KeyTime());
  }
}

void BallCtrl5::OnCollisionExit2D(const engine::Collision2D& collision) {
  // The crumbling block breaks once the ball has bounced off it.
  if (!collision.gameObject.IsNull() && collision.gameObject->CompareTag("Mash")) engine::Destroy(collision.gameObject);
}

void BallCtrl5::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (other.IsNull()) return;
  auto object = other->gameObject();
  if (object.IsNull()) return;
  // Copied, because the later tests still read it after the pickup object has been passed to
  // Destroy.
  const std::string tag = object->tag();
  if (tag == "DoubleJump") {
    Item = true;
    DoubleJump = true;
    Item1 = true;
    engine::Destroy(object);
    GotItem();
    if (auto* s = SoundManager::Live()) s->DoubleflatformSound();
  }
  if (tag == "UpDoubleJump") {
    DoubleUpJump = true;
    engine::Destroy(object);
    UpItem = true;
    UpItem1 = true;
    GotItem();
    if (auto* s = SoundManager::Live()) s->DoubleflatformSound();
  }
  if (tag == "Cannon") {
    if (sprite) sprite->SetEnabled(false);
  }
  if (tag == "Potal") StartCoroutine(Keytime());
  if (tag == "Flag") BackButtonDefence = true;
  // A button met as a trigger bounces the ball as a solid one does; the velocity is cleared here
  // because no collision did it.
  if (tag == "Button" && rigid) {
    rigid->SetVelocity({0, 0});
    Bounce();
    ShowLook(1);
    DoubleJumping = false;
    if (auto* s = SoundManager::Live()) s->JumpSound();
  }
}

engine::Routine BallCtrl5::KeyTime() {
  key = false;
  co_await engine::Seconds(0.25f);
  key = true;
}

// Differs from KeyTime in name only by case and in its shorter lock. Both are registered, so
// swapping them compiles but changes the timing.
engine::Routine BallCtrl5::Keytime() {
  key = false;
  co_await engine::Seconds(0.15f);
  key = true;
}

// Callers clear the velocity and check rigid first.
void BallCtrl5::Bounce() { rigid->AddImpulse({0, bounce}); }

void BallCtrl5::ShowLook(size_t index) {
  // Shown every frame: the object's name goes into the text only for the error line.
  if (index < sprites.size()) {
    look_.Show(sprite, sprites, index, "BallCtrl5");
  } else {
    look_.Show(sprite, sprites, index, "BallCtrl5 '" + gameObject()->name() + "'");
  }
}

void BallCtrl5::GotItem() {
  // The LeafData marker is optional; without it pickups still work and only this notice is
  // skipped.
  if (GotTheItem) GotTheItem->GotTheItem();
}

void BallCtrl5::UsedItem() {
  if (GotTheItem) GotTheItem->UsedTheItem();
}

// rigid, sprite and GotTheItem are left out because Awake and Start look them up.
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
  c.Method("KeyTime", &BallCtrl5::KeyTime);
  c.Method("Keytime", &BallCtrl5::Keytime);
}
