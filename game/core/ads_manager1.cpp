/*
 * Takes the player from a rewarded video to a saved payment. Start subscribes to the video's
 * events and loads it, and the button shows it once loaded. The reward event draws a number and
 * opens a panel, and that panel's button runs Pay, which alone changes the balances. Closing the
 * video loads the next one.
 */
#include "game/core/ads_manager1.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/scene/registry.h"
#include "game/core/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/heart_time.h"
#include "game/core/sound_manager.h"

void AdsManager1::Start() {
  // The video belongs to the ad service and is shared, so this takes shared ownership instead of
  // creating one; the cast restores the type that shared_from_this gives as a base.
  ad = std::static_pointer_cast<engine::RewardedVideo>(engine::Ads::Current().rewardedVideo().shared_from_this());
  std::weak_ptr<engine::Object> self = weak_from_this();
  auto alive = [self] {
    auto o = self.lock();
    return o && !o->IsGone();
  };
  rewardedSubscription_ = ad->rewarded.Subscribe([this, alive](const engine::AdReward&) {
    if (alive()) OnAdRewarded();
  });
  closedSubscription_ = ad->closed.Subscribe([this, alive] {
    if (alive()) OnAdClosed();
  });
  LoadAd();
}

void AdsManager1::OnDestroy() {
  engine::Log("AdsManager1: reward scene left; video handlers unsubscribed");
  // Without ad, Start never subscribed; without a current runtime, the engine is already shutting
  // down and the unsubscribing is skipped.
  if (!ad || !engine::Runtime::TryCurrent()) return;
  ad->rewarded.Unsubscribe(rewardedSubscription_);
  ad->closed.Unsubscribe(closedSubscription_);
}

void AdsManager1::LoadAd() {
  if (!ad) return;
  ad->LoadAd(engine::AdRequest{}, AdUnitId(engine::setting::kRewardedAdUnitId));
}

void AdsManager1::OnBtnViewAdClicked() {
  if (!ad || !ad->IsLoaded()) return;
  if (SoundManager::instance) SoundManager::instance->ButtonSound();
  ad->Show();
}

// The upper bound is exclusive, so r runs from 1 to 999.
void AdsManager1::OnAdRewarded() { OpenRewardPanel(engine::Random::Current().Range(1, 1000)); }

void AdsManager1::OpenRewardPanel(int r) {
  engine::Ref<engine::GameObject> panel;
  // The thresholds are cumulative and must stay in rising order. With the defaults, 1 to 300 opens
  // the gold leaf panel, 301 to 500 Reward5Leaf and 501 to 999 Reward10Leaf, so 300, 200 and 499
  // of the 999 draws. An r above Leaf10 opens nothing.
  if (r <= GoldLeaf) {
    panel = RewardGoldLeaf;
  } else if (r <= Leaf5) {
    panel = Reward5Leaf;
  } else if (r <= Leaf10) {
    panel = Reward10Leaf;
  }
  if (panel) panel->SetActive(true);
}

void AdsManager1::OnAdClosed() { LoadAd(); }

void AdsManager1::Pay(const engine::Ref<engine::GameObject>& panel, int leaves, int goldLeaves) {
  if (SoundManager::instance) SoundManager::instance->BackButtonSound();
  if (panel) panel->SetActive(false);
  auto controller = DataController::Instance();
  GameData& data = controller->gameData();
  data.Leaf += leaves;
  data.GoldLeaf += goldLeaves;
  // The texts are only a display of the new balances: without HeartTime the payment still counts
  // and is saved below.
  if (HeartTime::instance) {
    if (leaves && HeartTime::instance->LeafText) HeartTime::instance->LeafText->text = std::to_string(data.Leaf);
    if (goldLeaves && HeartTime::instance->GoldLeafText) {
      HeartTime::instance->GoldLeafText->text = std::to_string(data.GoldLeaf);
    }
  }
  controller->SaveGameData();
}

// The amounts paid are the arguments here, 2 and 4 leaves or 1 gold leaf; the numbers in the
// method and panel names do not set them.
void AdsManager1::Reward5LeafOK() { Pay(Reward5Leaf, 2, 0); }
void AdsManager1::Reward10LeafOK() { Pay(Reward10Leaf, 4, 0); }
void AdsManager1::RewardGoldLeafOK() { Pay(RewardGoldLeaf, 0, 1); }

void AdsManager1::OnAdLoaded() { engine::Log("광고 로딩 됨"); }
void AdsManager1::OnAdFailedToLoad() { engine::Log("광고 로딩 실패"); }
void AdsManager1::OnAdOpening() { engine::Log("광고 열림"); }
void AdsManager1::OnAdStarted() { engine::Log("광고 시작"); }
void AdsManager1::OnAdLeavingApplication() { engine::Log("광고 클릭"); }

PWH_REGISTER(AdsManager1) {
  c.Field("Reward5Leaf", &AdsManager1::Reward5Leaf);
  c.Field("Reward10Leaf", &AdsManager1::Reward10Leaf);
  c.Field("RewardGoldLeaf", &AdsManager1::RewardGoldLeaf);
  c.Field("GoldLeaf", &AdsManager1::GoldLeaf);
  c.Field("Leaf5", &AdsManager1::Leaf5);
  c.Field("Leaf10", &AdsManager1::Leaf10);
  c.Method("OnBtnViewAdClicked", &AdsManager1::OnBtnViewAdClicked);
  c.Method("Reward5LeafOK", &AdsManager1::Reward5LeafOK);
  c.Method("Reward10LeafOK", &AdsManager1::Reward10LeafOK);
  c.Method("RewardGoldLeafOK", &AdsManager1::RewardGoldLeafOK);
}
