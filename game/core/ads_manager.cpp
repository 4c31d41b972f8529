/*
 * Requests a banner and an interstitial when first enabled, then keeps the interstitials coming:
 * the close event runs HandleAdClosed, which destroys the old one and requests the next. The
 * static isAdsLoaded spans all instances, so a later enabling requests nothing.
 */
#include "game/core/ads_manager.h"

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/registry.h"
#include "game/core/persistent_instance.h"

std::string AdUnitId(const char* key) {
  auto& settings = engine::Settings::Current();
  if (!settings.Has(key)) engine::LogError(std::string("settings: no ") + key + "; that advertisement cannot load");
  return settings.GetString(key);
}

engine::Ref<AdsManager> AdsManager::instance;
bool AdsManager::isAdsLoaded = false;

void AdsManager::Awake() { ClaimPersistentInstance(instance, *this); }

void AdsManager::OnEnable() {
  if (isAdsLoaded) return;
  RequestBanner();
  RequestInterstitialAd();
}

void AdsManager::RequestBanner() {
  bannerView = engine::Ads::Current().CreateBanner(AdUnitId(engine::setting::kBannerAdUnitId),
                                                  engine::AdPosition::Bottom);
  bannerView->LoadAd(engine::AdRequest{});
  // This marks the request as made, not the banner as loaded; nothing here waits for a result.
  isAdsLoaded = true;
}

void AdsManager::RequestInterstitialAd() {
  interstitial_ad = engine::Ads::Current().CreateInterstitial(AdUnitId(engine::setting::kInterstitialAdUnitId));
  interstitial_ad->LoadAd(engine::AdRequest{});
  // The close event may come after this object has ended, so the handler holds only a weak
  // reference and touches this after the lock succeeds. IsGone is asked too, since a destroyed
  // object can still be held in memory.
  std::weak_ptr<engine::Object> self = weak_from_this();
  interstitial_ad->closed.Subscribe([self, this] {
    if (auto alive = self.lock(); alive && !alive->IsGone()) HandleAdClosed();
  });
}

void AdsManager::HandleAdClosed() {
  if (interstitial_ad) interstitial_ad->Destroy();
  // The new interstitial has its own closed event, so the request also subscribes again.
  RequestInterstitialAd();
}

void AdsManager::ShowBannerView() {
  if (bannerView) bannerView->Show();
}

void AdsManager::HideBannerView() {
  if (bannerView) bannerView->Hide();
}

void AdsManager::ShowinterstitialView() {
  if (interstitial_ad) interstitial_ad->Show();
}

PWH_REGISTER(AdsManager) {
  c.Method("ShowBannerView", &AdsManager::ShowBannerView);
  c.Method("HideBannerView", &AdsManager::HideBannerView);
  c.Method("ShowinterstitialView", &AdsManager::ShowinterstitialView);
}
