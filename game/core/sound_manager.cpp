/*
 * Plays the game's music and sound effects through two audio sources, obeying the switches in the
 * first save record. The public one-line methods pass their clip to PlayEffect or PlayMusic, or a
 * list of clips to PlayDrawn, which picks one and goes on to PlayMusic. The switches are read at
 * each call, so a changed setting affects the next sound without any notice to this service. Awake
 * claims the shared instance, OnEnable loads the main clip and Start begins playback.
 */
#include "game/core/sound_manager.h"

#include "engine/core/log.h"
#include "engine/platform/random.h"
#include "engine/scene/registry.h"
#include "game/core/data_controller.h"
#include "game/core/persistent_instance.h"

engine::Ref<SoundManager> SoundManager::instance;

void SoundManager::Awake() { ClaimPersistentInstance(instance, *this); }

void SoundManager::OnEnable() {
  // Sets the clip without playing it, so the source has something to play if music is off at the
  // start and switched on later by a bare Play.
  if (BGMAudio) BGMAudio->SetClip(MainBGM);
}

// With music on, the main theme starts. The second branch is reached only with music off and
// effects on, and it prepares the effects source to loop at the music volume without starting it.
void SoundManager::Start() {
  GameData& data = DataController::Instance()->gameData();
  if (data.BGMSound == 0) {
    PlayMusic(MainBGM);
  } else if (data.EffectSound == 0 && myAudio) {
    myAudio->SetLoop(true);
    myAudio->SetVolume(kMusicVolume);
  }
}

// The switch is tested before the source, so a missing source is not reported while effects are
// off.
void SoundManager::PlayEffect(const engine::AudioClipRef& clip) {
  if (DataController::Instance()->gameData().EffectSound != 0) return;
  if (!myAudio) {
    engine::LogWarning("SoundManager: no effects source; effect not played");
    return;
  }
  myAudio->PlayOneShot(clip);
}

void SoundManager::PlayMusic(const engine::AudioClipRef& clip) {
  if (DataController::Instance()->gameData().BGMSound != 0) return;
  if (!BGMAudio) {
    engine::LogWarning("SoundManager: no music source; music not played");
    return;
  }
  // Clip, loop and volume are all set before Play, so playback starts with the right clip and
  // settings.
  BGMAudio->SetClip(clip);
  BGMAudio->SetLoop(true);
  BGMAudio->SetVolume(kMusicVolume);
  BGMAudio->Play();
}

void SoundManager::PlayDrawn(const std::vector<engine::AudioClipRef>& clips, const char* listName) {
  // PlayMusic makes the same test, but only after Draw has used up a random number; testing here
  // first prevents that draw.
  if (DataController::Instance()->gameData().BGMSound != 0) return;
  PlayMusic(Draw(clips, listName));
}

// Picks one clip at random from the list. listName serves only the error message.
engine::AudioClipRef SoundManager::Draw(const std::vector<engine::AudioClipRef>& clips, const char* listName) {
  if (clips.empty()) {
    engine::LogError(std::string("SoundManager: ") + listName + " is empty; the music source keeps its clip");
    // PlayMusic then sets the same clip again and plays it. Without a source the result is null,
    // and PlayMusic returns with a warning before using it.
    return BGMAudio ? BGMAudio->clip() : nullptr;
  }
  return clips[engine::Random::Current().Range(0, static_cast<int>(clips.size()))];
}

PWH_REGISTER(SoundManager) {
  c.Field("myAudio", &SoundManager::myAudio);
  c.Field("BGMAudio", &SoundManager::BGMAudio);
  c.Field("Doubleflatform", &SoundManager::Doubleflatform);
  c.Field("Straightsound", &SoundManager::Straightsound);
  c.Field("jumpSound", &SoundManager::jumpSound);
  c.Field("cannon", &SoundManager::cannon);
  c.Field("die", &SoundManager::die);
  c.Field("borkenBlock", &SoundManager::borkenBlock);
  c.Field("leaf", &SoundManager::leaf);
  c.Field("ClearSound", &SoundManager::ClearSound);
  c.Field("Button", &SoundManager::Button);
  c.Field("BackButton", &SoundManager::BackButton);
  c.Field("BuySuccess", &SoundManager::BuySuccess);
  c.Field("BossClearSound", &SoundManager::BossClearSound);
  c.Field("Boss1Attack", &SoundManager::Boss1Attack);
  c.Field("Boss2Attack", &SoundManager::Boss2Attack);
  c.Field("Boss2Attack1", &SoundManager::Boss2Attack1);
  c.Field("Boss3Attack", &SoundManager::Boss3Attack);
  c.Field("Boss4Attack", &SoundManager::Boss4Attack);
  c.Field("Boss5Attack", &SoundManager::Boss5Attack);
  c.Field("BossHeat", &SoundManager::BossHeat);
  c.Field("PlayerHeat", &SoundManager::PlayerHeat);
  c.Field("MainBGM", &SoundManager::MainBGM);
  c.Field("PlayBGM", &SoundManager::PlayBGM);
  c.Field("BossBGM", &SoundManager::BossBGM);
  c.Field("StoreBGM", &SoundManager::StoreBGM);
  // Several method names differ from a clip field only in letter case, such as Buysuccess and
  // BuySuccess, or Boss1AttacK and Boss1Attack. Keep the exact spelling on both sides when editing
  // these entries.
  c.Method("ButtonSound", &SoundManager::ButtonSound);
  c.Method("BackButtonSound", &SoundManager::BackButtonSound);
  c.Method("Buysuccess", &SoundManager::Buysuccess);
  c.Method("Playerheat", &SoundManager::Playerheat);
  c.Method("Clearsound", &SoundManager::Clearsound);
  c.Method("DoubleflatformSound", &SoundManager::DoubleflatformSound);
  c.Method("StraightSound", &SoundManager::StraightSound);
  c.Method("JumpSound", &SoundManager::JumpSound);
  c.Method("BorkenBlock", &SoundManager::BorkenBlock);
  c.Method("Leaf", &SoundManager::Leaf);
  c.Method("Cannon", &SoundManager::Cannon);
  c.Method("Die", &SoundManager::Die);
  c.Method("BossClear", &SoundManager::BossClear);
  c.Method("Boss1AttacK", &SoundManager::Boss1AttacK);
  c.Method("Boss2AttacK", &SoundManager::Boss2AttacK);
  c.Method("Boss2AttacK1", &SoundManager::Boss2AttacK1);
  c.Method("Boss3AttacK", &SoundManager::Boss3AttacK);
  c.Method("Boss4AttacK", &SoundManager::Boss4AttacK);
  c.Method("Boss5AttacK", &SoundManager::Boss5AttacK);
  c.Method("Bossheat", &SoundManager::Bossheat);
  c.Method("Main", &SoundManager::Main);
  c.Method("Store", &SoundManager::Store);
  c.Method("PlayGame", &SoundManager::PlayGame);
  c.Method("PlayBoss", &SoundManager::PlayBoss);
}
