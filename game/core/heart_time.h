#pragma once
// HeartTime: the menus' persistent overlay: the leaf and gold-leaf counters and the countdown to the
// next rewarded advertisement. The countdown lives in AdsMin, AdsSec and AdsPlay of the first save
// record, runs only while AdsPlay is 0, and catches up with the time the app was away when the overlay
// starts. It only displays; the overlay never saves.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

class HeartTime : public engine::Behaviour {
 public:
  static engine::Ref<HeartTime> instance;

  int RefillTime = 0;  // the seconds value below which the countdown's minute rolls over
  engine::Ref<engine::Text> GoldLeafText;
  engine::Ref<engine::Text> LeafText;
  engine::Ref<engine::Text> Adstime;

  void SceneNumber();    // shows the two counters
  void SceneNumberNo();  // hides them
  void Adstimer();       // the click sound
  void NoAdstimer();     // the back sound
  void AdsTime();        // one step of the countdown

  // "다음 광고 보기까지 남은 시간 <color=#F43F3F><size=40>2:07</size></color>"
  static std::string CountdownText(int minutes, float seconds);

  void Awake() override;
  void Start() override;
  void Update() override { AdsTime(); }

 private:
  void ShowCountdown();
};
