/*
 * Uses the body's gravity scale as the ball's state. A rail contact sets kRightGlide or
 * kLeftGlide, StraightObject shifts the ball every frame while that value stands, and a touch, a
 * wall or a "Double" platform sets kFalling again. Collisions also give the bounce and its look,
 * which SkinChange later takes back, while Move steers on the physics step unless key is off.
 * Without a Rigidbody2D the glide, look and collision steps return at once.
 */
#include "game/shop/charater_preview.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collision_2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "game/core/menu_steps.h"
#include "game/core/sound_manager.h"
#include "game/play/glide.h"

using engine::Vec3;
using glide::kFalling;
using glide::kLeftGlide;
using glide::kRightGlide;

void CharaterPreview::Awake() {
  rigid = gameObject()->GetComponent<engine::Rigidbody2D>();
  if (!rigid) engine::LogError("CharaterPreview: the ball '" + gameObject()->name() + "' has no Rigidbody2D; it cannot move");
  auto& device = engine::Device::Current();
  device.SetKeepScreenOn(true);
  device.SetResolution(2560, 1440, true);
}

void CharaterPreview::Start() {
  halfwidth = float(engine::Screen::width()) * 0.5f;
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!sprite) engine::LogError("CharaterPreview: the ball '" + gameObject()->name() + "' has no SpriteRenderer");
  ShowLook(0);
  menu::HideBanner();
}

void CharaterPreview::Move() {
  auto camera = engine::Camera::main();
  if (!camera) {
    // Move runs on every physics step, so the flag keeps a missing camera to a single log line.
    if (!noCameraReported_) engine::LogError("CharaterPreview: no main camera; touches are ignored");
    noCameraReported_ = true;
    return;
  }
  // A length in world units compared with a distance in pixels, as the level ball does.
  const float A = camera->orthographicSize * screenRatio * 0.5f;
  if (engine::Input::touchCount() == 0 || !key) return;
  // The offset is counted from the middle of the screen, negative to the left. With an
  // orthographic size of 5 and a 16:9 screen, A is about 4.4, so an offset of 4 still steers left
  // and 5 steers right. A time step of 0.02 s moves the ball 0.06 units.
  const float offset = engine::Input::GetTouch(0).position.x - halfwidth;
  const float step = 3 * engine::Time::deltaTime();
  auto& t = transform();
  Vec3 p = t.position();
  t.SetPosition({offset <= A ? p.x - step : p.x + step, p.y, 0});
}

void CharaterPreview::StraightObject() {
  if (!rigid) return;
  auto& t = transform();
  const bool touched = engine::Input::touchCount() >= 1;
  auto glide = [&](float dx) {
    Vec3 p = t.position();
    t.SetPosition({p.x + dx, p.y, p.z});
    // A touch ends the glide: this frame's shift still happens, but with kFalling set neither
    // glide test matches on the next frame.
    if (touched) {
      rigid->SetVelocity({0, 0});
      rigid->SetGravityScale(kFalling);
    }
  };
  if (rigid->gravityScale() == kRightGlide) glide(0.1f);
  if (rigid->gravityScale() == kLeftGlide) glide(-0.1f);
}

void CharaterPreview::SkinChange() {
  // A bounce starts with upward velocity, so look 1 lasts until the top of the arc, where the
  // vertical speed reaches zero.
  if (rigid && rigid->velocity().y <= 0) ShowLook(0);
}

void CharaterPreview::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!rigid) return;
  // Clearing the velocity first makes the impulse act from rest, so the height of a bounce does
  // not depend on how fast the ball fell.
  rigid->SetVelocity({0, 0});
  const auto& other = collision.gameObject;
  if (other.IsNull()) return;
  const std::string& tag = other->tag();
  auto& t = transform();
  SoundManager* sound = SoundManager::Live();
  if (tag == "Ground") {
    rigid->AddImpulse({0, bounce});
    ShowLook(1);
    if (sound) sound->JumpSound();
  } else if (tag == "Double") {
    rigid->SetGravityScale(kFalling);
    rigid->AddImpulse({0, 2 * bounce});
    ShowLook(1);
    if (sound) sound->DoubleflatformSound();
  } else if (tag == "Straight" || tag == "!Straight") {
    const bool right = tag == "Straight";
    rigid->SetGravityScale(right ? kRightGlide : kLeftGlide);
    // The ball jumps 1.3 units along the rail's direction and takes its height from the rail: from
    // x = 4 on a "Straight" rail at y = 2 it lands at (5.3, 1.8).
    t.SetPosition({t.position().x + (right ? 1.3f : -1.3f), other->transform().position().y - 0.2f, 0});
    ShowLook(1);
    if (sound) sound->StraightSound();
  } else if (tag == "Mash") {
    rigid->AddImpulse({0, bounce});
    ShowLook(1);
    if (sound) sound->BorkenBlock();
  } else if (tag == "Bomb") {
    engine::Destroy(other);
    engine::Destroy(gameObject());
  } else if (tag == "Wall" || tag == "!Wall") {
    // The falling scale ends any glide, and the ball is pushed right by "Wall" and left by
    // "!Wall". KeyTime keeps steering off for 0.25 s, so a held touch cannot work against the
    // push, which covers about 0.5 units at speed 2.
    rigid->SetGravityScale(kFalling);
    rigid->SetVelocity({tag == "Wall" ? 2.0f : -2.0f, 0});
    StartCoroutine(KeyTime());
  }
}

void CharaterPreview::OnCollisionExit2D(const engine::Collision2D& collision) {
  // A crumbling block carries one bounce.
  if (!collision.gameObject.IsNull() && collision.gameObject->CompareTag("Mash")) engine::Destroy(collision.gameObject);
}

engine::Routine CharaterPreview::KeyTime() {
  key = false;
  co_await engine::Seconds(0.25f);
  key = true;
}

void CharaterPreview::ShowLook(size_t index) {
  look_.Show(sprite, sprites, index, "CharaterPreview '" + gameObject()->name() + "'");
}

PWH_REGISTER(CharaterPreview) {
  c.Field("bounce", &CharaterPreview::bounce);
  c.Field("halfwidth", &CharaterPreview::halfwidth);
  c.Field("key", &CharaterPreview::key);
  c.Field("sprites", &CharaterPreview::sprites);
  c.Field("screenRatio", &CharaterPreview::screenRatio);
  c.Method("KeyTime", &CharaterPreview::KeyTime);
}
