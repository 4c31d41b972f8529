#pragma once
// The bosses: ten classes over five kinds (Boss1, Boss1_1; Boss2, Boss2_1, Boss2_2; Boss4, Boss4_1;
// Boss3, Boss3_1; Boss5), one class under ten names. A name's row gives its stage; the row's kind gives
// what the kind declares: the spawn points whose missiles it counts and by which layer, its one to three
// attack countdowns, its director, character 11's flag and the order of its fields.
//
// A boss blinks between two idle looks, counts its countdowns down on their labels while the battle
// runs, takes the hits of the missiles it counts, and at its defeat ends the battle and pays the clear.
// The defeat runs once per battle, and never once the ball is gone: a second missile in flight cannot
// pay the chance bonuses again, nor one still flying after the ball's death win the lost battle.
//
// The spawn point references, whose keys are the spawn points' class names, are countedPoint1/2 in C++.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/ball_ctrl5.h"
#include "game/play/level_object.h"

class BossPause;
class MissailePosition;

class Boss : public engine::Behaviour {
 public:
  // A spawn point whose missiles this boss counts: its object's name (also its class name and this
  // boss's field name) and the layer its missiles carry.
  struct CountedSet {
    std::string_view spawnPoint;
    int layer;
  };
  struct Countdown {
    std::string_view textObject;  // found by name in the start step
    std::string_view textField;   // the boss's field that holds it
    std::string_view label;       // Korean, as the game shows it
    float period;                 // seconds, also the value at construction
  };
  // The fields a kind declares, in its order; the names come from the kind where they differ.
  enum class Field {
    Bosshp, Counted1, Counted2, Ball, Panel1, HeartPlus, GoldLeafPlus, LeafPlus, AlreadyLeafPlus, Sprite, Sprites,
    Seconds1, Seconds2, Seconds3, Threshold1, Threshold2, Threshold3, Text1, Text2, Text3, BossPause
  };
  struct Kind {
    std::string_view director;    // the class on "GameDirector"
    std::string_view elevenFlag;  // character 11's once-per-kind flag in GameData
    std::span<const CountedSet> counted;
    std::span<const Countdown> countdowns;
    std::span<const Field> fields;
    bool spawnPointsFirst;  // the start step finds the spawn points before the countdown texts
  };
  struct Row {
    std::string_view name;
    int stage;
    const Kind* kind;
  };
  static const std::array<Row, 10> kRows;
  static constexpr int kMaxCountdowns = 3;

  explicit Boss(const Row& row = kRows[0]);
  const Row& row() const { return *row_; }
  const Kind& kind() const { return *row_->kind; }

  int Bosshp = 0;  // set in the scene; the boss is beaten below 1
  engine::Ref<MissailePosition> countedPoint1, countedPoint2;
  engine::Ref<BallCtrl5> Ball;
  engine::Ref<engine::GameObject> Panel1;  // the clear panel
  engine::Ref<engine::GameObject> HeartPlus, GoldLeafPlus, LeafPlus, AlreadyLeafPlus;  // bonus notices
  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 and 1 idle, 2 hit, 3 attack
  float time = 0, ttime = 0, tttime = 0;   // seconds left of countdowns 1 to 3
  float delta = 0, delta1 = 0, delta2 = 0;  // their restart thresholds; nothing sets them
  engine::Ref<engine::GameObject> countdownText1, countdownText2, countdownText3;
  engine::Ref<::BossPause> BossPause;  // named like its class, whose type is written ::BossPause here

  void Start() override;
  void Update() override;  // the countdowns, in order
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

  void Startco();              // called every second: one blink
  engine::Routine SkinTime();  // idle look 0, half a second, idle look 1
  void BossAttackCharge() { CountdownStep(0); }
  void BossAttackCharge1() { CountdownStep(1); }
  void BossAttackCharge2() { CountdownStep(2); }
  void BosshpCtrl();  // the defeat, once Bosshp is below 1

  float& SecondsLeft(int countdown);
  float Threshold(int countdown) const;
  engine::Ref<engine::GameObject>& CountdownText(int countdown);
  engine::Ref<MissailePosition>& CountedPoint(int index);

 private:
  void FindSpawnPoints();
  void FindCountdownTexts();
  void CountdownStep(int countdown);
  void Hit(int counted, const engine::Ref<engine::GameObject>& missile);
  void Show(const engine::Ref<engine::GameObject>& notice, const char* what);
  void ShowLook(size_t index) { level::ShowLook(*this, sprite, sprites, index, lookProblem_); }

  const Row* row_;
  bool defeated_ = false;
  level::ReportOnce lookProblem_, noText_, noDirector_, noSpawnPoint_, noNotice_, noEffect_;
};
