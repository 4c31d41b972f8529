#pragma once
// The small steps every menu handler and back key is made of. Each reaches a persistent service
// through its static instance and does nothing when that service is not there (a scene started on its
// own in a test or from the runner's --scene), so the steps around it still run.

#include <string_view>

namespace menu {

void ClickSound();       // SoundManager::ButtonSound
void BackSound();        // SoundManager::BackButtonSound
void MainMusic();        // SoundManager::Main
void StoreMusic();       // SoundManager::Store
void StopEffects();      // stop of SoundManager::myAudio
void PlayEffects();      // play of SoundManager::myAudio (its own clip, if the scene gave it one)
void ShowBanner();       // AdsManager::ShowBannerView
void HideBanner();       // AdsManager::HideBannerView
void ShowCounters();     // HeartTime::SceneNumber
void HideCounters();     // HeartTime::SceneNumberNo
void AdsTimer();         // HeartTime::Adstimer (a click sound)
void NoAdsTimer();       // HeartTime::NoAdstimer (a back sound)
void RefreshCounters();  // the overlay's leaf and gold-leaf labels from the save record
// Asks for the scene; it takes effect at the start of the next frame.
void Load(std::string_view scene);

// The back key is held in this frame, on Android only.
bool BackKeyHeld();

}  // namespace menu
