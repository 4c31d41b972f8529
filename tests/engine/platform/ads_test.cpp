/*
 * Runs ads on simulated loads and a simulated player, and checks which events the game hears and
 * when. An ad is created, loaded, shown and then closed through UserCloses, which takes the
 * player's part; loads finish after a delay counted in game time. Close and reward events are
 * queued and delivered on the main thread in the next frame, ahead of Update, so a test has to run
 * a frame before it looks at what those handlers did. Requests and their outcomes also go into a
 * numbered, bounded history that scripts can dump.
 */
#include "engine/platform/ads.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/runner/runner.h"
#include "support/harness.h"

using engine::Ads;
using engine::AdState;

namespace {

// Links a FrameMarker inside the scene to the trace of the running test. It is null between tests,
// and Update then records nothing.
std::vector<std::string>* g_trace = nullptr;

// Marks where in the frame a handler ran relative to the game's own frame callbacks.
class FrameMarker : public engine::Behaviour {
 public:
  void Update() override {
    if (g_trace) g_trace->push_back("update");
  }
};

// A runtime with a running scene and ads loading in exactly 0.1 s of game time (6 frames at 60 fps).
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.WriteScene("Empty", R"({"objects": []})");
    ASSERT_TRUE(h.Load("Empty"));
    ads().SetLoadDelay(0.1);
    g_trace = &trace;
  }
  // trace is declared after h and so is destroyed before it. Clearing the pointer here keeps a
  // late Update from writing to a dead vector.
  void TearDown() override { g_trace = nullptr; }
  Ads& ads() { return Ads::Of(h.rt()); }

  pwhtest::Harness h;
  std::vector<std::string> trace;
};

}  // namespace

TEST_F(AdsTest, LoadCompletesAfterTheDelay) {
  auto ad = ads().CreateInterstitial("test-interstitial-unit");
  int loaded = 0;
  ad->loaded.Subscribe([&] { ++loaded; });
  ad->LoadAd();
  EXPECT_EQ(ad->state(), AdState::Loading);
  // Five frames come to about 0.083 s, just short of the delay; the sixth completes it.
  h.Frames(5);
  EXPECT_FALSE(ad->IsLoaded());
  h.Frames(1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(loaded, 1);

  // The new delay has to apply to the load begun next: 0.9 s falls short of it, 0.9 + 0.2 = 1.1 s
  // is past it.
  ads().SetLoadDelay(1.0);
  auto banner = ads().CreateBanner("test-banner-unit");
  banner->LoadAd();
  h.Seconds(0.9);
  EXPECT_FALSE(banner->visible());
  h.Seconds(0.2);
  EXPECT_TRUE(banner->visible()) << "a loaded banner shows unless hidden";
}

TEST_F(AdsTest, ShowingAnInterstitialBeforeItLoadedDoesNothing) {
  auto ad = ads().CreateInterstitial("unit");
  int closed = 0;
  ad->closed.Subscribe([&] { ++closed; });
  ad->Show();  // not even asked to load
  ad->LoadAd();
  ad->Show();  // still loading
  EXPECT_EQ(ads().showing(), nullptr);
  EXPECT_EQ(h.log.Count("nothing is shown"), 2);
  EXPECT_FALSE(ads().UserCloses(false)) << "nothing on screen to close";
  // The ad finishes loading within these ten frames. The two early Show calls were dropped, not
  // put off, so it must not appear by itself.
  h.Frames(10);
  EXPECT_EQ(closed, 0);

  ad->Show();
  EXPECT_EQ(ads().showing(), ad.get());
  // The ignored calls stand in the history at the points where they were made, and the one real
  // show comes after the load.
  const std::vector<Ads::Record> expected = {
      {"interstitial", "unit", "create"}, {"interstitial", "unit", "show-ignored"}, {"interstitial", "unit", "load"},
      {"interstitial", "unit", "show-ignored"}, {"interstitial", "unit", "loaded"}, {"interstitial", "unit", "show"},
  };
  EXPECT_EQ(ads().history(), expected);
}

TEST_F(AdsTest, FailedLoadReportsAndIsNotRetried) {
  auto ad = ads().CreateInterstitial("unit");
  std::string reason;
  ad->failedToLoad.Subscribe([&](const std::string& why) { reason = why; });
  // This covers a single load: the second LoadAd below, on the same ad, goes through.
  ads().FailNextLoad();
  ad->LoadAd();
  // Thirty frames are five times the load delay, so an automatic retry would have had time to
  // finish and change the state.
  h.Frames(30);
  EXPECT_EQ(ad->state(), AdState::Failed);
  EXPECT_FALSE(reason.empty());
  ad->LoadAd();  // asked again: this one succeeds
  h.Frames(6);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdsTest, ClosedAndRewardedReachHandlersOnTheMainThreadInOrderBeforeUpdate) {
  h.rt().CreateObject("marker")->AddComponent<FrameMarker>();
  auto& video = ads().rewardedVideo();
  video.rewarded.Subscribe([&](const engine::AdReward& r) { trace.push_back("rewarded " + r.type); });
  video.closed.Subscribe([&] { trace.push_back("closed"); });
  video.LoadAd({}, "test-rewarded-unit");
  h.Frames(6);
  ASSERT_TRUE(video.IsLoaded());
  video.Show();
  // Showing uses the loaded ad up at once, while it is still on screen.
  EXPECT_FALSE(video.IsLoaded());
  // The frames spent loading filled the trace with updates; they are dropped so that it holds just
  // what follows the close.
  trace.clear();

  const auto mainThread = std::this_thread::get_id();
  std::thread::id heardOn;
  video.closed.Subscribe([&] { heardOn = std::this_thread::get_id(); });
  // The argument true stands for a video watched to the end. The call queues two events, and the
  // next frame has to deliver the reward first, then the close, then run Update.
  ASSERT_TRUE(ads().UserCloses(true));
  EXPECT_TRUE(trace.empty()) << "nothing is heard before the next frame";
  h.Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"rewarded reward", "closed", "update"}));
  EXPECT_EQ(heardOn, mainThread);
  EXPECT_EQ(video.state(), AdState::Idle) << "the next view needs a new load";
}

