/*
 * Changes AdsMin only when it is exactly 4 and saves at once, so a later start finds 2 and leaves
 * it alone.
 */
#include "game/core/ads_time.h"

#include "engine/scene/registry.h"
#include "game/core/data_controller.h"

void AdsTime::Start() {
  auto controller = DataController::Instance();
  if (controller->gameData().AdsMin == 4) {
    controller->gameData().AdsMin = 2;
    controller->SaveGameData();
  }
}

PWH_REGISTER(AdsTime) {}
