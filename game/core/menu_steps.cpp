/*
 * Wraps calls on the sound, ads and overlay services so that menu code can run them as plain
 * functions. Each wrapper passes a lambda to WithSound, WithAds or WithOverlay, which runs it only
 * if that service's instance is set. Scene loads and the back key go to the engine's current
 * runtime, device and input instead.
 */
#include "game/core/menu_steps.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/heart_time.h"
#include "game/core/sound_manager.h"

namespace menu {

namespace {
template <class Fn>
void WithSound(Fn&& fn) {
  if (SoundManager::instance) fn(*SoundManager::instance);
}
template <class Fn>
void WithAds(Fn&& fn) {
  if (AdsManager::instance) fn(*AdsManager::instance);
}
template <class Fn>
void WithOverlay(Fn&& fn) {
  if (HeartTime::instance) fn(*HeartTime::instance);
}
}  // namespace

void ClickSound() { WithSound([](SoundManager& s) { s.ButtonSound(); }); }
void BackSound() { WithSound([](SoundManager& s) { s.BackButtonSound(); }); }
void MainMusic() { WithSound([](SoundManager& s) { s.Main(); }); }
void StoreMusic() { WithSound([](SoundManager& s) { s.Store(); }); }
// Needs two checks: the service may exist while its effects source is unset.
void StopEffects() {
  WithSound([](SoundManager& s) {
    if (s.myAudio) s.myAudio->Stop();
  });
}
void PlayEffects() {
  WithSound([](SoundManager& s) {
    if (s.myAudio) s.myAudio->Play();
  });
}
void ShowBanner() { WithAds([](AdsManager& a) { a.ShowBannerView(); }); }
void HideBanner() { WithAds([](AdsManager& a) { a.HideBannerView(); }); }
void ShowCounters() { WithOverlay([](HeartTime& h) { h.SceneNumber(); }); }
void HideCounters() { WithOverlay([](HeartTime& h) { h.SceneNumberNo(); }); }
void AdsTimer() { WithOverlay([](HeartTime& h) { h.Adstimer(); }); }
void NoAdsTimer() { WithOverlay([](HeartTime& h) { h.NoAdstimer(); }); }

void RefreshCounters() {
  // Read before the overlay check, so the data controller is needed even when no overlay exists.
  const GameData& data = DataController::Instance()->gameData();
  WithOverlay([&](HeartTime& h) {
    // The two labels are tested separately, so an overlay with just one of them still gets that
    // one updated.
    if (h.LeafText) h.LeafText->text = std::to_string(data.Leaf);
    if (h.GoldLeafText) h.GoldLeafText->text = std::to_string(data.GoldLeaf);
  });
}

void Load(std::string_view scene) { engine::Runtime::Current().LoadScene(scene); }

bool BackKeyHeld() {
  return engine::Device::Current().IsAndroid() && engine::Input::GetKey(engine::KeyCode::Escape);
}

}  // namespace menu
