/*
 * Runs the advertisement countdown directly on the first save record and shows it in the overlay's
 * labels. Start subtracts the time spent away, then Update takes off the frame time, rolls minutes
 * over and raises AdsPlay at the end. A nonzero AdsPlay halts both paths until other code sets it
 * back to 0. The counters are filled in Start only; afterwards this class just shows or hides
 * them.
 */
#include "game/core/heart_time.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "game/core/countdown.h"
#include "game/core/data_controller.h"
#include "game/core/persistent_instance.h"
#include "game/core/sound_manager.h"

engine::Ref<HeartTime> HeartTime::instance;

namespace {
void ShowLabel(const engine::Ref<engine::Text>& label, bool shown) {
  // Switches the label's object and leaves its text alone, so the number is still there when it is
  // shown again.
  if (label) label->gameObject()->SetActive(shown);
}
}  // namespace

std::string HeartTime::CountdownText(int minutes, float seconds) {
  // "F0" for the minutes; "00" for the seconds: rounded half away from zero, at least two digits, and a
  // minus sign before the digits when the seconds have run below zero ("-05", never "-5").
  double rounded = CountdownSeconds(seconds);
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, "%d:%s%02.0f", minutes, rounded < 0 ? "-" : "", std::fabs(rounded));
  return std::string("다음 광고 보기까지 남은 시간 <color=#F43F3F><size=40>") + numbers + "</size></color>";
}

void HeartTime::Awake() { ClaimPersistentInstance(instance, *this); }

void HeartTime::Start() {
  auto controller = DataController::Instance();
  GameData& data = controller->gameData();
  if (LeafText) LeafText->text = std::to_string(data.Leaf);
  if (GoldLeafText) GoldLeafText->text = std::to_string(data.GoldLeaf);
  if (data.AdsPlay != 0) return;
  // The time away is read afresh at each use, as the clock may tick between them.
  if (!controller->TimeAfterLastPlay()) return;  // a damaged stored time: the countdown stays as it is
  auto away = [&controller] { return controller->TimeAfterLastPlay().value_or(0); };
  if (away() <= 59) {
    // The seconds may go below zero here, and the next AdsTime step rolls the minute. With
    // RefillTime 0, 45 s away at 2:30 leaves 2 minutes and -15 s, which becomes 1 minute and 60 s.
    data.AdsSec -= float(away());
  } else if (away() >= 61) {
    // Only whole minutes count: 150 s away takes off 2. With AdsMin at 2, 200 s takes off 3 and
    // reaches -1, so the countdown ends and AdsPlay goes up.
    data.AdsMin -= away() / 60;
    if (data.AdsMin < 0) {
      data.AdsPlay += 1;
      data.AdsMin = 3;
      data.AdsSec = 0;
      ShowCountdown();
    }
  }
}

void HeartTime::AdsTime() {
  GameData& data = DataController::Instance()->gameData();
  if (data.AdsPlay != 0) return;
  data.AdsSec -= engine::Time::deltaTime();
  ShowCountdown();
  if (data.AdsSec < float(RefillTime)) {
    if (data.AdsMin > 0) {
      data.AdsMin -= 1;
      data.AdsSec = 60;
    } else {
      // This also stops the countdown, through the test at the top. The 3 minutes set here are the
      // starting point for the next one, once AdsPlay is 0 again.
      data.AdsPlay += 1;
      data.AdsMin = 3;
      data.AdsSec = 0;
    }
    ShowCountdown();
  }
}

void HeartTime::ShowCountdown() {
  const GameData& data = DataController::Instance()->gameData();
  // The labels are optional; without this one the countdown still runs, only unseen.
  if (Adstime) Adstime->text = CountdownText(data.AdsMin, data.AdsSec);
}

void HeartTime::SceneNumber() {
  ShowLabel(GoldLeafText, true);
  ShowLabel(LeafText, true);
}

void HeartTime::SceneNumberNo() {
  ShowLabel(GoldLeafText, false);
  ShowLabel(LeafText, false);
}

void HeartTime::Adstimer() {
  if (SoundManager::instance) SoundManager::instance->ButtonSound();
}

void HeartTime::NoAdstimer() {
  if (SoundManager::instance) SoundManager::instance->BackButtonSound();
}

PWH_REGISTER(HeartTime) {
  c.Field("RefillTime", &HeartTime::RefillTime);
  c.Field("GoldLeafText", &HeartTime::GoldLeafText);
  c.Field("LeafText", &HeartTime::LeafText);
  c.Field("Adstime", &HeartTime::Adstime);
  c.Method("SceneNumber", &HeartTime::SceneNumber);
  c.Method("SceneNumberNo", &HeartTime::SceneNumberNo);
  c.Method("Adstimer", &HeartTime::Adstimer);
  c.Method("NoAdstimer", &HeartTime::NoAdstimer);
}
