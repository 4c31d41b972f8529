/*
 * Moves a stone down a little each frame, kills the ball it touches and swaps the stone's sprite
 * in a change zone. The fall pauses while the ball's Stop flag is set and ends once the ball is
 * gone.
 */
#include "game/play/down_stone.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/registry.h"

void DownStone::Awake() { rigid = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void DownStone::Start() {
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  level::ShowLook(*this, sprite, sprites, 0, lookProblem_);
  Ball = level::FindBall(*this);
}

void DownStone::Update() {
  if (Ball.IsNull() || Ball->Stop) return;
  if (Ball.IsGone()) return;
  auto p = transform().position();
  // At 60 frames per second this is 2.4 units a second; z is forced to 0.
  transform().SetPosition({p.x, p.y - kFallPerFrame, 0});
}

void DownStone::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (!other) return;
  auto object = other->gameObject();
  if (object->CompareTag("Player")) {
    // The death convention: the killer destroys the ball's object, then marks the death.
    engine::Destroy(gameObject());
    engine::Destroy(object);
    if (!Ball.IsNull()) Ball->Bomb = true;
  } else if (object->CompareTag("change")) {
    level::ShowLook(*this, sprite, sprites, 1, lookProblem_);
  }
}

PWH_REGISTER(DownStone) { c.Field("sprites", &DownStone::sprites); }
