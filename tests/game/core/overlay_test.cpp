// The currency overlay and its rewarded-ad countdown, and the menu step that shortens a new countdown.

#include "game/core/heart_time.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio.h"
#include "engine/core/game_object.h"
#include "game/core/ads_time.h"
#include "game/core/data_controller.h"
#include "game/core/save_json.h"

using namespace coretest;

namespace {

// The countdown label's text as loaded; finding it unchanged later proves that no countdown step
// wrote to the label.
constexpr const char* kSceneText = "scene text";

// Gives one bare JSON object, so the same overlay can be placed in the first scene's list and
// again in a later scene as the copy.
std::string OverlayObject(int refillTime) {
  return R"({"name": "HeartTime", "components": [{"type": "HeartTime", "RefillTime": )" + std::to_string(refillTime) +
         R"(, "GoldLeafText": "HeartTime/GoldLeaf", "LeafText": "HeartTime/Leaf", "Adstime": "HeartTime/Ads"}],
    "children": [{"name": "GoldLeaf", "components": [{"type": "Text"}]},
                 {"name": "Leaf", "components": [{"type": "Text"}]},
                 {"name": "Ads", "components": [{"type": "Text", "text": ")" + std::string(kSceneText) + R"("}]}]})";
}

// The time left in minutes and seconds, and whether it is running: play is 0 while it counts down
// and 1 when it has ended or never started.
struct Countdown {
  int min;
  float sec;
  int play;
};

// A run whose save holds `countdown` and whose stored last-play time lies `away` seconds back (none:
// a damaged stored time). The game's clock is stopped, so the first frame's countdown step takes away
// nothing and the start step's catch-up shows as it is.
class Overlay : public ::testing::Test {
 protected:
  // The order matters. The save file is written before the runtime starts, and the stored time and
  // the clock are set while an empty scene is open, because the overlay's start step uses them as
  // soon as "Menu" runs its first frame.
  void Start(Countdown countdown, std::optional<double> away, int refillTime = 0, bool stopTime = true) {
    h.reset();  // the old run (and its log capture) goes before the new one starts
    h = std::make_unique<pwhtest::Harness>();
    GameData saved;
    saved.Leaf = 12;
    saved.GoldLeaf = 3;
    saved.AdsMin = countdown.min;
    saved.AdsSec = countdown.sec;
    saved.AdsPlay = countdown.play;
    WriteFile(FirstSave(*h), WriteSaveJson(saved));
    h->WriteAsset("Resources/Sound/button.ogg", "OggS");
    h->WriteAsset("Resources/Sound/back.ogg", "OggS");
    h->WriteScene("Menu", R"({"objects": [{"name": "Sound", "components": [
        {"type": "SoundManager", "myAudio": "Sound", "Button": "Sound/button", "BackButton": "Sound/back"},
        {"type": "AudioSource"}]}, )" + OverlayObject(refillTime) + "]}");
    StartEmpty(*h);
    // A positive `away` puts the last play in the past, a negative one in the future, as if the
    // clock had been set back. Without a value the stored text is not a number at all.
    engine::Preferences::Of(h->rt()).SetString("Time", away ? StoredTime(kSomeUtc - Seconds(*away)) : "damaged");
    if (stopTime) h->rt().clock().timeScale = 0;
    ASSERT_TRUE(h->Load("Menu"));
    h->Frames(1);
    overlay = HeartTime::instance;
    ASSERT_TRUE(overlay);
  }
  GameData& data() { return DataController::Instance()->gameData(); }
  std::string Label() { return overlay->Adstime->text; }

  // Replaced by each Start, so one test can go through several runs.
  std::unique_ptr<pwhtest::Harness> h;
  // The overlay of the current run, set by Start and good until the next one.
  engine::Ref<HeartTime> overlay;
};

}  // namespace

TEST(CountdownText, MinutesWholeAndSecondsRoundedHalfAwayFromZeroInTwoDigits) {
  const std::string head = "다음 광고 보기까지 남은 시간 <color=#F43F3F><size=40>";
  const std::string tail = "</size></color>";
  // Seconds are rounded without carrying into the minutes, so 1 min 59.5 s reads "1:60". Two
  // digits are a minimum, not a limit: 160 stays "160". A minus sign stands in front of the padded
  // digits, as in "-05", and disappears when the value rounds to zero.
  struct Case {
    int min;
    float sec;
    const char* numbers;
  } cases[] = {{2, 7.4f, "2:07"},   {2, 6.5f, "2:07"},     {2, 7.5f, "2:08"},   {0, 0.49f, "0:00"},
               {0, 0.5f, "0:01"},   {1, 59.5f, "1:60"},    {3, 0, "3:00"},      {4, 160, "4:160"},
               {10, 9.99f, "10:10"}, {0, -4.6f, "0:-05"},  {0, -0.4f, "0:00"},  {-1, 12, "-1:12"}};
  for (const auto& c : cases) {
    EXPECT_EQ(HeartTime::CountdownText(c.min, c.sec), head + c.numbers + tail) << c.min << " " << c.sec;
  }
}

