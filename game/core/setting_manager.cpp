/*
 * Runs the menu buttons' handlers as short sequences of menu:: steps and registers them by name
 * with the engine. Each handler asks for one scene and sets the sounds, banner and overlay to suit
 * it. Settings and stage screens show the banner and hide the counters, while the ways back to
 * Main do the reverse. The ten stage buttons share one handler through a template.
 */
#include "game/core/setting_manager.h"

#include <utility>

#include "engine/scene/registry.h"
#include "game/core/menu_steps.h"
#include "game/shop/roster.h"

void SettingManager::ExitDeveloper() {
  menu::ShowBanner();
  menu::BackSound();
  menu::Load("Setting");
  menu::HideCounters();
}

void SettingManager::SystemSetting() {
  menu::ShowBanner();
  menu::ClickSound();
  menu::Load("Setting");
  menu::HideCounters();
}

void SettingManager::ExitSetting() {
  menu::BackSound();
  // The effects source is stopped before the load and started again after it, ahead of the main
  // music.
  menu::StopEffects();
  menu::Load("Main");
  menu::HideBanner();
  menu::PlayEffects();
  menu::MainMusic();
  menu::ShowCounters();
  menu::RefreshCounters();
}

void SettingManager::Stage(int stage) {
  menu::ClickSound();
  menu::Load(StageSceneName(stage));
  menu::HideCounters();
  menu::ShowBanner();
}

void SettingManager::Store() {
  menu::ShowBanner();
  menu::ClickSound();
  menu::StoreMusic();
  menu::Load("Store");
  menu::AdsTimer();
}

// Same as Store but without StoreMusic, so the music already playing goes on.
void SettingManager::NoSoundStore() {
  menu::ShowBanner();
  menu::ClickSound();
  menu::Load("Store");
  menu::AdsTimer();
}

void SettingManager::TestStore() {
  menu::AdsTimer();
  menu::ClickSound();
  menu::StoreMusic();
  menu::Load("Store");
  // Not saved here: the cleared preview flags reach the files with the next save of any part.
  for (const roster::Character& character : roster::All()) {
    // A character without a preview flag gives null here and is skipped.
    if (int32_t* preview = character.preview.Get()) *preview = 0;
  }
  menu::ShowCounters();
}

void SettingManager::BackLobby() {
  menu::HideBanner();
  menu::BackSound();
  menu::MainMusic();
  menu::Load("Main");
  menu::NoAdsTimer();
  menu::ShowCounters();
}

// Differs from BackLobby in leaving both the music and the ads timer alone.
void SettingManager::backLoggy() {
  menu::HideBanner();
  menu::BackSound();
  menu::Load("Main");
  menu::ShowCounters();
}

void SettingManager::Pause() {
  menu::ClickSound();
  menu::Load("Pause");
  menu::ShowCounters();
}

namespace {
// S runs from 0 to 9 and each use adds 1, so the names registered are "Stage1" to "Stage10", each
// bound to the StageHandler of the same number.
template <int... S>
void RegisterStageHandlers(engine::ClassBuilder<SettingManager>& c, std::integer_sequence<int, S...>) {
  (c.Method(SettingManager::StageSceneName(S + 1), &SettingManager::StageHandler<S + 1>), ...);
}
}  // namespace

PWH_REGISTER(SettingManager) {
  c.Method("ExitDeveloper", &SettingManager::ExitDeveloper);
  c.Method("SystemSetting", &SettingManager::SystemSetting);
  c.Method("ExitSetting", &SettingManager::ExitSetting);
  // Names differing only in the case of the first letter are separate entries, and both lead to
  // the same steps.
  c.Method("exitSetting", &SettingManager::exitSetting);
  c.Method("Store", &SettingManager::Store);
  c.Method("NoSoundStore", &SettingManager::NoSoundStore);
  c.Method("TestStore", &SettingManager::TestStore);
  c.Method("BackLobby", &SettingManager::BackLobby);
  c.Method("backLoggy", &SettingManager::backLoggy);
  c.Method("Pause", &SettingManager::Pause);
  RegisterStageHandlers(c, std::make_integer_sequence<int, SettingManager::kStages>{});
}
