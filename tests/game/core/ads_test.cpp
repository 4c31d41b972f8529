// The banner and interstitial service and the rewarded-video offer.

#include "game/core/ads_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/game_object.h"
#include "engine/platform/ads.h"
#include "engine/platform/random.h"
#include "game/core/ads_manager1.h"
#include "game/core/data_controller.h"
#include "game/core/heart_time.h"

using namespace coretest;
using Record = engine::Ads::Record;

namespace {

// Checks the ad components against the harness's ad service, whose history records each create,
// load and show, and plays the user's part by closing ads through it. AdsManager keeps one banner
// and one interstitial for the whole run, while AdsManager1 belongs to the reward scene and
// subscribes to the rewarded video that the service shares. A watched video leads to a random
// draw, the draw opens a panel, and the panel's button pays into the game data, saves it and
// refreshes the HeartTime counters. Ads take 0.1 s to load, so the tests wait 0.2 s before showing
// one.
constexpr const char* kSettings = R"({"bannerAdUnitId": "banner-from-settings",
  "interstitialAdUnitId": "interstitial-from-settings", "rewardedAdUnitId": "rewarded-from-settings",
  "adLoadDelaySeconds": 0.1})";

// The reward scene has no sound, counters or AdsManager of its own, so the tests there rely on
// these objects living on after Start is left.
constexpr const char* kServices = R"(
  {"name": "Ads", "components": [{"type": "AdsManager"}]},
  {"name": "Sound", "components": [{"type": "SoundManager", "myAudio": "Sound", "Button": "Sound/button",
                                    "BackButton": "Sound/back"}, {"type": "AudioSource"}]},
  {"name": "HeartTime", "components": [{"type": "HeartTime", "GoldLeafText": "HeartTime/GoldLeaf",
                                        "LeafText": "HeartTime/Leaf"}],
   "children": [{"name": "GoldLeaf", "components": [{"type": "Text"}]},
                {"name": "Leaf", "components": [{"type": "Text"}]}]})";

// The panels start hidden, so one that is found open was opened by the offer or by the test
// itself.
constexpr const char* kRewardScene = R"({"objects": [
  {"name": "Reward", "components": [{"type": "AdsManager1", "Reward5Leaf": "Canvas/Reward5Leaf",
                                     "Reward10Leaf": "Canvas/Reward10Leaf", "RewardGoldLeaf": "Canvas/RewardGoldLeaf"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Reward5Leaf", "active": false}, {"name": "Reward10Leaf", "active": false},
    {"name": "RewardGoldLeaf", "active": false}]}]})";

class AdService : public ::testing::Test {
 protected:
  void SetUp() override {
    h.WriteAsset("settings.json", kSettings);
    // The clips hold nothing but a short marker, since the tests only count how often each is
    // played.
    h.WriteAsset("Resources/Sound/button.ogg", "OggS");
    h.WriteAsset("Resources/Sound/back.ogg", "OggS");
    h.WriteAsset("Resources/MetaData/LeafItem.json", R"({"LeafItemList": []})");
    h.WriteAsset("Resources/MetaData/CharacterSelect.json", R"({"CharacterSelectList": []})");
    h.WriteScene("Start", std::string(R"({"objects": [)") + kServices + "]}");
    // Holds a second AdsManager, to show that a copy arriving with a new scene gives way to the
    // one already running.
    h.WriteScene("Second", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})");
    h.WriteScene("Reward", kRewardScene);
    StartEmpty(h);
    ASSERT_TRUE(h.Load("Start"));
    h.Frames(1);
    ads = AdsManager::instance;
    ASSERT_TRUE(ads);
  }
  engine::Ads& service() { return engine::Ads::Of(h.rt()); }
  int Count(const std::string& kind, const std::string& action) {
    int n = 0;
    // Each comparison adds 0 or 1, so n is the number of records that match both the kind and the
    // action, whatever their unit id.
    for (const auto& r : service().history()) n += r.kind == kind && r.action == action;
    return n;
  }
  int Sounds(const char* clip) { return engine::AudioSystem::Of(h.rt()).headless()->PlayCount(clip); }
  engine::Ref<AdsManager1> EnterRewardScene() {
    h.rt().LoadScene("Reward");
    // The frame lets the scene change finish and the offer start, before it is looked up.
    h.Frames(1);
    return h.Get<AdsManager1>("Reward");
  }
  GameData& data() { return DataController::Instance()->gameData(); }
  // The three panels by name (hidden objects are found through the offer's fields).
  static engine::Ref<engine::GameObject> Panel(const engine::Ref<AdsManager1>& offer, const std::string& name) {
    // A name other than the first two gives RewardGoldLeaf, so callers pass names exactly as
    // kPanels spells them.
    return name == "Reward5Leaf" ? offer->Reward5Leaf : name == "Reward10Leaf" ? offer->Reward10Leaf : offer->RewardGoldLeaf;
  }
  // Joins the names of the open panels with commas: "" means none is open, and a comma means more
  // than one.
  static std::string OpenPanels(const engine::Ref<AdsManager1>& offer) {
    std::string open;
    for (const char* p : kPanels) open += Panel(offer, p)->activeSelf() ? std::string(open.empty() ? "" : ",") + p : "";
    return open;
  }
  static void HidePanels(const engine::Ref<AdsManager1>& offer) {
    for (const char* p : kPanels) Panel(offer, p)->SetActive(false);
  }
  static constexpr const char* kPanels[] = {"Reward5Leaf", "Reward10Leaf", "RewardGoldLeaf"};

  pwhtest::Harness h;
  engine::Ref<AdsManager> ads;
};

}  // namespace