TEST_F(Overlay, StartStepCatchesUpWithTheTimeAway) {
  // Under a minute away, the seconds are taken off: 60 - 59 = 1. Above a minute only whole minutes
  // count and the rest is dropped, so 130 s takes two minutes and leaves the seconds at 60. Five
  // whole minutes are more than the four left, so 300 s ends the countdown, which resets to 3:00
  // with play at 1. A negative time away adds: 60 + 100 = 160.
  struct Case {
    const char* what;
    std::optional<double> away;
    Countdown after;
    bool labelSet;  // by the start step, only when the countdown ended
  } cases[] = {
      {"59 s", 59, {4, 1.0f, 0}, false},
      {"59.9 s counts as 59", 59.9, {4, 1.0f, 0}, false},
      {"exactly 60 s changes nothing", 60, {4, 60, 0}, false},
      {"61 s takes a minute", 61, {3, 60, 0}, false},
      {"130 s takes two minutes", 130, {2, 60, 0}, false},
      {"299 s leaves the last minute", 299, {0, 60, 0}, false},
      {"300 s ends the countdown", 300, {3, 0, 1}, true},
      {"clock set back 100 s", -100, {4, 160, 0}, false},
      {"damaged stored time", std::nullopt, {4, 60, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start({4, 60, 0}, c.away);
    EXPECT_EQ(data().AdsMin, c.after.min);
    EXPECT_FLOAT_EQ(data().AdsSec, c.after.sec);
    EXPECT_EQ(data().AdsPlay, c.after.play);
    // While the countdown runs, the label is written by the first frame's step; once it has ended
    // that step no longer runs, so the text must come from the start step.
    if (c.after.play == 0) {
      EXPECT_EQ(Label(), HeartTime::CountdownText(c.after.min, c.after.sec)) << "the first countdown step shows it";
    } else {
      EXPECT_EQ(Label(), HeartTime::CountdownText(3, 0));
    }
    EXPECT_EQ(overlay->LeafText->text, "12");
    EXPECT_EQ(overlay->GoldLeafText->text, "3");
  }
}

TEST_F(Overlay, ANewSaveNeverRunsTheCountdown) {
  // Play is 1 from the beginning, so neither the 1000 s away nor the 120 s of frames may touch the
  // values, although the clock is running.
  Start({4, 60, 1}, 1000, 0, /*stopTime=*/false);
  h->Seconds(120);
  EXPECT_EQ(data().AdsMin, 4);
  EXPECT_FLOAT_EQ(data().AdsSec, 60);
  EXPECT_EQ(data().AdsPlay, 1);
  EXPECT_EQ(Label(), kSceneText);
  EXPECT_EQ(overlay->LeafText->text, "12") << "the counters are set all the same";
}

TEST_F(Overlay, EachFrameCountsDownAndRollsOverBelowRefillTime) {
  Start({1, 60, 0}, 0, /*refillTime=*/1, /*stopTime=*/false);
  h->rt().clock().timeScale = 1;
  // Set just above RefillTime, so that a single frame of 1/60 s crosses it: 1.01 - 0.017 is about
  // 0.993.
  data().AdsSec = 1.01f;
  h->Frames(1);  // 1.01 - 1/60 runs below 1: a minute rolls over
  EXPECT_EQ(data().AdsMin, 0);
  EXPECT_FLOAT_EQ(data().AdsSec, 60);
  EXPECT_EQ(Label(), HeartTime::CountdownText(0, 60)) << "the new values show in the same frame";

  h->Frames(30);
  // Thirty frames are half a second, 60 - 0.5 = 59.5; the tolerance covers the rounding of thirty
  // float subtractions.
  EXPECT_NEAR(data().AdsSec, 59.5f, 1e-3);
  EXPECT_EQ(Label(), HeartTime::CountdownText(0, data().AdsSec));

  data().AdsSec = 1.01f;
  h->Frames(1);  // no minute left: the countdown ends for good
  EXPECT_EQ(data().AdsPlay, 1);
  EXPECT_EQ(data().AdsMin, 3);
  EXPECT_FLOAT_EQ(data().AdsSec, 0);
  EXPECT_EQ(Label(), HeartTime::CountdownText(3, 0));
  // Five more seconds would bring the value below zero if the step still ran.
  h->Seconds(5);
  EXPECT_EQ(data().AdsPlay, 1);
  EXPECT_FLOAT_EQ(data().AdsSec, 0);
  EXPECT_FALSE(h->log.Contains("HeartTime")) << h->log.All();
}

TEST_F(Overlay, CountersShowAndHideAndTheTwoSoundSteps) {
  // Play at 1 keeps the countdown still, so the calls below are the only things acting on the
  // overlay.
  Start({4, 60, 1}, 0);
  overlay->SceneNumberNo();
  EXPECT_FALSE(overlay->GoldLeafText->gameObject()->activeSelf());
  EXPECT_FALSE(overlay->LeafText->gameObject()->activeSelf());
  EXPECT_TRUE(overlay->Adstime->gameObject()->activeSelf()) << "the countdown label is not touched";
  overlay->SceneNumber();
  EXPECT_TRUE(overlay->GoldLeafText->gameObject()->activeSelf());
  EXPECT_TRUE(overlay->LeafText->gameObject()->activeSelf());

  auto& audio = *engine::AudioSystem::Of(h->rt()).headless();
  // One call against two, so the counts also show which sound belongs to which step.
  overlay->Adstimer();
  overlay->NoAdstimer();
  overlay->NoAdstimer();
  EXPECT_EQ(audio.PlayCount("Sound/button"), 1);
  EXPECT_EQ(audio.PlayCount("Sound/back"), 2);
  EXPECT_FALSE(data().AdsPlay == 0) << "the sound steps leave the countdown alone";
}

TEST_F(Overlay, ACopyInALaterSceneRemovesItselfAndTheFirstStartsOnce) {
  Start({4, 60, 0}, 0, 0, /*stopTime=*/false);
  h->WriteScene("Store", "{\"objects\": [" + OverlayObject(0) + "]}");
  // Read after the first frame's step, so the 60 frames that follow account for the whole
  // difference.
  float before = data().AdsSec;
  h->rt().LoadScene("Store");
  h->Frames(60);
  EXPECT_EQ(HeartTime::instance.get(), overlay.get());
  EXPECT_FALSE(overlay->gameObject()->IsGone());
  int overlays = 0;
  // Searches all objects of the runtime, not just the new scene's, so a copy that merely lost its
  // place as the instance would still be counted.
  for (const auto& o : h->rt().AllObjects()) overlays += o->GetComponent<HeartTime>() ? 1 : 0;
  EXPECT_EQ(overlays, 1);
  // Sixty frames take off one second. A copy that also counted would take off about two, and an
  // overlay that started again could change the values as well.
  EXPECT_NEAR(data().AdsSec, before - 1.0f, 1e-3) << "one countdown step per frame, by the first overlay only";
}

TEST(AdsTime, ShortensOnlyTheCountdownOfANewSave) {
  struct Case {
    int minBefore, minAfter;
    bool saved;
  } cases[] = {{4, 2, true}, {3, 3, false}, {2, 2, false}};
  // Only the value 4 is shortened, to 2; 3 and 2 stay as they are.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minBefore);
    pwhtest::Harness h;
    GameData saved;
    saved.AdsMin = c.minBefore;
    WriteFile(FirstSave(h), WriteSaveJson(saved));
    h.WriteScene("Main", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsTime"}]}]})");
    StartEmpty(h);
    auto& data = DataController::Instance()->gameData();  // writes the files once
    // This unsaved change reveals whether AdsTime saved: the file's Leaf becomes 9 only if it
    // wrote the whole record, and stays 0 when the countdown was left alone.
    data.Leaf = 9;                                        // in memory only, until someone saves
    ASSERT_TRUE(h.Load("Main"));
    h.Frames(1);
    EXPECT_EQ(data.AdsMin, c.minAfter);
    EXPECT_EQ(IntIn(FirstSave(h), "AdsMin"), c.minAfter);
    EXPECT_EQ(IntIn(FirstSave(h), "Leaf"), c.saved ? 9 : 0);
  }
}
