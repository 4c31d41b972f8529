#pragma once
// The boss level's portal pair: BossPotal1 (entry, on "Potal1") and BossPotal1_1 (exit, on "Potal1_1"),
// one class under two names. The ball that stays the limit inside one portal is put at the partner's
// local position; its velocity and gravity are left as they are. Only the ball's own stay counts, with
// its own timer: a shot or a missile resting in a portal must not throw the ball across the level.

#include <array>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"

class BossPotal : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;
    std::string_view partner;     // object name, and the name of the partner field
    std::string_view timerField;  // PotalTime or ExitPotalTime
    float timerAtCreation;
    float limit;
  };
  static const std::array<Row, 2> kRows;

  explicit BossPotal(const Row& row = kRows[0]) : row_(&row), timer(row.timerAtCreation) {}
  const Row& row() const { return *row_; }

 private:
  const Row* row_;

 public:
  engine::Ref<engine::GameObject> partner;
  float timer;
  engine::Ref<BallCtrl5> Ball;

  void Start() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;
  void OnTriggerStay2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  bool IsBall(const engine::Ref<engine::Collider2D>& other) const;
};