TEST_F(AdService, BannerAndInterstitialAreRequestedOncePerRunWithTheSettingsUnitIds) {
  EXPECT_EQ(service().history()[0], (Record{"banner", "banner-from-settings", "create"}));
  EXPECT_EQ(Count("banner", "create"), 1);
  EXPECT_EQ(Count("banner", "load"), 1);
  EXPECT_EQ(Count("interstitial", "create"), 1);
  EXPECT_EQ(Count("interstitial", "load"), 1);
  EXPECT_EQ(ads->interstitial_ad->unitId(), "interstitial-from-settings");
  EXPECT_TRUE(AdsManager::isAdsLoaded);

  h.rt().LoadScene("Second");
  // Several frames, so that a late request by the copy would show in the counts as well.
  h.Frames(10);
  EXPECT_EQ(AdsManager::instance.get(), ads.get());
  int managers = 0;
  for (const auto& o : h.rt().AllObjects()) managers += o->GetComponent<AdsManager>() ? 1 : 0;
  EXPECT_EQ(managers, 1) << "the copy removed itself";
  EXPECT_EQ(Count("banner", "create"), 1);
  EXPECT_EQ(Count("interstitial", "create"), 1);
  EXPECT_TRUE(ads->bannerView->visible());
  // Hiding and showing act on the same banner view, with no new request.
  ads->HideBannerView();
  EXPECT_FALSE(ads->bannerView->visible());
  ads->ShowBannerView();
  EXPECT_TRUE(ads->bannerView->visible());
}

TEST_F(AdService, EachClosedInterstitialIsReplacedAndShowsInARowHitTheSameOne) {
  h.Seconds(0.2);
  auto first = ads->interstitial_ad;
  ASSERT_TRUE(first->IsLoaded());
  ads->ShowinterstitialView();
  ads->ShowinterstitialView();
  EXPECT_EQ(ads->interstitial_ad, first) << "no close in between: the same interstitial";
  EXPECT_EQ(Count("interstitial", "create"), 1);
  // Either show may be recorded as ignored, so only the sum of both kinds is checked.
  EXPECT_EQ(Count("interstitial", "show") + Count("interstitial", "show-ignored"), 2);

  for (int close = 1; close <= 3; ++close) {
    auto current = ads->interstitial_ad;
    // The first pass closes the interstitial shown above; later passes must wait for the
    // replacement to load and show it themselves.
    if (close > 1) {
      h.Seconds(0.2);
      ads->ShowinterstitialView();
    }
    ASSERT_TRUE(service().UserCloses(false));
    h.Frames(1);
    EXPECT_EQ(current->state(), engine::AdState::Destroyed);
    EXPECT_NE(ads->interstitial_ad, current);
    // One was created at the start and one more follows each close, so the third close brings the
    // count to 4.
    EXPECT_EQ(Count("interstitial", "create"), 1 + close);
    // The replacement is requested at once but not ready yet, which is why the next pass waits
    // before showing it.
    EXPECT_EQ(ads->interstitial_ad->state(), engine::AdState::Loading);
  }
}

TEST(AdsSettings, MissingUnitIdsAreLoggedNotInvented) {
  // A harness of its own, without the fixture's settings, so that the three unit ids are really
  // absent.
  pwhtest::Harness h;
  h.WriteScene("Start", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}, )"
                        R"({"name": "Reward", "components": [{"type": "AdsManager1"}]}]})");
  StartEmpty(h);
  ASSERT_TRUE(h.Load("Start"));
  h.Frames(1);
  EXPECT_EQ(h.log.Count("settings: no bannerAdUnitId"), 1) << h.log.All();
  EXPECT_EQ(h.log.Count("settings: no interstitialAdUnitId"), 1);
  EXPECT_EQ(h.log.Count("settings: no rewardedAdUnitId"), 1);
}

TEST_F(AdService, RewardDrawOpensThePanelOfItsRange) {
  auto offer = EnterRewardScene();
  struct Case {
    int r;
    // Both ends of each range: up to 300 opens the gold panel, 301 to 500 the first leaf panel,
    // and 501 to 999 the second.
    const char* panel;
  } cases[] = {{1, "RewardGoldLeaf"}, {300, "RewardGoldLeaf"}, {301, "Reward5Leaf"}, {500, "Reward5Leaf"},
               {501, "Reward10Leaf"}, {999, "Reward10Leaf"}};
  for (const auto& c : cases) {
    // OpenRewardPanel is given a clean start each time, so a panel left from the previous row is
    // not taken for this row's result.
    HidePanels(offer);
    offer->OpenRewardPanel(c.r);
    EXPECT_EQ(OpenPanels(offer), c.panel) << c.r;
  }
  // With the last threshold lowered from its scene value to 900, a draw of 901 lies above each of
  // the three.
  offer->Leaf10 = 900;  // thresholds are scene data: above the last one nothing opens
  HidePanels(offer);
  offer->OpenRewardPanel(901);
  EXPECT_EQ(OpenPanels(offer), "");
  // Opening a panel is only the announcement; the payment comes with the panel's button.
  EXPECT_EQ(data().Leaf, 0) << "the draw pays nothing";
}

