#pragma once
// AdsManager: the persistent advertising object for the banner and the interstitial. The first one
// switched on requests both once per run; after each closed interstitial a fresh one is requested, so
// one is always loaded or loading.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/platform/ads.h"

// The ad unit id under `key` in the settings. Ids are never in code; a missing one is logged and
// gives the empty id, which the service then fails to load.
std::string AdUnitId(const char* key);

class AdsManager : public engine::Behaviour {
 public:
  static engine::Ref<AdsManager> instance;
  static bool isAdsLoaded;

  std::shared_ptr<engine::BannerView> bannerView;
  std::shared_ptr<engine::InterstitialAd> interstitial_ad;

  void RequestBanner();
  void RequestInterstitialAd();
  void HandleAdClosed();
  void ShowBannerView();
  void HideBannerView();
  // Shows the current interstitial without asking whether it has loaded.
  void ShowinterstitialView();

  void Awake() override;
  void OnEnable() override;
};
