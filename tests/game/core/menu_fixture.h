#pragma once
// A runtime over the game's own assets (with the test's folder layered on top), started in the real
// start scene so the persistent sound service, overlay and advertising object exist, and then moved to
// a scene of the test's own. Traces turn the recorders into short strings a table can compare.

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/platform/ads.h"
#include "engine/scene/resources.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/heart_time.h"
#include "game/core/sound_manager.h"
#include "support/harness.h"

namespace navtest {

inline constexpr const char* kEmptyScene = R"({"objects": []})";

class MenuFixture {
 public:
  explicit MenuFixture(const std::string& platform = "android") {
    h.config.assetDirs = {engine::DefaultAssetsDir(), h.assetsDir()};
    h.config.platform = platform;
    // Each test is a fresh run of the app: the banner and the first interstitial are asked for again.
    AdsManager::isAdsLoaded = false;
    for (const char* name : {"Store", "Pause", "Stage1", "Stage3", "Stage10"}) h.WriteScene(name, kEmptyScene);
  }

  // The start scene's services, then `scene` (which the test wrote) after one frame.
  void Start(const std::string& scene) {
    h.Load("Start");
    h.Frames(1);
    // The effects source gets a clip of its own, so a play of the source itself shows in the record.
    SoundManager::instance->myAudio->SetClip(SoundManager::instance->jumpSound);
    h.Load(scene);
    h.Frames(1);
    Clear();
  }

  void Clear() {
    audio().Clear();
    engine::Ads::Of(h.rt()).ClearHistory();
  }

  engine::HeadlessAudio& audio() { return *engine::AudioSystem::Of(h.rt()).headless(); }

  // "click", "back", "music Sound/MainBGM", "stop effects", "stop music", "play effects". A new clip on the
  // music source stops the old one first, so a change of music shows as "stop music" before it.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const auto& e : audio().events()) {
      bool effects = e.source == "SoundManager/Effect";
      using Kind = engine::AudioEvent::Kind;
      if (e.kind == Kind::OneShot) {
        out.push_back(e.clip == "Sound/Button" ? "click" : e.clip == "Sound/BackButton" ? "back" : "oneshot " + e.clip);
      } else if (e.kind == Kind::Play) {
        out.push_back(effects ? "play effects" : "music " + e.clip);
      } else if (e.kind == Kind::Stop) {
        out.push_back(effects ? "stop effects" : "stop music");
      }
    }
    return out;
  }

  // "show", "hide" of the banner.
  std::vector<std::string> Banner() {
    std::vector<std::string> out;
    for (const auto& r : engine::Ads::Of(h.rt()).history()) {
      if (r.kind == "banner" && (r.action == "show" || r.action == "hide")) out.push_back(r.action);
    }
    return out;
  }

  void SetCounters(bool shown) {
    HeartTime::instance->LeafText->gameObject()->SetActive(shown);
    HeartTime::instance->GoldLeafText->gameObject()->SetActive(shown);
  }
  // "shown", "hidden", or "mixed" when the two labels disagree.
  std::string Counters() {
    bool leaf = HeartTime::instance->LeafText->gameObject()->activeSelf();
    bool gold = HeartTime::instance->GoldLeafText->gameObject()->activeSelf();
    return leaf != gold ? "mixed" : leaf ? "shown" : "hidden";
  }

  // Holds the back key for `frames` frames, then lets it go.
  void HoldBack(int frames) {
    h.rt().input().backHeld = true;
    h.Frames(frames);
    h.rt().input().backHeld = false;
  }

  GameData& data() { return DataController::Instance()->gameData(); }
  GameData2& data2() { return DataController::Instance()->gameData2(); }

  pwhtest::Harness h;
};

}  // namespace navtest
