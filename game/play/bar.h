#pragma once
// The gates Bar and Bar1..Bar4: one class under five names. A gate is two bars; its button opens it
// (bars turned to triggers, pressed look) and closes it again (bars solid, raised look).

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/level_object.h"

class Bar : public engine::Behaviour {
 public:
  struct Row {
    std::string_view name;
    std::string_view firstField, secondField;  // the collider fields' names in this class
    std::string_view firstBar, secondBar;      // the bar objects, found by name
    bool showsLookAtStart;                     // only Bar sets its look; the others keep the scene's
  };
  static const std::array<Row, 5> kRows;

  explicit Bar(const Row& row = kRows[0]) : row_(&row) {}
  const Row& row() const { return *row_; }

  engine::Ref<engine::SpriteRenderer> sprite;
  std::vector<engine::SpriteRef> sprites;  // 0 solid, 1 pass-through
  engine::Ref<engine::Collider2D> firstBar;
  engine::Ref<engine::Collider2D> secondBar;

  void BarUp();    // closes: look 0, both bars solid
  void BarDown();  // opens: look 1, both bars triggers

  void Start() override;

 private:
  void SetBars(bool trigger);
  const Row* row_;
  level::ReportOnce lookProblem_;
};