TEST_F(AdService, WatchedVideoDrawsWithTheSeededRandomAndTheNextVideoLoads) {
  auto offer = EnterRewardScene();
  // Pressed on entering the scene, before the 0.1 s load delay is over, so there is no video to
  // show yet.
  offer->OnBtnViewAdClicked();
  EXPECT_EQ(Sounds("Sound/button"), 0) << "no video loaded: no sound, no show";
  EXPECT_EQ(Count("rewarded", "show"), 0);
  EXPECT_EQ(service().rewardedVideo().unitId(), "rewarded-from-settings");

  // A second generator with the run's seed foretells the offer's draw. This works as long as
  // nothing else has drawn from the run's generator before the video closes.
  engine::Random same(h.config.seed);
  h.Seconds(0.2);
  offer->OnBtnViewAdClicked();
  EXPECT_EQ(Sounds("Sound/button"), 1);
  EXPECT_EQ(Count("rewarded", "show"), 1);
  ASSERT_TRUE(service().UserCloses(true));
  h.Frames(1);
  // Must use the same bounds as the offer. The upper one is excluded, so the highest draw is 999.
  int r = same.Range(1, 1000);
  EXPECT_EQ(OpenPanels(offer), r <= 300 ? "RewardGoldLeaf" : r <= 500 ? "Reward5Leaf" : "Reward10Leaf") << r;
  // The first load came with entering the scene, the second with the close.
  EXPECT_EQ(Count("rewarded", "load"), 2) << "the close asks for the next video";
}

TEST_F(AdService, RewardButtonsPaySaveAndRefreshTheCounters) {
  auto offer = EnterRewardScene();
  struct Case {
    void (AdsManager1::*press)();
    const char* panel;
    // Running totals and not single payments: the first button pays 2 leaves, the second 4 more to
    // make 6, and the third leaves those alone and adds 1 gold leaf. The amounts do not follow the
    // numbers in the button names.
    int leaf, goldLeaf;
  } cases[] = {{&AdsManager1::Reward5LeafOK, "Reward5Leaf", 2, 0},
               {&AdsManager1::Reward10LeafOK, "Reward10Leaf", 6, 0},
               {&AdsManager1::RewardGoldLeafOK, "RewardGoldLeaf", 6, 1}};
  int backSounds = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel);
    // Opened by hand, so that the check below shows the button closing it without a draw having
    // come first.
    Panel(offer, c.panel)->SetActive(true);
    ((*offer).*c.press)();
    // Each press plays the back sound exactly once, so the expected count grows by one with each
    // row.
    EXPECT_EQ(Sounds("Sound/back"), ++backSounds);
    EXPECT_FALSE(Panel(offer, c.panel)->activeSelf());
    EXPECT_EQ(data().Leaf, c.leaf);
    EXPECT_EQ(data().GoldLeaf, c.goldLeaf);
    EXPECT_EQ(HeartTime::instance->LeafText->text, std::to_string(c.leaf));
    EXPECT_EQ(HeartTime::instance->GoldLeafText->text, std::to_string(c.goldLeaf));
    // Read from the save and not from memory, so each button has to save on its own before the
    // next one is pressed.
    EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), c.leaf);
    EXPECT_EQ(IntIn(FirstSave(h), "GoldLeaf"), c.goldLeaf);
  }
}

TEST_F(AdService, ReenteringTheRewardSceneSubscribesTheNewOfferOnce) {
  auto old = EnterRewardScene();
  h.rt().LoadScene("Second");
  h.Frames(1);
  // The test's reference outlives the scene, so the old offer can still be asked whether its
  // object is gone.
  EXPECT_TRUE(old->gameObject()->IsGone());
  EXPECT_EQ(h.log.Count("AdsManager1: reward scene left"), 1);
  auto offer = EnterRewardScene();
  auto& video = service().rewardedVideo();
  // The video and its lists of listeners outlive the reward scene. The old offer has to take its
  // own entries out when it goes; otherwise there would be two here, and one watched video would
  // call the offer that is gone as well.
  EXPECT_EQ(video.rewarded.size(), 1u);
  EXPECT_EQ(video.closed.size(), 1u);

  h.Seconds(0.2);
  offer->OnBtnViewAdClicked();
  ASSERT_TRUE(service().UserCloses(true));
  h.Frames(1);
  EXPECT_EQ(OpenPanels(offer).find(','), std::string::npos) << "one draw, by the live offer only";
  EXPECT_NE(OpenPanels(offer), "");
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}
