#pragma once
// The boss's shots: BossAttack1 .. BossAttack5, one class under five names that differ in the director
// they report to (and the order their fields are declared in). A shot moves Speed along its own x axis
// each frame while the battle runs and is removed past x = -15; one that touches the ball flashes the
// hit marker, costs the ball a hit point and tells the director.

#include <array>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/heat_manager.h"
#include "game/play/level_object.h"

class BossAttack : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;
    std::string_view director;  // the class the director on "GameDirector" must be
    bool speedFirst;            // BossAttack3 .. 5 declare Speed before the references
  };
  static const std::array<Row, 5> kRows;
  static constexpr float kLeftBound = -15;

  explicit BossAttack(const Row& row = kRows[0]) : row_(&row) {}
  const Row& row() const { return *row_; }

  engine::Ref<BallCtrl5> playerHp;
  engine::Ref<::HeatManager> HeatManager;  // named like its class, whose type is written ::HeatManager here
  float Speed = 0;                       // per frame, along the shot's own x axis

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  const Row* row_;
  level::ReportOnce noMarker_, noDirector_;
};
