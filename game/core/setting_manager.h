#pragma once
// SettingManager: the menu buttons' handlers. Each runs a fixed run of steps (sounds, music, banner,
// overlay counters, the load of a scene by name). A load takes effect after the handler returns, so the
// steps after it act on the persistent services, which survive the load.

#include <array>
#include <string>

#include "engine/core/behaviour.h"

class SettingManager : public engine::Behaviour {
 public:
  static constexpr int kStages = 10;

  void ExitDeveloper();
  void SystemSetting();
  void ExitSetting();
  void exitSetting() { ExitSetting(); }
  void Store();
  void NoSoundStore();
  void TestStore();
  void BackLobby();
  void backLoggy();
  void Pause();

  // The buttons of the stage select screens: Stage1 .. Stage10 are this one handler with its number.
  void Stage(int stage);
  template <int S>
  void StageHandler() {
    Stage(S);
  }
  static std::string StageSceneName(int stage) { return "Stage" + std::to_string(stage); }
};
