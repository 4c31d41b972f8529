#pragma once
// FlagScript: the goal flag of a level, registered as FlagScript1 .. FlagScript260, each name with its
// row of the per-level table (goal_levels.h). When the ball enters the flag's trigger the level is won:
// the ball halts, the clear counts toward the interstitial, the clear effect plays, character 11's bonus
// is paid once per level, the clear panel for the leaves collected shows, the leaf award is paid, and
// the level is marked cleared and saved.
//
// The panels and notices are found under the object tagged "Canvas" unless the scene presets them; the
// flag only ever shows them. A reference that is missing when a step needs it ends that step's handling
// with one log line; what the earlier steps changed stands.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "game/core/game_data.h"
#include "game/core/level_numbering.h"
#include "game/goals/goal_levels.h"
#include "game/play/ball_ctrl5.h"

class FlagScript : public engine::Behaviour {
 public:
  explicit FlagScript(const GoalLevel& row) : row_(&row) {}

  // Panel<c+1> is shown for c leaves; only Panel1 .. Panel<L+1> belong to the level.
  engine::Ref<engine::GameObject> Panel1;
  engine::Ref<engine::GameObject> Panel2;
  engine::Ref<engine::GameObject> Panel3;
  engine::Ref<engine::GameObject> Panel4;
  engine::Ref<engine::GameObject> Panel5;
  engine::Ref<engine::GameObject> Panel6;
  engine::Ref<engine::GameObject> LeafPlus;         // character 11's bonus leaf, paid now
  engine::Ref<engine::GameObject> AlreadyLeafPlus;  // that bonus was taken at an earlier clear

  const GoalLevel& row() const { return *row_; }

  void Start() override;
  void OnTriggerEnter2D(const engine::Ref<engine::Collider2D>& other) override;

 private:
  engine::Ref<engine::GameObject>& PanelField(int index);  // 1 .. 6
  // False (logged) when there is no canvas to look in; the start step stops there.
  bool FindOnCanvas(engine::Ref<engine::GameObject>& field, const std::string& name);
  bool FillIfEmpty(engine::Ref<engine::GameObject>& field, const std::string& name);
  bool FillPanel5();
  bool FillLeafPlus();

  bool HaltBall();
  bool CountClear(GameData& first);
  bool PlayClearEffect();
  bool PayElevenBonus(GameData& first, const LevelFields& fields);
  // False when the clear ends here, without the clear flag and its save.
  bool ShowPanelAndAward(GameData& first, GameData2& second, const LevelFields& fields);
  bool Show(const engine::Ref<engine::GameObject>& object, const char* what);
  void Report(const std::string& message) const;

  const GoalLevel* row_;
  engine::Ref<BallCtrl5> Ball;
  engine::Ref<engine::GameObject> Canvas;
};