TEST_F(AdsTest, ClosingWithoutWatchingPaysNothing) {
  auto& video = ads().rewardedVideo();
  int rewards = 0;
  int closes = 0;
  video.rewarded.Subscribe([&](const engine::AdReward&) { ++rewards; });
  video.closed.Subscribe([&] { ++closes; });
  video.LoadAd({}, "u");
  h.Frames(6);
  video.Show();
  // With false the player left early: the close is still reported, the reward is not.
  ads().UserCloses(false);
  h.Frames(1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closes, 1);
}

TEST_F(AdsTest, UnsubscribedHandlersAreNotCalled) {
  auto& video = ads().rewardedVideo();
  int oldScene = 0;
  int newScene = 0;
  const auto oldId = video.closed.Subscribe([&] { ++oldScene; });
  video.LoadAd({}, "u");
  h.Frames(6);
  video.Show();
  // The close is queued here, but its handlers are picked at delivery. One removed in between is
  // skipped, and one added in between is called.
  ads().UserCloses(false);
  // The scene is left between the close and its delivery: its handler must not run.
  EXPECT_TRUE(video.closed.Unsubscribe(oldId));
  // The first removal used the id up, so a second one finds nothing and returns false.
  EXPECT_FALSE(video.closed.Unsubscribe(oldId));
  video.closed.Subscribe([&] { ++newScene; });
  h.Frames(1);
  EXPECT_EQ(oldScene, 0);
  EXPECT_EQ(newScene, 1);
}

TEST_F(AdsTest, InterstitialCycleDestroyAndRequestAgainInTheClosedHandler) {
  std::shared_ptr<engine::InterstitialAd> current;
  int requests = 0;
  // A std::function lets the lambda refer to itself, so that the closed handler can ask for the
  // next ad.
  std::function<void()> request = [&] {
    ++requests;
    current = ads().CreateInterstitial("unit");
    current->LoadAd();
    current->closed.Subscribe([&] {
      // The handler destroys the ad whose event is being delivered, and request then replaces
      // current, the test's one owning pointer to it. Delivery has to survive both.
      current->Destroy();
      request();
    });
  };
  request();
  h.Frames(6);
  current->Show();
  auto* first = current.get();
  current->Show();  // twice in a row: the same one stays on screen
  EXPECT_EQ(ads().showing(), first);
  ads().UserCloses(false);
  h.Frames(1);
  EXPECT_EQ(requests, 2);
  EXPECT_NE(current.get(), first);
  EXPECT_EQ(current->state(), AdState::Loading);
  // Neither the doubled Show nor the Destroy inside the handler may log an error.
  EXPECT_EQ(h.log.Errors(), 0) << h.log.All();
}

