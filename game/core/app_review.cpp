/*
 * Each button handler passes its own setting key to one shared helper, which looks the address up
 * at the moment of the click and hands it to the device.
 */
#include "game/core/app_review.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/scene/registry.h"

namespace {
void OpenLinkSetting(const char* key) {
  std::string link = engine::Settings::Current().GetString(key);
  // An empty setting ends here with a log line naming its key, so the device is never asked to
  // open an empty link.
  if (link.empty()) {
    engine::LogError(std::string("AppReview: the setting ") + key + " is empty; no link opened");
    return;
  }
  engine::Device::Current().OpenLink(link);
}
}  // namespace

void AppReview::AppReviewBtnAndroid() { OpenLinkSetting(engine::setting::kStoreReviewAndroid); }
void AppReview::AppReviewBtnIOS() { OpenLinkSetting(engine::setting::kStoreReviewIos); }
void AppReview::Facebook() { OpenLinkSetting(engine::setting::kSocialPage); }
void AppReview::Youtube() { OpenLinkSetting(engine::setting::kVideoChannel); }

PWH_REGISTER(AppReview) {
  c.Method("AppReviewBtnAndroid", &AppReview::AppReviewBtnAndroid);
  c.Method("AppReviewBtnIOS", &AppReview::AppReviewBtnIOS);
  c.Method("Facebook", &AppReview::Facebook);
  c.Method("Youtube", &AppReview::Youtube);
}
