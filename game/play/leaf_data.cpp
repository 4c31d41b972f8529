/*
 * Shows the held-item sprite above the ball, keeps the level music going and turns the Android
 * back key into a pause toggle. Start caches the ball and renderer and decides once, from the
 * build index, whether music may restart. Update then queues the music check, follows the ball and
 * polls the key, which works through Pause and respects its delay lock.
 */
#include "game/play/leaf_data.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/scene/registry.h"
#include "game/core/sound_manager.h"
#include "game/play/pause.h"

bool LeafData::MusicStaysOff(int buildIndex) {
  // The last match is 37 + 189 = 226. Index 58 matches because 58 - 37 = 21 leaves no remainder;
  // 59 leaves 1 and does not.
  return buildIndex >= 37 && buildIndex <= 37 + 21 * 9 && (buildIndex - 37) % 21 == 0;
}

void LeafData::Start() {
  if (auto player = engine::Runtime::Current().FindWithTag("Player")) {
    Ball = player->GetComponent<BallCtrl5>();
    Player = player;
  }
  sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!sprite) engine::LogError("LeafData: '" + gameObject()->name() + "' has no SpriteRenderer");
  look_.Show(sprite, sprites, 0, "LeafData");
  if (MusicStaysOff(engine::Runtime::Current().activeSceneBuildIndex())) Play = false;
}

void LeafData::Update() {
  // Queued each frame, so the check sees the playback state 0.2 s later, not that of this frame.
  Invoke("LeafSituation", 0.2f);
  if (Player) {
    engine::Vec3 ball = Player->transform().position();
    transform().SetPosition({ball.x, ball.y + 0.8f, 0});
  }
  BackKey();
}

// The key is read as held, not as newly pressed: holding it pauses and resumes in turn, once per lock.
void LeafData::BackKey() {
  if (!engine::Device::Current().IsAndroid() || Ball.IsNull() || Ball->BackButtonDefence) return;
  auto pause = Pause::instance;
  if (!pause) return;
  if (!engine::Input::GetKey(engine::KeyCode::Escape) || !pause->delay) return;
  if (SoundManager::instance) SoundManager::instance->BackButtonSound();
  if (!panel) {
    pause->Stop();
    panel = true;
  } else {
    pause->Continue();
    panel = false;
  }
  // Clears pause->delay for 0.1 s; without it a held key would switch the pause on each frame.
  pause->keytime();
}

void LeafData::LeafSituation() {
  auto sound = SoundManager::instance;
  if (!sound || !sound->BGMAudio) return;
  if (!sound->BGMAudio->isPlaying() && Play) sound->PlayGame();
}

void LeafData::GotTheItem() { look_.Show(sprite, sprites, 1, "LeafData"); }
void LeafData::UsedTheItem() { look_.Show(sprite, sprites, 0, "LeafData"); }

PWH_REGISTER(LeafData) {
  c.Field("Player", &LeafData::Player);
  c.Field("sprites", &LeafData::sprites);
  c.Field("Play", &LeafData::Play);
  c.Field("panel", &LeafData::panel);
  c.Method("LeafSituation", &LeafData::LeafSituation);
  c.Method("GotTheItem", &LeafData::GotTheItem);
  c.Method("UsedTheItem", &LeafData::UsedTheItem);
}
