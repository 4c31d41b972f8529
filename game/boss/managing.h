#pragma once
// The boss level's director on "GameDirector": Managing1 .. Managing5, one class under five names that
// differ only in how far one missile hit lowers the boss gauge. It shows the ball's three hit points as
// hearts, ends the ball at the last one and keeps the boss music playing.

#include <array>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class BossPause;

class Managing : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;
    float gaugeStep;  // single-precision decimal constants: 0.111 is not 1/9
  };
  static const std::array<Row, 5> kRows;

  explicit Managing(const Row& row = kRows[0]) : row_(&row) {}
  const Row& row() const { return *row_; }

  engine::Ref<engine::GameObject> BosshpGage;  // "BossHP"; its image's fill shows the boss's strength
  engine::Ref<BallCtrl5> playerHp;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> Hp1;
  engine::Ref<engine::GameObject> Hp2;
  engine::Ref<engine::GameObject> Hp3;
  engine::Ref<::BossPause> BossPause;  // named like its class, whose type is written ::BossPause here

  void Start() override;
  void Update() override;  // restarts the boss music whenever the music source has stopped

  // After a shot lowered the ball's Hp: a heart goes out; at 0 the ball ends.
  void HpDecrese();
  // After a missile hit: the gauge falls by this director's step.
  void DecreaseBossHp();

 private:
  const Row* row_;
  level::ReportOnce noBall_, noHeart_, noGauge_, noPause_;
};
