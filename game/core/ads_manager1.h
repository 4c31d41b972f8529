#pragma once
// AdsManager1: the scene that offers the rewarded video. Its button plays a video; when the service
// reports the reward, a draw opens one of three reward panels, whose buttons pay and save.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/platform/ads.h"
#include "engine/platform/event.h"

class AdsManager1 : public engine::Behaviour {
 public:
  std::shared_ptr<engine::RewardedVideo> ad;  // the service's one shared video
  engine::Ref<engine::GameObject> Reward5Leaf;
  engine::Ref<engine::GameObject> Reward10Leaf;
  engine::Ref<engine::GameObject> RewardGoldLeaf;
  int GoldLeaf = 300;  // thresholds of the reward draw, not balances
  int Leaf5 = 500;
  int Leaf10 = 1000;

  void LoadAd();
  void OnBtnViewAdClicked();
  void OnAdRewarded();
  void OnAdClosed();
  void Reward5LeafOK();
  void Reward10LeafOK();
  void RewardGoldLeafOK();
  // The reward draw for a given r in 1..999 (OnAdRewarded draws r).
  void OpenRewardPanel(int r);

  // Log lines of handlers that nothing subscribes.
  void OnAdLoaded();
  void OnAdFailedToLoad();
  void OnAdOpening();
  void OnAdStarted();
  void OnAdLeavingApplication();

  void Start() override;
  void OnDestroy() override;

 private:
  void Pay(const engine::Ref<engine::GameObject>& panel, int leaves, int goldLeaves);
  engine::Subscription rewardedSubscription_ = 0;
  engine::Subscription closedSubscription_ = 0;
};
