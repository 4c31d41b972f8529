/*
 * Keeps an object 0.8 units to the right of the ball each frame and swaps its sprite for a fifth
 * of a second on request. Start has to find the renderer before a look can show; the flash runs as
 * a coroutine beside the per-frame following.
 */
#include "game/play/heat_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"

void HeatManager::Start() {
  Player = engine::Runtime::Current().FindWithTag("Player");
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!sprite) engine::LogError("HeatManager: '" + gameObject()->name() + "' has no SpriteRenderer");
  look_.Show(sprite, sprites, 0, "HeatManager");
}

void HeatManager::Update() {
  // Without a ball the marker stays where it last stood.
  if (!Player) return;
  engine::Vec3 ball = Player->transform().position();
  transform().SetPosition({ball.x + 0.8f, ball.y, 0});
}

void HeatManager::HeatHeat() { StartCoroutine(Heatt()); }

engine::Routine HeatManager::Heatt() {
  look_.Show(sprite, sprites, 1, "HeatManager");
  co_await engine::Seconds(0.2f);
  look_.Show(sprite, sprites, 0, "HeatManager");
}

PWH_REGISTER(HeatManager) {
  c.Field("Player", &HeatManager::Player);
  c.Field("sprites", &HeatManager::sprites);
  c.Method("HeatHeat", &HeatManager::HeatHeat);
  c.Method("Heatt", &HeatManager::Heatt);
}
