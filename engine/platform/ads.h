#pragma once
// The advertising service: a local stand-in with the shape of a mobile ad service. Nothing reaches a
// network. It offers a banner, interstitials and the one shared rewarded video, and plays the part of
// the ad network and of the user:
//   - a load completes after loadDelay() seconds of unscaled game time (settings: adLoadDelaySeconds,
//     0.5 s if unset), successfully unless a failure was scripted for it;
//   - a shown interstitial or video stays on screen until the user closes it: UserCloses() in tests,
//     the runner steps {"ad": "close"} and {"ad": "reward"} (watched to the end, then closed);
//   - everything asked of it is recorded in history() for tests and the runner's {"ad": "dump"}; a
//     long session keeps the recent requests only, numbered so a reader can ask for what came since.
// Events reach handlers on the main thread through MainThreadQueue, in order of arrival: a close
// scripted between frames is heard in the next frame's input phase, before Update.
//
// Choices of our own: a banner is visible as soon as it has loaded unless it was hidden; showing an
// interstitial or a video that has not loaded does nothing but log a warning; an interstitial shows
// once (after it closes it is spent and must be destroyed and a new one made); a failed load is not
// retried until asked again; only one full-screen ad shows at a time.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/recent_history.h"
#include "engine/core/system.h"
#include "engine/platform/event.h"

namespace engine {

class Runtime;
class Ads;

// The request carries no targeting and no test devices; kept so the calls read like the service's.
struct AdRequest {};

struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

enum class AdState { Idle, Loading, Loaded, Failed, Showing, Spent, Destroyed };
const char* AdStateName(AdState state);

// What one ad object shares: its unit id, load state and the load events.
class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  const std::string& unitId() const { return unitId_; }
  AdState state() const { return state_; }
  bool IsLoaded() const { return state_ == AdState::Loaded; }

  Event<> loaded;
  Event<std::string> failedToLoad;  // the reason
  Event<> opening;
  Event<> closed;

 protected:
  AdObject(Ads* ads, std::string kind, std::string unitId)
      : ads_(ads), kind_(std::move(kind)), unitId_(std::move(unitId)) {}
  // Starts a load; false (logged) if this object cannot load now.
  bool BeginLoad();
  bool Usable(const char* action) const;
  void Record(const std::string& action) const;

  friend class Ads;
  Ads* ads_;  // cleared when the service goes before the object
  std::string kind_;
  std::string unitId_;
  AdState state_ = AdState::Idle;
  uint64_t loadTicket_ = 0;
};

enum class AdPosition { Bottom, Top };

class BannerView final : public AdObject {
 public:
  BannerView(Ads* ads, std::string unitId, AdPosition position)
      : AdObject(ads, "banner", std::move(unitId)), position_(position) {}
  void LoadAd(const AdRequest& request = {});
  void Show();
  void Hide();
  void Destroy();
  // On screen: loaded, not hidden, not destroyed.
  bool visible() const { return state_ == AdState::Loaded && shown_; }
  AdPosition position() const { return position_; }

 private:
  AdPosition position_;
  bool shown_ = true;
};

class InterstitialAd final : public AdObject {
 public:
  InterstitialAd(Ads* ads, std::string unitId) : AdObject(ads, "interstitial", std::move(unitId)) {}
  void LoadAd(const AdRequest& request = {});
  void Show();
  void Destroy();
};

// The one rewarded-video object of the service; Ads::rewardedVideo() gives it.
class RewardedVideo final : public AdObject {
 public:
  explicit RewardedVideo(Ads* ads) : AdObject(ads, "rewarded", "") {}
  void LoadAd(const AdRequest& request, const std::string& unitId);
  void Show();

  Event<AdReward> rewarded;
};

class Ads : public EngineSystem {
 public:
  explicit Ads(Runtime& rt);
  ~Ads() override;
  static Ads& Of(Runtime& rt);
  static Ads& Current();

  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position = AdPosition::Bottom);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
  RewardedVideo& rewardedVideo() { return *rewarded_; }

  // --- the stand-in's script ---
  void SetLoadDelay(double seconds);
  double loadDelay() const { return loadDelay_; }
  void FailNextLoad() { ++failNext_; }
  void SetAllLoadsFail(bool fail) { allFail_ = fail; }
  void SetReward(AdReward reward) { reward_ = std::move(reward); }
  // The user closes the full-screen ad on screen, after watching it through when `watched` (a video
  // then pays its reward first). False when nothing is showing.
  bool UserCloses(bool watched);
  // The full-screen ad on screen, or null.
  const AdObject* showing() const { return showing_; }

  struct Record {
    std::string kind;    // "banner", "interstitial", "rewarded"
    std::string unitId;
    std::string action;  // "create", "load", "loaded", "load-failed", "show", "show-ignored", "hide", "close", ...
    bool operator==(const Record&) const = default;
  };
  // The recent requests, oldest first (at least the newest 4096); a long session keeps no more.
  const std::vector<Record>& history() const { return history_.items(); }
  // The running number of the newest request (0 before any), and the requests after `since`;
  // `missed` counts those dropped before this look.
  uint64_t lastSequence() const { return history_.lastSequence(); }
  std::vector<Record> HistorySince(uint64_t since, uint64_t* missed = nullptr) const {
    return history_.Since(since, missed);
  }
  void ClearHistory() { history_.Clear(); }

 private:
  friend class AdObject;
  friend class InterstitialAd;
  friend class RewardedVideo;
  friend class BannerView;
  void ScheduleLoad(AdObject& ad);
  void ShowFullScreen(AdObject& ad);
  void Forget(AdObject& ad);
  void Post(std::function<void()> work);

  Runtime& rt_;
  double loadDelay_;
  int failNext_ = 0;
  bool allFail_ = false;
  AdReward reward_;
  std::shared_ptr<RewardedVideo> rewarded_;
  std::vector<std::weak_ptr<AdObject>> objects_;
  AdObject* showing_ = nullptr;
  uint64_t nextTicket_ = 0;
  RecentHistory<Record> history_;
};

}  // namespace engine
