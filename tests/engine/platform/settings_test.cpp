/*
 * A setting is looked up in three layers: an environment value wins over settings.json in the data
 * folder, which wins over settings.json in the assets. A value of the wrong kind or a file that
 * does not parse logs a line, and the lookup falls back. Most tests build Settings over a
 * harness's resources and storage with a map in place of the process environment, while the timing
 * test goes through ApplyTimingSettings and reads the runtime's clock.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/platform/storage.h"
#include "engine/scene/resources.h"
#include "support/harness.h"

using engine::Settings;

namespace {

Settings MakeSettings(pwhtest::Harness& h, std::map<std::string, std::string> env = {}) {
  // The lambda holds its own copy of the map, so it still works after this function has returned.
  // A name that is not in the map gives nullopt, which differs from a variable set to an empty
  // text.
  return Settings(h.rt().resources(), engine::Storage::Of(h.rt()),
                  [env](const std::string& name) -> std::optional<std::string> {
                    auto it = env.find(name);
                    if (it == env.end()) return std::nullopt;
                    return it->second;
                  });
}

}  // namespace

TEST(Settings, AssetsThenUserFileThenEnvironment) {
  pwhtest::Harness h;
  h.WriteAsset("settings.json", R"({"bannerAdUnitId": "asset-banner", "rewardedAdUnitId": "asset-rewarded",
                                    "interstitialAdUnitId": "asset-interstitial", "frameRate": 60})");
  std::ofstream(h.dataDir() / "settings.json") << R"({"rewardedAdUnitId": "user-rewarded", "frameRate": 30})";
  // frameRate is 60, 30 and 50 in the three layers, so 50 shows the environment on top. The
  // rewarded id is overridden only by the user file, the interstitial one only by the environment,
  // and the banner id by neither.
  Settings s = MakeSettings(h, {{"PWH_SETTING_FRAME_RATE", "50"}, {"PWH_SETTING_INTERSTITIAL_AD_UNIT_ID", "env-i"}});
  EXPECT_EQ(s.GetString("bannerAdUnitId"), "asset-banner");
  EXPECT_EQ(s.GetString("rewardedAdUnitId"), "user-rewarded");
  EXPECT_EQ(s.GetString("interstitialAdUnitId"), "env-i");
  EXPECT_EQ(s.GetInt("frameRate", 0), 50);
  EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
}

TEST(Settings, EnvironmentNames) {
  EXPECT_EQ(Settings::EnvironmentName("frameRate"), "PWH_SETTING_FRAME_RATE");
  EXPECT_EQ(Settings::EnvironmentName("bannerAdUnitId"), "PWH_SETTING_BANNER_AD_UNIT_ID");
  EXPECT_EQ(Settings::EnvironmentName("physicsStep"), "PWH_SETTING_PHYSICS_STEP");
}

TEST(Settings, BadValuesLogAndFallBack) {
  pwhtest::Harness h;
  h.WriteAsset("settings.json", R"({"frameRate": "fast", "physicsStep": [1], "bannerAdUnitId": 5, "flag": "maybe"})");
  Settings s = MakeSettings(h, {{"PWH_SETTING_AD_LOAD_DELAY_SECONDS", " 1.5 "}});
  EXPECT_EQ(s.GetInt("frameRate", 60), 60);
  EXPECT_DOUBLE_EQ(s.GetDouble("physicsStep", 0.02), 0.02);
  EXPECT_EQ(s.GetString("bannerAdUnitId", "x"), "x");
  EXPECT_TRUE(s.GetBool("flag", true));
  // One line for each lookup above: a text that is no number, a list, a number asked for as a
  // string, and a text that is neither true nor false.
  EXPECT_EQ(h.log.Count("settings: '"), 4) << h.log.All();
  EXPECT_DOUBLE_EQ(s.GetDouble("adLoadDelaySeconds", 0), 1.5) << "environment texts read as numbers";
}

TEST(Settings, BrokenFilesAreSkippedWithALogLine) {
  pwhtest::Harness h;
  h.WriteAsset("settings.json", R"({"bannerAdUnitId": "asset-banner"})");
  // The text ends right after the key, so the whole user file is dropped and the asset value shows
  // through.
  std::ofstream(h.dataDir() / "settings.json") << R"({"bannerAdUnitId": )";
  Settings s = MakeSettings(h);
  EXPECT_EQ(s.GetString("bannerAdUnitId"), "asset-banner");
  EXPECT_TRUE(h.log.Contains("is not a JSON object"));

  pwhtest::Harness bare;  // no settings file at all
  Settings none = MakeSettings(bare);
  EXPECT_EQ(none.GetInt("frameRate", 60), 60);
  EXPECT_TRUE(bare.log.Contains("hold no settings.json"));
}

TEST(Settings, TimingReachesTheRuntime) {
  pwhtest::Harness h;
  h.WriteAsset("settings.json", R"({"frameRate": 30, "physicsStep": 0.01})");
  engine::ApplyTimingSettings(h.rt());
  EXPECT_DOUBLE_EQ(h.rt().clock().frameDelta, 1.0 / 30);
  EXPECT_DOUBLE_EQ(h.rt().clock().fixedDelta, 0.01);

  pwhtest::Harness bad;
  bad.WriteAsset("settings.json", R"({"frameRate": 0, "physicsStep": 5})");
  engine::ApplyTimingSettings(bad.rt());
  // Each value is refused on its own with one log line, and the clock keeps 60 frames a second and
  // a step of 0.02.
  EXPECT_DOUBLE_EQ(bad.rt().clock().frameDelta, 1.0 / 60);
  EXPECT_DOUBLE_EQ(bad.rt().clock().fixedDelta, 0.02);
  EXPECT_EQ(bad.log.Count("is outside"), 2);
}

TEST(Settings, ShippedFileHasEveryKey) {
  pwhtest::Harness h;
  h.config.assetDirs = {engine::DefaultAssetsDir()};
  Settings s = MakeSettings(h);
  for (const char* key : {engine::setting::kBannerAdUnitId, engine::setting::kInterstitialAdUnitId,
                          engine::setting::kRewardedAdUnitId, engine::setting::kFrameRate,
                          engine::setting::kPhysicsStep}) {
    EXPECT_TRUE(s.Has(key)) << key;
  }
  // Links must hold text, while the keys above only have to be present.
  for (const char* key : engine::setting::kLinkKeys) EXPECT_FALSE(s.GetString(key).empty()) << key;
}
