/*
 * Links the two sound sliders of the settings screen to the switches in the first save record.
 * Start copies the saved switches to the sliders; BGM and Effect go the other way, writing the
 * slider's value to the record and saving it. A slider at 0 means on and at 1 means off.
 */
#include "game/core/sound_setting.h"

#include "engine/scene/registry.h"
#include "game/core/data_controller.h"
#include "game/core/sound_manager.h"

void SoundSetting::Start() {
  GameData& data = DataController::Instance()->gameData();
  // A switch holding any other value leaves its slider where the scene put it.
  if (BackGroundMusic && (data.BGMSound == 0 || data.BGMSound == 1)) BackGroundMusic->SetValue(float(data.BGMSound));
  if (EffectSound && (data.EffectSound == 0 || data.EffectSound == 1)) EffectSound->SetValue(float(data.EffectSound));
}

void SoundSetting::BGM() {
  if (!BackGroundMusic) return;
  auto controller = DataController::Instance();
  auto music = SoundManager::Music();
  float value = BackGroundMusic->value();
  // Only the two end values count; a slider between 0 and 1 changes nothing and saves nothing.
  if (value == 0) {
    controller->gameData().BGMSound = 0;
    if (music) {
      music->SetLoop(true);
      music->SetVolume(SoundManager::kMusicVolume);
      // Plays whatever clip the music source already holds; none is chosen here.
      music->Play();
    }
    controller->SaveGameData();
  } else if (value == 1) {
    controller->gameData().BGMSound = 1;
    if (music) music->Stop();
    controller->SaveGameData();
  }
}

// Nothing has to be stopped when effects go off, since SoundManager reads this switch before each
// effect.
void SoundSetting::Effect() {
  if (!EffectSound) return;
  auto controller = DataController::Instance();
  auto music = SoundManager::Music();
  float value = EffectSound->value();
  if (value == 0) {
    controller->gameData().EffectSound = 0;
    // Kept as the settings screen has always behaved: the effects switch raises the music volume too.
    if (music) {
      music->SetLoop(true);
      music->SetVolume(SoundManager::kMusicVolume);
    }
    controller->SaveGameData();
  } else if (value == 1) {
    controller->gameData().EffectSound = 1;
    controller->SaveGameData();
  }
}

PWH_REGISTER(SoundSetting) {
  c.Field("BackGroundMusic", &SoundSetting::BackGroundMusic);
  c.Field("EffectSound", &SoundSetting::EffectSound);
  c.Method("BGM", &SoundSetting::BGM);
  c.Method("Effect", &SoundSetting::Effect);
}
