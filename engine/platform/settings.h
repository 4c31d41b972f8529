#pragma once
// Settings: what the game reads but must not hard-code (ad unit ids, outside link addresses, timing).
//
// Three layers, each over the one before:
//   1. assets/settings.json, read through Resources (so a runner --assets folder can replace it);
//   2. settings.json in the data folder, the user's own file;
//   3. environment variables PWH_SETTING_<KEY>, KEY being the key in upper snake case
//      (frameRate -> PWH_SETTING_FRAME_RATE, bannerAdUnitId -> PWH_SETTING_BANNER_AD_UNIT_ID).
// A file is one flat JSON object. A file that is not one is logged and skipped; a value of the wrong
// kind is logged when read and the caller's default is used. Environment values are texts and are
// read as numbers or booleans where a typed getter asks for one; one that is not UTF-8 is ignored.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/system.h"

namespace engine {

class Runtime;
class Resources;
class Storage;

namespace setting {
inline constexpr const char* kBannerAdUnitId = "bannerAdUnitId";
inline constexpr const char* kInterstitialAdUnitId = "interstitialAdUnitId";
inline constexpr const char* kRewardedAdUnitId = "rewardedAdUnitId";
inline constexpr const char* kStoreReviewAndroid = "storeReviewAndroidLink";
inline constexpr const char* kStoreReviewIos = "storeReviewIosLink";
inline constexpr const char* kSocialPage = "socialPageLink";
inline constexpr const char* kVideoChannel = "videoChannelLink";
inline constexpr const char* kFrameRate = "frameRate";
inline constexpr const char* kPhysicsStep = "physicsStep";
inline constexpr const char* kAdLoadDelay = "adLoadDelaySeconds";
// The outside links the device may open.
inline constexpr std::array<const char*, 4> kLinkKeys = {kStoreReviewAndroid, kStoreReviewIos, kSocialPage,
                                                         kVideoChannel};
}  // namespace setting

class Settings : public EngineSystem {
 public:
  static constexpr std::string_view kFileName = "settings.json";
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  // `environment` defaults to the process environment.
  Settings(const Resources& resources, Storage& storage, Environment environment = {});
  static Settings& Of(Runtime& rt);
  static Settings& Current();

  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback) const;
  double GetDouble(std::string_view key, double fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;

  // The merged values, for dumps and checks.
  const nlohmann::json& values() const { return values_; }
  // Reads the three layers again.
  void Reload();

  static std::string EnvironmentName(std::string_view key);

 private:
  void Merge(const std::string& text, const std::string& where);
  const nlohmann::json* Find(std::string_view key) const;
  const Resources& resources_;
  Storage& storage_;
  Environment environment_;
  nlohmann::json values_ = nlohmann::json::object();
};

// Sets the runtime's frame length and physics step from the settings (frameRate, physicsStep);
// values out of range are logged and leave the runtime's own.
void ApplyTimingSettings(Runtime& rt);

}  // namespace engine
