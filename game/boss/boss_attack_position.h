#pragma once
// The shot spawners: eleven classes (BossAttackPosition1_1 .. BossAttackPositionPick), one class under
// eleven names. Every `span` seconds while the battle runs a spawner plays its sound and creates its
// volley from the shot template `Attack`; the row says where the shots appear:
//   fixed         at the spawner (Pick: its x and y at z 0)
//   aimed         at the spawner, which follows the ball's height one frame behind
//   random height at (0, r, 0), r a whole number from -4 to 2
//   three rows    two of the marks Attack1..Attack3, two shots each (r from 1 to 10 against 3.3 / 6.6)
//   four rows     one of the marks Attack1..Attack4 (r from 1 to 7 against 2 / 4 / 6)

#include <array>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/sound_manager.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class BossAttackPosition : public engine::Behaviour {
 public:
  enum class Kind { Fixed, FixedFlat, Aimed, RandomHeight, ThreeRows, FourRows };
  struct Row {
    std::string_view name;
    Kind kind;
    void (SoundManager::*sound)();  // once per volley
    bool testsPlayerObject;         // BossAttackPosition3_1 tests its Player object for presence
  };
  static const std::array<Row, 11> kRows;

  explicit BossAttackPosition(const Row& row = kRows[0]);
  const Row& row() const { return *row_; }

  engine::Ref<engine::GameObject> Player;  // aimed spawners: the ball's object
  engine::Ref<engine::GameObject> Attack1, Attack2, Attack3, Attack4;  // row marks
  std::string Attack;                      // the shot template
  float span = 0;
  float delta = 0;
  float ratio = 0, ratio2 = 0, ratio3 = 0;  // the row rules' thresholds, fixed by the class
  engine::Ref<BallCtrl5> Ball;

  void Start() override;
  void Update() override;

  // Open to code; nothing in the game calls them.
  void SetParameter(float newSpan, float newRatio, float newRatio2);
  void SetParameter(float newSpan, float newRatio, float newRatio2, float newRatio3);

 private:
  bool Running() const;
  void Volley();
  // Two shots on each of the two rows, at the mark and 2 to its right.
  void ShootRows(const engine::Ref<engine::GameObject>& first, const char* firstName,
                 const engine::Ref<engine::GameObject>& second, const char* secondName);
  void ShootAt(const engine::Ref<engine::GameObject>& mark, const char* markName, float dx);
  void Shoot(engine::Vec3 at);

  const Row* row_;
  level::ReportOnce noMark_, noTemplate_;
};
