/*
 * Raises each boss clear field that holds exactly 1 to 4 plus its stage, such as 7 for stage 3,
 * the value Boss::BosshpCtrl writes, and saves after each change.
 */
#include "game/boss/boss_clear.h"

#include "engine/scene/registry.h"
#include "game/core/data_controller.h"
#include "game/core/level_numbering.h"

void BossClear::Start() {
  auto data = DataController::Instance();
  for (int s = 1; s <= 5; ++s) {
    int32_t* value = BossClearField(s, data->gameData(), data->gameData2());
    if (value && *value == 1) {
      *value = 4 + s;
      data->SaveGameData();
    }
  }
}

PWH_REGISTER(BossClear) {}
