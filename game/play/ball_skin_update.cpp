/*
 * Turns the roster's selected character into a ball object under the start mark. All of it happens
 * in Awake, which takes the template path from SelectedTemplate and hands it to Instantiate.
 */
#include "game/play/ball_skin_update.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "game/shop/roster.h"

std::string BallSkinUpdate::SelectedTemplate() {
  const roster::Character* selected = roster::FirstSet(&roster::Character::selected);
  return selected ? std::string(selected->levelBall) : std::string();
}

void BallSkinUpdate::Awake() {
  // An empty path ends the work here with a warning, and the level goes on without a ball.
  std::string path = SelectedTemplate();
  if (path.empty()) {
    engine::LogWarning("BallSkinUpdate: no character is selected in the save; no ball is made");
    return;
  }
  if (!StartPosition) {
    engine::LogError("BallSkinUpdate: '" + gameObject()->name() + "' has no StartPosition; no ball is made");
    return;
  }
  // A missing template is reported by Instantiate itself.
  engine::Instantiate(path, StartPosition->transform().position(), StartPosition);
}

PWH_REGISTER(BallSkinUpdate) { c.Field("StartPosition", &BallSkinUpdate::StartPosition); }