TEST_F(AdsTest, BannerShowHideDestroy) {
  auto banner = ads().CreateBanner("test-banner-unit");
  // A Hide made before loading is remembered: the load succeeds, yet the banner waits for Show.
  banner->Hide();
  banner->LoadAd();
  h.Frames(6);
  EXPECT_FALSE(banner->visible()) << "hidden before it loaded";
  banner->Show();
  EXPECT_TRUE(banner->visible());
  banner->Destroy();
  EXPECT_FALSE(banner->visible());
  // The shared pointer still holds the object after Destroy, so this late call is answered with a
  // log line.
  banner->Show();
  EXPECT_TRUE(h.log.Contains("after it was destroyed"));
}

TEST_F(AdsTest, EventsPostedFromAnotherThreadArriveInOrder) {
  auto& queue = engine::MainThreadQueue::Of(h.rt());
  std::vector<int> heard;
  std::thread worker([&] {
    // The counter is captured by value because the lambda runs after the loop has ended. The
    // worker just posts; heard is filled on the main thread and needs no lock.
    for (int i = 0; i < 100; ++i) queue.Post([&heard, i] { heard.push_back(i); });
  });
  // Joining first makes sure that all 100 are queued, so a single frame must deliver the lot.
  worker.join();
  EXPECT_TRUE(heard.empty());
  h.Frames(1);
  ASSERT_EQ(heard.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(heard[i], i);
}

TEST_F(AdsTest, RunnerStepsScriptTheUser) {
  auto& video = ads().rewardedVideo();
  std::vector<std::string> heard;
  video.rewarded.Subscribe([&](const engine::AdReward&) { heard.push_back("rewarded"); });
  video.closed.Subscribe([&] { heard.push_back("closed"); });
  video.failedToLoad.Subscribe([&](const std::string&) { heard.push_back("failed"); });

  // An ad step is either an object that carries a value or a plain word. A delay of 0.05 s is 3
  // frames.
  auto script = engine::Json::parse(R"([{"ad": {"load-delay": 0.05}}, {"ad": "fail-next-load"}])");
  // Checking and playing both return an empty string on success and a message otherwise.
  ASSERT_EQ(engine::CheckScript(script), "");
  std::ostringstream out;
  ASSERT_EQ(engine::PlayScript(h.rt(), script, out), "");
  video.LoadAd({}, "u");
  h.Frames(3);
  // The first load failed as scripted and used the flag up, so this one succeeds.
  video.LoadAd({}, "u");
  h.Frames(3);
  video.Show();
  // Reward and close wait for a frame, so the script runs one before it dumps the history.
  script = engine::Json::parse(R"([{"ad": "reward"}, {"frames": 1}, {"ad": "dump"}])");
  ASSERT_EQ(engine::PlayScript(h.rt(), script, out), "");
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "rewarded", "closed"}));
  EXPECT_NE(out.str().find(R"("action":"rewarded")"), std::string::npos) << out.str();

  EXPECT_NE(engine::PlayScript(h.rt(), engine::Json::parse(R"([{"ad": "close"}])"), out), "")
      << "closing with nothing on screen stops the script";
  // An unknown word and a negative delay are turned down by the check, before anything is played.
  // The close above is well formed and fails when it runs.
  EXPECT_NE(engine::CheckScript(engine::Json::parse(R"([{"ad": "explode"}])")), "");
  EXPECT_NE(engine::CheckScript(engine::Json::parse(R"([{"ad": {"load-delay": -1}}])")), "");
}

TEST_F(AdsTest, HistoryIsBoundedAndNumberedSoAReaderLosesNothingBetweenLooks) {
  uint64_t seen = ads().lastSequence();
  size_t creates = 0;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 1000; ++i) ads().CreateInterstitial("unit")->Destroy();
    // The creates alone come to 20,000, far beyond the 8192 records kept, so old ones must drop
    // out. One round still fits, and asking for what came after the last number seen counts each
    // create once.
    for (const auto& r : ads().HistorySince(seen)) creates += r.action == "create";
    seen = ads().lastSequence();
  }
  EXPECT_EQ(creates, 20000u);
  EXPECT_LE(ads().history().size(), 8192u);

  std::ostringstream out;
  ASSERT_EQ(engine::PlayScript(h.rt(), engine::Json::parse(R"([{"ad": "dump"}])"), out), "");
  const auto dump = engine::Json::parse(out.str());
  // The last record carries the newest number, so whoever read the dump can ask for later records
  // from there.
  EXPECT_EQ(dump["ads"]["history"].back()["n"], ads().lastSequence()) << "dumped requests carry their numbers";
}
