#include "game/play/ball_skin_update.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/registry.h"
#include "game/core/data_controller.h"

namespace {
// Characters 0 to 12 are selected in the first record, 13 to 17 in the second; character c uses the
// template numbered c + 1.
constexpr std::array<const char*, 13> kFirstRecordFlags = {
    "SelectFreeChar", "SelectoneChar",  "SelecttwoChar",  "SelectthreeChar", "SelectfourChar",
    "SelectfiveChar", "SelectSixChar",  "SelectSevenChar", "SelectEightChar", "SelectNineChar",
    "SelectTenChar",  "SelectElevenChar", "SelectTwelveChar"};
constexpr std::array<const char*, 5> kSecondRecordFlags = {"Select13Char", "Select14Char", "Select15Char",
                                                           "Select16Char", "Select17Char"};
}  // namespace

std::string BallSkinUpdate::SelectedTemplate() {
  auto data = DataController::Instance();
  int number = 0;
  for (const char* flag : kFirstRecordFlags) {
    ++number;
    if (*data->gameData().Int(flag) == 1) return "Prefabs/ball" + std::to_string(number);
  }
  for (const char* flag : kSecondRecordFlags) {
    ++number;
    if (*data->gameData2().Int(flag) == 1) return "Prefabs/ball" + std::to_string(number);
  }
  return {};
}

void BallSkinUpdate::Awake() {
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
