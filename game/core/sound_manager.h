#pragma once
// SoundManager: the game's one sound service, kept across scene loads. It owns the music source and
// the effects source and every clip; each effect method plays one clip once on the effects source, and
// each music method puts one clip on the music source, looping at volume 0.8. The two switches of the
// first save record decide what plays (BGMSound for music, EffectSound for effects; 0 on, 1 off).

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class SoundManager : public engine::Behaviour {
 public:
  static engine::Ref<SoundManager> instance;
  static constexpr float kMusicVolume = 0.8f;

  // The live service, or null when there is none.
  static SoundManager* Live() { return instance ? instance.get() : nullptr; }
  // The live service's music source; null when there is no service.
  static engine::Ref<engine::AudioSource> Music() {
    return instance ? instance->BGMAudio : engine::Ref<engine::AudioSource>();
  }

  engine::Ref<engine::AudioSource> myAudio;
  engine::Ref<engine::AudioSource> BGMAudio;
  engine::AudioClipRef Doubleflatform, Straightsound, jumpSound, cannon, die, borkenBlock, leaf, ClearSound, Button,
      BackButton, BuySuccess, BossClearSound, Boss1Attack, Boss2Attack, Boss2Attack1, Boss3Attack, Boss4Attack,
      Boss5Attack, BossHeat, PlayerHeat, MainBGM;
  std::vector<engine::AudioClipRef> PlayBGM;
  std::vector<engine::AudioClipRef> BossBGM;
  engine::AudioClipRef StoreBGM;

  // Effects (nothing while EffectSound is not 0).
  void ButtonSound() { PlayEffect(Button); }
  void BackButtonSound() { PlayEffect(BackButton); }
  void Buysuccess() { PlayEffect(BuySuccess); }
  void Playerheat() { PlayEffect(PlayerHeat); }
  void Clearsound() { PlayEffect(ClearSound); }
  void DoubleflatformSound() { PlayEffect(Doubleflatform); }
  void StraightSound() { PlayEffect(Straightsound); }
  void JumpSound() { PlayEffect(jumpSound); }
  void BorkenBlock() { PlayEffect(borkenBlock); }
  void Leaf() { PlayEffect(leaf); }
  void Cannon() { PlayEffect(cannon); }
  void Die() { PlayEffect(die); }
  void BossClear() { PlayEffect(BossClearSound); }
  void Boss1AttacK() { PlayEffect(Boss1Attack); }
  void Boss2AttacK() { PlayEffect(Boss2Attack); }
  void Boss2AttacK1() { PlayEffect(Boss2Attack1); }
  void Boss3AttacK() { PlayEffect(Boss3Attack); }
  void Boss4AttacK() { PlayEffect(Boss4Attack); }
  void Boss5AttacK() { PlayEffect(Boss5Attack); }
  void Bossheat() { PlayEffect(BossHeat); }

  // Music (nothing while BGMSound is not 0).
  void Main() { PlayMusic(MainBGM); }
  void Store() { PlayMusic(StoreBGM); }
  // With the music off these draw nothing either, so the game's other random draws stay where they were.
  void PlayGame() { PlayDrawn(PlayBGM, "PlayBGM"); }
  void PlayBoss() { PlayDrawn(BossBGM, "BossBGM"); }

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void PlayEffect(const engine::AudioClipRef& clip);
  void PlayMusic(const engine::AudioClipRef& clip);
  void PlayDrawn(const std::vector<engine::AudioClipRef>& clips, const char* listName);
  engine::AudioClipRef Draw(const std::vector<engine::AudioClipRef>& clips, const char* listName);
};
