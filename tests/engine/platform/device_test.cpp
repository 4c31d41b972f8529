/*
 * Checks which links the game may open, and how screen, platform and quit requests are kept. A
 * link passes if it equals one of the addresses in settings.json and has an accepted scheme; it is
 * then recorded in openedLinks, while a refused one leaves a log line. Screen requests can be read
 * back at once, but a quit takes effect at the end of a frame.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include "support/harness.h"

using engine::Device;

namespace {

// The tests call this before they fetch the Device, so the links are in place whenever the
// settings are read.
void WriteLinks(pwhtest::Harness& h) {
  h.WriteAsset("settings.json", R"({
    "storeReviewAndroidLink": "market://details?id=com.example.game",
    "storeReviewIosLink": "https://example.com/ios",
    "socialPageLink": "https://example.com/social",
    "videoChannelLink": "http://example.com/videos"
  })");
}

}  // namespace

TEST(Device, OpensOnlyTheSettingsLinks) {
  pwhtest::Harness h;
  WriteLinks(h);
  Device& d = Device::Of(h.rt());
  for (const char* url : {"market://details?id=com.example.game", "https://example.com/ios",
                          "https://example.com/social", "http://example.com/videos"}) {
    EXPECT_TRUE(d.OpenLink(url)) << url << "\n" << h.log.All();
  }
  EXPECT_EQ(d.openedLinks().size(), 4u);
  EXPECT_EQ(d.openedLinks().front(), "market://details?id=com.example.game");
}

TEST(Device, RefusesEverythingElse) {
  pwhtest::Harness h;
  WriteLinks(h);
  Device& d = Device::Of(h.rt());
  const char* refused[] = {
      "https://example.com/other",                 // well formed, but not a settings link
      "https://example.com/social/",               // near miss
      "file:///etc/passwd",                        // a local file
      "javascript:alert(1)",
      "https://example.com/social; rm -rf ~",      // shell-ish
      "$(touch /tmp/pwned)",
      "https://example.com/social\n",              // control character
      "intent://details#Intent;end",
      "",
  };
  for (const char* url : refused) {
    // Clearing the log for each link ties the line found below to this link and not to an earlier
    // one.
    h.log.Clear();
    EXPECT_FALSE(d.OpenLink(url)) << url;
    EXPECT_TRUE(h.log.Contains("refused to open link")) << url;
  }
  EXPECT_TRUE(d.openedLinks().empty());
}

TEST(Device, AnAllowedAddressWithAnotherSchemeIsStillRefused) {
  std::string why;
  // The address is on the list here, so the scheme alone can be the cause of the refusal.
  EXPECT_FALSE(Device::IsAllowedLink("file:///x", {"file:///x"}, why));
  EXPECT_NE(why.find("only http"), std::string::npos);
  // The scheme is accepted in capitals too; the address itself matches its list entry letter for
  // letter.
  EXPECT_TRUE(Device::IsAllowedLink("HTTPS://example.com", {"HTTPS://example.com"}, why));
}

TEST(Device, ScreenPlatformAndQuit) {
  pwhtest::Harness h;
  // Set before the test first asks for the runtime, so that the runtime starts with it.
  h.config.platform = "desktop";
  Device& d = Device::Of(h.rt());
  EXPECT_FALSE(d.IsAndroid());
  EXPECT_EQ(d.platform(), "desktop");
  // Until a resolution is asked for, the configured width is reported.
  EXPECT_EQ(d.requestedWidth(), h.config.screenWidth);

  d.SetKeepScreenOn(true);
  d.SetResolution(2560, 1440, true);
  EXPECT_TRUE(d.keepScreenOn());
  EXPECT_EQ(d.requestedWidth(), 2560);
  EXPECT_EQ(d.requestedHeight(), 1440);
  EXPECT_TRUE(d.fullScreen());
  d.SetResolution(0, 100, false);
  EXPECT_EQ(d.requestedWidth(), 2560) << "a bad size is refused";

  EXPECT_FALSE(h.rt().quitRequested());
  d.Quit();
  h.Frames(1);  // the quit goes out at the end of the frame that asked for it
  EXPECT_TRUE(h.rt().quitRequested());

  pwhtest::Harness android;
  // This harness keeps its default platform, which has to count as Android.
  EXPECT_TRUE(Device::Of(android.rt()).IsAndroid());
}
