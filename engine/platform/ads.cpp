/*
 * Simulates the life of an ad. Each ad object checks its own state, then hands loading and
 * full-screen display to Ads, which changes the state at once and leaves the events to a later
 * drain of MainThreadQueue. A load runs from BeginLoad through ScheduleLoad to a delayed callback;
 * a full-screen view runs from Show through ShowFullScreen to UserCloses. Queued work holds weak
 * pointers, so an ad released meanwhile is skipped.
 */
#include "engine/platform/ads.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/settings.h"

namespace engine {

const char* AdStateName(AdState state) {
  switch (state) {
    case AdState::Idle: return "idle";
    case AdState::Loading: return "loading";
    case AdState::Loaded: return "loaded";
    case AdState::Failed: return "failed";
    case AdState::Showing: return "showing";
    case AdState::Spent: return "spent";
    case AdState::Destroyed: return "destroyed";
  }
  return "?";
}

// ---------------------------------------------------------------------------------------------------
// Ad objects

void AdObject::Record(const std::string& action) const {
  if (ads_) ads_->history_.Push(Ads::Record{kind_, unitId_, action});
}

// True also means ads_ is not null, so callers may use it without a check of their own.
bool AdObject::Usable(const char* action) const {
  if (!ads_) {
    LogWarning("ads: " + kind_ + " '" + unitId_ + "': " + action + " after the ad service ended; ignored");
    return false;
  }
  if (state_ == AdState::Destroyed) {
    LogWarning("ads: " + kind_ + " '" + unitId_ + "': " + action + " after it was destroyed; ignored");
    return false;
  }
  return true;
}

bool AdObject::BeginLoad() {
  if (!Usable("load")) return false;
  if (state_ == AdState::Showing) {
    LogWarning("ads: " + kind_ + " '" + unitId_ + "': load while it is on screen; ignored");
    return false;
  }
  if (state_ == AdState::Loading) {
    Record("load-ignored");
    Log("ads: " + kind_ + " '" + unitId_ + "' is loading already");
    return false;
  }
  // Idle, Loaded and Failed ads get this far. Reloading a Loaded banner puts it back to Loading,
  // so it stops being visible until the new answer arrives.
  Record("load");
  ads_->ScheduleLoad(*this);
  return true;
}

void BannerView::LoadAd(const AdRequest&) { BeginLoad(); }

void BannerView::Show() {
  if (!Usable("show")) return;
  shown_ = true;
  Record("show");
}

void BannerView::Hide() {
  if (!Usable("hide")) return;
  // Works before the load completes too: visible() joins this flag with the load state, so a
  // banner hidden early stays off screen once loaded.
  shown_ = false;
  Record("hide");
}

void BannerView::Destroy() {
  if (!Usable("destroy")) return;
  state_ = AdState::Destroyed;
  Record("destroy");
}

void InterstitialAd::LoadAd(const AdRequest&) {
  if (state_ == AdState::Spent) {
    LogWarning("ads: interstitial '" + unitId_ + "' was shown already; make a new one to load again");
    return;
  }
  BeginLoad();
}

void InterstitialAd::Show() {
  if (!Usable("show")) return;
  if (state_ != AdState::Loaded) {
    LogWarning("ads: interstitial '" + unitId_ + "' shown while " + AdStateName(state_) + "; nothing is shown");
    Record("show-ignored");
    return;
  }
  ads_->ShowFullScreen(*this);
}

void InterstitialAd::Destroy() {
  if (!Usable("destroy")) return;
  // If this ad is on screen, this frees the screen for another; UserCloses then finds nothing
  // showing and sends no closed event.
  ads_->Forget(*this);
  state_ = AdState::Destroyed;
  Record("destroy");
}

void RewardedVideo::LoadAd(const AdRequest&, const std::string& unitId) {
  // BeginLoad refuses in these two states, so the id stays that of the load or view under way and
  // its later records name the right unit.
  if (state_ != AdState::Loading && state_ != AdState::Showing) unitId_ = unitId;
  BeginLoad();
}

void RewardedVideo::Show() {
  if (!Usable("show")) return;
  if (state_ != AdState::Loaded) {
    LogWarning("ads: rewarded video shown while " + std::string(AdStateName(state_)) + "; nothing is shown");
    Record("show-ignored");
    return;
  }
  ads_->ShowFullScreen(*this);
}

// ---------------------------------------------------------------------------------------------------
// The service

Ads::Ads(Runtime& rt)
    : rt_(rt),
      loadDelay_(Settings::Of(rt).GetDouble(setting::kAdLoadDelay, 0.5)),
      rewarded_(std::make_shared<RewardedVideo>(this)) {
  if (loadDelay_ < 0) {
    LogWarning("ads: adLoadDelaySeconds is negative; loads complete at the next frame");
    loadDelay_ = 0;
  }
  MainThreadQueue::Of(rt);
}

// Callers may hold ads longer than the service lives; with ads_ null, Usable refuses their calls
// and Record does nothing. The rewarded video is not in objects_, so it is cleared apart.
Ads::~Ads() {
  for (auto& weak : objects_) {
    if (auto ad = weak.lock()) ad->ads_ = nullptr;
  }
  rewarded_->ads_ = nullptr;
}

Ads& Ads::Of(Runtime& rt) {
  if (auto* a = rt.GetSystem<Ads>()) return *a;
  Settings::Of(rt);
  MainThreadQueue::Of(rt);
  return *rt.AddSystem(std::make_unique<Ads>(rt));
}

Ads& Ads::Current() { return Of(Runtime::Current()); }

std::shared_ptr<BannerView> Ads::CreateBanner(const std::string& unitId, AdPosition position) {
  auto banner = std::make_shared<BannerView>(this, unitId, position);
  // Drops entries of released ads, so the list does not grow with every banner made.
  std::erase_if(objects_, [](const auto& weak) { return weak.expired(); });
  objects_.push_back(banner);
  history_.Push(Ads::Record{"banner", unitId, "create"});
  return banner;
}

std::shared_ptr<InterstitialAd> Ads::CreateInterstitial(const std::string& unitId) {
  auto ad = std::make_shared<InterstitialAd>(this, unitId);
  std::erase_if(objects_, [](const auto& weak) { return weak.expired(); });
  objects_.push_back(ad);
  history_.Push(Ads::Record{"interstitial", unitId, "create"});
  return ad;
}

void Ads::SetLoadDelay(double seconds) { loadDelay_ = seconds < 0 ? 0 : seconds; }

void Ads::Post(std::function<void()> work) { MainThreadQueue::Of(rt_).Post(std::move(work)); }

// Needs an ad held by a shared_ptr; otherwise weak_from_this gives an empty pointer and the load
// never gets an answer.
void Ads::ScheduleLoad(AdObject& ad) {
  bool fail = allFail_;
  // The outcome is fixed when the load starts. After two FailNextLoad calls failNext_ is 2: the
  // next two loads fail and the third succeeds unless allFail_ is set. The count drops even while
  // allFail_ is on.
  if (failNext_ > 0) {
    --failNext_;
    fail = true;
  }
  ad.state_ = AdState::Loading;
  ad.loadTicket_ = ++nextTicket_;
  std::weak_ptr<AdObject> weak = ad.weak_from_this();
  const uint64_t ticket = ad.loadTicket_;
  MainThreadQueue::Of(rt_).PostAfter(loadDelay_, [weak, ticket, fail] {
    auto self = weak.lock();
    // Destroyed or asked again since: this answer is stale.
    if (!self || self->loadTicket_ != ticket || self->state_ != AdState::Loading) return;
    if (fail) {
      self->state_ = AdState::Failed;
      self->Record("load-failed");
      LogWarning("ads: " + self->kind_ + " '" + self->unitId_ + "' failed to load (scripted)");
      self->failedToLoad.Emit("no fill");
    } else {
      self->state_ = AdState::Loaded;
      self->Record("loaded");
      self->loaded.Emit();
    }
  });
}

void Ads::ShowFullScreen(AdObject& ad) {
  // A refused ad stays Loaded, so it can be shown once the screen is free.
  if (showing_) {
    LogWarning("ads: " + ad.kind_ + " '" + ad.unitId_ + "' shown while another ad is on screen; ignored");
    ad.Record("show-ignored");
    return;
  }
  ad.state_ = AdState::Showing;
  showing_ = &ad;
  ad.Record("show");
  std::weak_ptr<AdObject> weak = ad.weak_from_this();
  Post([weak] {
    if (auto self = weak.lock()) self->opening.Emit();
  });
}

void Ads::Forget(AdObject& ad) {
  if (showing_ == &ad) showing_ = nullptr;
}

bool Ads::UserCloses(bool watched) {
  if (!showing_) return false;
  AdObject& ad = *showing_;
  // Cleared before the events are queued, so a closed handler can already show another ad.
  showing_ = nullptr;
  std::weak_ptr<AdObject> weak = ad.weak_from_this();
  if (auto* video = dynamic_cast<RewardedVideo*>(&ad)) {
    video->state_ = AdState::Idle;  // watched or not, the next view needs a new load
    if (watched) {
      ad.Record("rewarded");
      // Copied now, so a SetReward before the drain does not change what this view pays. It is
      // posted ahead of closed, and the queue keeps that order.
      AdReward reward = reward_;
      Post([weak, reward] {
        if (auto self = weak.lock()) static_cast<RewardedVideo&>(*self).rewarded.Emit(reward);
      });
    }
  } else {
    ad.state_ = AdState::Spent;
  }
  ad.Record("close");
  Post([weak] {
    if (auto self = weak.lock()) self->closed.Emit();
  });
  return true;
}

}  // namespace engine
