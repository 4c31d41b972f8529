// The start scene's routine, the time stop and the four outside links.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "game/core/app_review.h"
#include "game/core/time_manager.h"
#include "engine/ui/ui_button.h"
#include "support/harness.h"

// Runs small scenes to check the start routine, how stopping time holds it up, and the buttons
// that open outside links. Results are read from the device, which records the screen requests and
// opened links, and from the active scene's name and the log. Each test writes its scenes and
// settings before loading, then steps the frames itself, so the delays are exact.
TEST(StartS, KeepsTheScreenAwakeAsksForFullScreenAndOpensMainAfterTheDelay) {
  pwhtest::Harness h;
  h.WriteScene("Boot", R"({"objects": [{"name": "Start", "components": [{"type": "StartS", "DelayTime": 0.5}]}]})");
  h.WriteScene("Main", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Boot"));
  auto& device = engine::Device::Of(h.rt());
  EXPECT_FALSE(device.keepScreenOn());
  h.Frames(1);
  EXPECT_TRUE(device.keepScreenOn());
  EXPECT_EQ(device.requestedWidth(), 2560);
  EXPECT_EQ(device.requestedHeight(), 1440);
  EXPECT_TRUE(device.fullScreen());

  // With the first frame this stays just under the 0.5 delay; the next 0.1 goes past it.
  h.Seconds(0.45);
  EXPECT_EQ(h.rt().activeSceneName(), "Boot");
  h.Seconds(0.1);  // the routine asks in the frame the delay runs out; the load comes a frame later
  EXPECT_EQ(h.rt().activeSceneName(), "Main");
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST(StartS, TheDelayRunsOnScaledTime) {
  pwhtest::Harness h;
  h.WriteScene("Boot", R"({"objects": [
    {"name": "Start", "components": [{"type": "StartS", "DelayTime": 0.2}]},
    {"name": "Clock", "components": [{"type": "TimeManager"}]}]})");
  h.WriteScene("Main", R"({"objects": []})");
  ASSERT_TRUE(h.Load("Boot"));
  h.Frames(1);
  // Stopped after the first frame, once the routine is waiting. The second that follows is five
  // times the delay, so a wait on unscaled time would have opened Main.
  h.Get<TimeManager>("Clock")->TimeStop();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  double before = h.rt().clock().time;
  h.Seconds(1);
  EXPECT_EQ(h.rt().clock().time, before) << "scaled time stands still";
  EXPECT_EQ(h.rt().activeSceneName(), "Boot");
  engine::Time::SetTimeScale(1);
  // Covers what is left of the 0.2 delay and the extra frame the load takes.
  h.Seconds(0.3);
  EXPECT_EQ(h.rt().activeSceneName(), "Main");
}

TEST(AppReview, EachButtonOpensExactlyItsLinkFromTheSettings) {
  struct Case {
    const char* method;
    const char* key;
  } cases[] = {
      {"AppReviewBtnAndroid", engine::setting::kStoreReviewAndroid},
      {"AppReviewBtnIOS", engine::setting::kStoreReviewIos},
      {"Facebook", engine::setting::kSocialPage},
      {"Youtube", engine::setting::kVideoChannel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    pwhtest::Harness h;
    h.WriteAsset("settings.json", R"({"storeReviewAndroidLink": "market://details?id=test.game",
      "storeReviewIosLink": "https://example.test/ios", "socialPageLink": "https://example.test/social",
      "videoChannelLink": "https://example.test/videos"})");
    // The player's own settings file wins over the packed one.
    std::ofstream(h.dataDir() / "settings.json") << R"({"videoChannelLink": "https://example.test/other-videos"})";
    h.WriteScene("Setting", R"({"objects": [{"name": "AppReview", "components": [{"type": "AppReview"},
      {"type": "UIButton", "onClick": [{"target": "AppReview", "component": "AppReview", "method": ")" +
                                std::string(c.method) + R"("}]}]}]})");
    ASSERT_TRUE(h.Load("Setting"));
    // Goes through the onClick entry, so the method name used in the scene is tested too.
    h.Get<engine::UIButton>("AppReview")->Click();
    std::string link = engine::Settings::Of(h.rt()).GetString(c.key);
    // Comparing with a list of one also rules out a second link.
    EXPECT_EQ(engine::Device::Of(h.rt()).openedLinks(), std::vector<std::string>{link});
    EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
    // The expected link was read through the same settings lookup, so the override needs a check
    // against fixed text. Wrapping the key in std::string compares characters, not pointers.
    if (c.key == std::string(engine::setting::kVideoChannel)) {
      EXPECT_EQ(link, "https://example.test/other-videos");
    }
  }
}

TEST(AppReview, AnEmptyLinkSettingIsLoggedAndOpensNothing) {
  pwhtest::Harness h;
  h.WriteAsset("settings.json", R"({"socialPageLink": ""})");
  h.WriteScene("Setting", R"({"objects": [{"name": "AppReview", "components": [{"type": "AppReview"}]}]})");
  ASSERT_TRUE(h.Load("Setting"));
  h.Get<AppReview>("AppReview")->Facebook();
  EXPECT_TRUE(engine::Device::Of(h.rt()).openedLinks().empty());
  EXPECT_EQ(h.log.Errors(), 1);
  // The log line has to name the setting, since nothing else shows which link is empty.
  EXPECT_TRUE(h.log.Contains("socialPageLink"));
}
