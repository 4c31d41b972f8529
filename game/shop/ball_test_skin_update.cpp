/*
 * Picks the first roster character whose preview flag is set and instantiates its preview template
 * at the start mark, which serves as both position and parent. The flag is only read here, so each
 * further StartP call adds another ball.
 */
#include "game/shop/ball_test_skin_update.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "game/shop/roster.h"

void BallTestSkinUpdate::StartP() {
  const roster::Character* previewed = roster::FirstSet(&roster::Character::preview);
  if (!previewed) return;
  if (!StartPosition) {
    engine::LogError("BallTestSkinUpdate: '" + gameObject()->name() + "' has no StartPosition; no preview ball is made");
    return;
  }
  // A missing template is reported by Instantiate itself.
  engine::Instantiate(previewed->previewBall, StartPosition->transform().position(), StartPosition);
}

PWH_REGISTER(BallTestSkinUpdate) {
  c.Field("StartPosition", &BallTestSkinUpdate::StartPosition);
  c.Method("StartP", &BallTestSkinUpdate::StartP);
}
