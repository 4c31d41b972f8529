/*
 * Kills the ball on contact and handles a death once, whoever caused it. Update keeps scheduling
 * BallSituation, which does nothing until the ball's object is gone and Bomb is set.
 */
#include "game/play/dead_line.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/scene/registry.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/sound_manager.h"
#include "game/play/pause.h"

void DeadLine::Start() {
  if (auto player = engine::Runtime::Current().FindWithTag("Player")) Ball = player->GetComponent<BallCtrl5>();
}

void DeadLine::OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) {
  if (other.IsNull()) return;
  auto object = other->gameObject();
  if (object.IsNull() || !object->CompareTag("Player")) return;
  engine::Destroy(object);
  if (!Ball.IsNull()) Ball->Bomb = true;
  // A death here locks the back key for the rest of the level: nothing sets delay back.
  if (Pause::instance) Pause::instance->delay = false;
}

void DeadLine::BallSituation() {
  // A handle to a destroyed ball is gone but not null, so Bomb can still be read.
  if (Ball.IsNull() || !Ball.IsGone() || !Ball->Bomb) return;
  if (Panel) Panel->SetActive(true);
  auto sound = SoundManager::instance;
  if (sound && sound->BGMAudio) sound->BGMAudio->SetVolume(0);
  if (sound) sound->Die();
  GameData& data = DataController::Instance()->gameData();
  data.DieData += 1;
  // Five deaths only raise the count; the sixth asks for the ad and restarts it at 0.
  if (data.DieData > 5) {
    if (AdsManager::instance) AdsManager::instance->ShowinterstitialView();
    data.DieData = 0;
  }
  DataController::Instance()->SaveGameData();
  // Calls scheduled in earlier frames are still due, and clearing Bomb makes them return early
  // instead of counting the same death again.
  Ball->Bomb = false;
}

PWH_REGISTER(DeadLine) {
  c.Field("Panel", &DeadLine::Panel);
  c.Method("BallSituation", &DeadLine::BallSituation);
}
