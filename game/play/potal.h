#pragma once
// The teleporters: eight pairs, entrances Potal1..Potal8 (hold 0.1 s) and exits Potal1_1..Potal8_1
// (hold 3 s), one class under sixteen names. The ball that stays a hold time inside one is put at its
// partner, found by name. Only the ball's own contacts count: another body resting in a zone must not
// throw the ball across the level.

#include <array>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"

class Potal : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;
    std::string_view partner;  // object name, and the name of the partner field
    bool entrance;
  };
  static constexpr float kEntranceHold = 0.1f;
  static constexpr float kExitHold = 3.0f;
  static const std::array<Row, 16> kRows;

  explicit Potal(const Row& row = kRows[0]) : row_(&row), timer(hold()) {}
  const Row& row() const { return *row_; }
  float hold() const { return row_->entrance ? kEntranceHold : kExitHold; }

 private:
  const Row* row_;

 public:
  engine::Ref<engine::GameObject> partner;  // registered under the partner's class name
  float timer;                              // PotalTime or ExitPotalTime; starts at the hold time
  engine::Ref<BallCtrl5> Ball;

  void Start() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;
  void OnTriggerStay2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  bool IsBall(const engine::Ref<engine::Collider2D>& other) const;
};
